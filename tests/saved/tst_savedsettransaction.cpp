// The saved-set store's changes under the lock and the races they meet: another program's
// writes between and during them, changes that wait after failed writes, the undo of a
// delete, stale copies beside savedWS.ini.
#include "savedfixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Another tool's write that keeps the file and changes its bytes where they are.
void rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.resize(bytes.size()))
        qFatal("cannot rewrite %s", qPrintable(path));
}

const QByteArray twoSets = "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0";

} // namespace

class tst_SavedSetTransaction : public QObject
{
    Q_OBJECT
private slots:
    void undoOfADelete();
    void saveGoesToTheFileAsItIsNow_data();
    void saveGoesToTheFileAsItIsNow();
    void deleteFindsTheSetShown_data();
    void deleteFindsTheSetShown();
    void waitingActionsReplayOntoTheFreshFile();
    void waitingChangesSurviveRefreshes();
    void deleteThatWaitsIsNotAskedTwice();
    void tornReads_data();
    void tornReads();
    void staleCopiesGo();
};

// Another program rewrote savedWS.ini after this store last wrote it: the save decides new
// or update on the file as it is then, and keeps what the other program wrote.
void tst_SavedSetTransaction::saveGoesToTheFileAsItIsNow_data()
{
    QTest::addColumn<QByteArray>("elsewhere"); // the file the other program leaves
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("told");
    const QByteArray alpha = "0=Alpha,0,0,0,0,0,0,0,0,0";
    QTest::addRow("a set added elsewhere survives")
        << "[Saved]\r\n" + alpha + "\r\n1=Other,1,1,1,1,1,1,1,1,1"
        << "[Saved]\r\n" + alpha + "\r\n1=Other,1,1,1,1,1,1,1,1,1\r\n2=Mine,0,0,0,0,0,0,0,0,0"
        << u"\"Mine\" saved!"_s;
    QTest::addRow("the same name saved elsewhere is updated")
        << "[Saved]\r\n" + alpha + "\r\n1=Mine,1,1,1,1,1,1,1,1,1"
        << "[Saved]\r\n" + alpha + "\r\n1=Mine,0,0,0,0,0,0,0,0,0" << u"\"Mine\" updated!"_s;
    QTest::addRow("the file removed elsewhere")
        << QByteArray() << QByteArray("[Saved]\r\n0=Mine,0,0,0,0,0,0,0,0,0") << u"\"Mine\" saved!"_s;
}

void tst_SavedSetTransaction::saveGoesToTheFileAsItIsNow()
{
    QFETCH(QByteArray, elsewhere);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    SavedFixture f;
    QVERIFY(f.save(u"Alpha"_s)); // the store's own write: a version it trusts
    if (elsewhere.isEmpty())
        QVERIFY(QFile::remove(f.savedPath()));
    else
        f.write(u"savedWS.ini"_s, elsewhere);
    QVERIFY(f.save(u"Mine"_s));
    QCOMPARE(f.lastMessage().text, told);
    QCOMPARE(f.savedBytes(), after);
}

void tst_SavedSetTransaction::deleteFindsTheSetShown_data()
{
    QTest::addColumn<QByteArray>("elsewhere");
    QTest::addColumn<QByteArray>("after"); // empty: refused, the file stays as the other program left it
    const QByteArray a = "0=A,0,0,0,0,0,0,0,0,0", b = "1=B,1,1,0,0,0,0,0,0,0", c = "2=C,1,2,0,0,0,0,0,0,0";
    QTest::addRow("unchanged") << "[Saved]\r\n" + a + "\r\n" + b + "\r\n" + c
                               << "[Saved]\r\n" + a + "\r\n1=C,1,2,0,0,0,0,0,0,0\r\n";
    QTest::addRow("moved down one") << QByteArray("[Saved]\r\n0=B,1,1,0,0,0,0,0,0,0\r\n1=C,1,2,0,0,0,0,0,0,0")
                                    << QByteArray("[Saved]\r\n0=C,1,2,0,0,0,0,0,0,0\r\n");
    QTest::addRow("moved up one") << QByteArray("[Saved]\r\n0=New,0,0,0,0,0,0,0,0,0\r\n1=A,0,0,0,0,0,0,0,0,0\r\n"
                                                "2=B,1,1,0,0,0,0,0,0,0")
                                  << QByteArray("[Saved]\r\n0=New,0,0,0,0,0,0,0,0,0\r\n1=A,0,0,0,0,0,0,0,0,0\r\n");
    QTest::addRow("gone") << "[Saved]\r\n" + a + "\r\n1=C,1,2,0,0,0,0,0,0,0" << QByteArray();
    QTest::addRow("changed elsewhere") << "[Saved]\r\n" + a + "\r\n1=B,1,3,0,0,0,0,0,0,0\r\n" + c << QByteArray();
    QTest::addRow("in two places") << QByteArray("[Saved]\r\n0=B,1,1,0,0,0,0,0,0,0\r\n1=A,0,0,0,0,0,0,0,0,0\r\n"
                                                 "2=B,1,1,0,0,0,0,0,0,0")
                                   << QByteArray();
}

// The user chose B at position 1 of A, B, C; another program changed the file before the
// delete. The same set goes wherever it stands now; when it is gone, changed or in two
// places, nothing is deleted and the store shows the file as it is.
void tst_SavedSetTransaction::deleteFindsTheSetShown()
{
    QFETCH(QByteArray, elsewhere);
    QFETCH(QByteArray, after);
    SavedFixture f;
    QVERIFY(f.save(u"A"_s, 0, {0, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"B"_s, 1, {1, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"C"_s, 1, {2, 0, 0, 0, 0, 0, 0, 0}));
    f.write(u"savedWS.ini"_s, elsewhere);
    f.notifier.messages.clear();
    const bool deleted = f.removeShown(1);
    QCOMPARE(deleted, !after.isEmpty());
    QCOMPARE(f.savedBytes(), after.isEmpty() ? elsewhere : after);
    if (after.isEmpty()) {
        QCOMPARE(f.lastMessage().text, u"Nothing was deleted: \"B\" was changed or deleted by another program "
                                       "since it was shown; the list now shows the sets as they are."_s);
        QCOMPARE(f.lastMessage().title, u"Delete"_s);
    }
    QCOMPARE(f.store.SavedINI().toBytes(), f.savedBytes()); // what it holds is what is on disk
}

// Writes that failed keep the actions; the next change applies them, in order, to the file
// as another program left it meanwhile, and writes all of them at once.
void tst_SavedSetTransaction::waitingActionsReplayOntoTheFreshFile()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0"));
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner)); // read-only, for root too
    QVERIFY(!f.save(u"Mine"_s, 1));
    QVERIFY(!f.removeShown(0));
    QVERIFY(f.lastMessage().text.contains(u"kept in memory"_s));
    QCOMPARE(f.store.unwrittenCount(), 2);
    QCOMPARE(f.store.count(), qint16(2));

    f.write(u"other.ini"_s, "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0\r\n"
                            "2=Other,2,0,0,0,0,0,0,0,0");
    QVERIFY(QFile::remove(f.savedPath()));
    QVERIFY(QFile::rename(f.dir.filePath(u"other.ini"_s), f.savedPath()));
    QVERIFY(f.save(u"Last"_s));
    QCOMPARE(f.store.unwrittenCount(), 0);
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=B,0,0,0,0,0,0,0,0,0\r\n1=Other,2,0,0,0,0,0,0,0,0\r\n"
                                        "2=Mine,1,0,0,0,0,0,0,0,0\r\n3=Last,0,0,0,0,0,0,0,0,0"));
}

// A save and a delete wait after failed writes; another program changes the file; the
// window's file watcher reads it, also while the next save holds the lock. Neither read
// drops what waits: the next save writes all three onto the other program's file.
void tst_SavedSetTransaction::waitingChangesSurviveRefreshes()
{
    SavedFixture f(twoSets);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    QVERIFY(!f.save(u"Mine"_s, 1));
    QVERIFY(!f.removeShown(0));
    QCOMPARE(f.store.unwrittenCount(), 2);

    f.write(u"other.ini"_s, twoSets + "\r\n2=Other,2,0,0,0,0,0,0,0,0");
    QVERIFY(QFile::remove(f.savedPath()));
    QVERIFY(QFile::rename(f.dir.filePath(u"other.ini"_s), f.savedPath()));
    QVERIFY(f.store.refresh());
    QCOMPARE(f.store.unwrittenCount(), 2);
    bool refreshedInside = true;
    f.store.setTestPause([&](SavedSetStore::Moment moment) {
        if (moment == SavedSetStore::Moment::Locked)
            refreshedInside = f.store.refresh();
    });
    QVERIFY(f.save(u"Last"_s));
    QVERIFY(!refreshedInside);
    QCOMPARE(f.store.unwrittenCount(), 0);
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=B,0,0,0,0,0,0,0,0,0\r\n1=Other,2,0,0,0,0,0,0,0,0\r\n"
                                        "2=Mine,1,0,0,0,0,0,0,0,0\r\n3=Last,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.lastMessage().text, u"\"Last\" saved! … and 2 waiting changes were written."_s);
}

// A set whose delete waits is the same set when deleted again: the user hears that the
// delete already waits, and no second delete takes the set after it.
void tst_SavedSetTransaction::deleteThatWaitsIsNotAskedTwice()
{
    SavedFixture f(twoSets);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    QVERIFY(!f.removeShown(0));
    QVERIFY(f.store.deleteWaits(0));
    QVERIFY(!f.store.deleteWaits(1));
    QVERIFY(!f.removeShown(0));
    QCOMPARE(f.lastMessage().text, u"The delete of \"A\" already waits to be written; it is written with the "
                                   "next save or delete."_s);
    QCOMPARE(f.store.unwrittenCount(), 1);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(f.writeUnwritten());
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=B,0,0,0,0,0,0,0,0,0\r\n"));
}

void tst_SavedSetTransaction::tornReads_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QByteArray>("after");
    const QByteArray mine = "\r\n2=Mine,0,0,0,0,0,0,0,0,0";
    QTest::addRow("rewritten in place once while read")
        << u"once"_s << true << twoSets + "\r\n2=Other,0,0,0,0,0,0,0,0,0\r\n3=Mine,0,0,0,0,0,0,0,0,0";
    QTest::addRow("rewritten in place while every read") << u"always"_s << false << QByteArray();
    QTest::addRow("changed in place right after our write")
        << u"after write"_s << true
        << QByteArray("[Saved]\r\n0=X,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0"
                      "\r\n2=Mine,0,0,0,0,0,0,0,0,0\r\n3=Next,0,0,0,0,0,0,0,0,0");
}

// Another tool rewrites savedWS.ini in place during a change: a read it overlapped is read
// again, or the change is refused; a change right after our write is not taken for ours.
// Nothing of a half-read file is ever written back.
void tst_SavedSetTransaction::tornReads()
{
    QFETCH(QString, when);
    QFETCH(bool, stored);
    QFETCH(QByteArray, after);
    SavedFixture f(twoSets);
    int reads = 0;
    QByteArray last;
    f.store.setTestPause([&](SavedSetStore::Moment moment) {
        if (moment == SavedSetStore::Moment::Read && (when == u"always" || (when == u"once" && reads == 0))) {
            last = twoSets + QByteArray(reads + 1, ' ') + "\r\n2=Other,0,0,0,0,0,0,0,0,0";
            if (when == u"once")
                last = twoSets + "\r\n2=Other,0,0,0,0,0,0,0,0,0";
            rewriteInPlace(f.savedPath(), last);
        }
        if (moment == SavedSetStore::Moment::Read)
            ++reads;
        if (moment == SavedSetStore::Moment::Written && when == u"after write" && !f.savedBytes().contains("Next")) {
            QByteArray bytes = f.savedBytes();
            bytes[11] = 'X'; // the same size, a moment later
            rewriteInPlace(f.savedPath(), bytes);
        }
    });
    // The store's version is in doubt right after the fixture wrote the file: the save reads.
    QCOMPARE(f.save(u"Mine"_s), stored);
    if (when == u"after write") {
        f.store.setTestPause({});
        QVERIFY(f.save(u"Next"_s));
    }
    if (stored) {
        QCOMPARE(f.savedBytes(), after);
    } else {
        QCOMPARE(f.lastMessage().text, u"Nothing was changed: \"%1\" kept changing while it was read, as when another "
                                       "program writes it in place; try again when that program is done."_s
                                           .arg(QDir::toNativeSeparators(f.savedPath())));
        QCOMPARE(f.savedBytes(), last); // as the other tool left it
    }
}

// Copies that killed writes left beside savedWS.ini go with the next change once an hour
// old; a younger one, a user's copy (a word or a number), a link and the lock file stay.
void tst_SavedSetTransaction::staleCopiesGo()
{
    SavedFixture f(twoSets);
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
    for (const char *name : {"savedWS.ini.Ab12Cd", "savedWS.ini.xY34zw", "savedWS.ini.backup", "savedWS.ini.Before",
                             "savedWS.ini.202401", "savedWS.ini.Young1", "savedWS.ini.toolong1"}) {
        const QString path = f.dir.filePath(QString::fromLatin1(name));
        f.write(QString::fromLatin1(name), "[Saved]\r\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (QByteArray(name) != "savedWS.ini.Young1")
            QVERIFY(file.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    }
    // A link named as a copy is no copy, though the file it leads to is old.
    f.write(u"old.ini"_s, "[Saved]\r\n");
    QFile old(f.dir.filePath(u"old.ini"_s));
    QVERIFY(old.open(QIODevice::ReadWrite) && old.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    QVERIFY(QFile::link(old.fileName(), f.dir.filePath(u"savedWS.ini.Ln12ab"_s)));
    QVERIFY(f.save(u"Mine"_s));
    QStringList left = QDir(f.dir.path()).entryList({u"savedWS.ini*"_s}, QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    QCOMPARE(left, (QStringList{u"savedWS.ini"_s, u"savedWS.ini.202401"_s, u"savedWS.ini.Before"_s,
                                u"savedWS.ini.Ln12ab"_s, u"savedWS.ini.Young1"_s, u"savedWS.ini.backup"_s,
                                u"savedWS.ini.lock"_s, u"savedWS.ini.toolong1"_s}));
}

// Undo puts the last deleted set back as it was stored, at its place while the sets above
// it are as they were, else after the last; once.
void tst_SavedSetTransaction::undoOfADelete()
{
    const QByteArray saved = "[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0\r\n1=Beta,0,2,2,2,2,0,0,0,0,extra\r\n"
                             "2=Gamma,0,3,0,0,0,0,0,0,1\r\n";
    SavedFixture f(saved);
    QVERIFY(!f.store.undoableDelete());
    QVERIFY(!f.undoDelete());
    QVERIFY(f.removeShown(1));
    QCOMPARE(f.store.undoableDelete(), u"Beta"_s);
    QCOMPARE(f.undoDelete(), std::optional<bool>(true));
    QCOMPARE(f.savedBytes(), saved.chopped(2)); // its eleventh parameter too; the writer ends no last line
    QVERIFY(!f.undoDelete());

    // A set above it changed on disk since: it comes back after the last.
    QVERIFY(f.removeShown(1));
    QByteArray changed = f.savedBytes();
    changed.replace("0=Alpha,1,", "0=Alpha,2,");
    f.write(u"savedWS.ini"_s, changed);
    QCOMPARE(f.undoDelete(), std::optional<bool>(false));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,2,1,2,3,0,0,0,0,0\r\n1=Gamma,0,3,0,0,0,0,0,0,1\r\n"
                                        "2=Beta,0,2,2,2,2,0,0,0,0,extra"));
    QVERIFY(f.notifier.messages.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SavedSetTransaction)
#include "tst_savedsettransaction.moc"
