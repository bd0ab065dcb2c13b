// The saved-set store's refusals that keep savedWS.ini whole: names it would change, a full
// store, a failed write, files with gaps, lines a rewrite would drop, files it cannot read.
#include "savedfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray manySets(int n)
{
    QByteArray bytes = "[Saved]\r\n";
    for (int k = 0; k < n; ++k)
        bytes += QByteArray::number(k) + "=Set " + QByteArray::number(k) + ",0,0,0,0,0,0,0,0,0\r\n";
    return bytes;
}

} // namespace

class tst_SavedSetRules : public QObject
{
    Q_OBJECT
private slots:
    void refusedNames_data();
    void refusedNames();
    void acceptedNamesReadBack_data();
    void acceptedNamesReadBack();
    void fullStoreRefusesNewSet();
    void failedWriteIsToldAndKept();
    void notGapFree_data();
    void notGapFree();
    void unreadableStoreIsNeverOverwritten_data();
    void unreadableStoreIsNeverOverwritten();
    void unreadablePermissions();
    void linesARewriteWouldDropAreKept_data();
    void linesARewriteWouldDropAreKept();
};

void tst_SavedSetRules::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");
    QTest::addRow("comma") << u"A,B"_s << u"a comma (\",\")"_s;
    QTest::addRow("semicolon") << u"A;B"_s << u"a semicolon (\";\")"_s;
    QTest::addRow("tab") << u"A\tB"_s << u"a tab"_s;
    QTest::addRow("carriage return") << u"A\rB"_s << u"a carriage return"_s;
    QTest::addRow("line feed") << u"A\nB"_s << u"a line feed"_s;
    QTest::addRow("leading blank") << u" A"_s << u"begins with a blank"_s;
    QTest::addRow("another control character") << u"A\x01"_s << u"control character U+0001"_s;
    QTest::addRow("an escape sequence") << u"A\x1b[2J"_s << u"control character U+001B"_s;
    QTest::addRow("a C1 control, a byte the code page leaves unassigned")
        << u"\u0081"_s << u"control character U+0081"_s;
    QTest::addRow("outside the code page") << u"A\u4E2D"_s << u"\"\u4E2D\" (U+4E2D)"_s;
    QTest::addRow("outside the BMP") << QString::fromUcs4(U"A\U0001F600")
                                     << QString::fromUcs4(U"\"\U0001F600\" (U+1F600)");
}

void tst_SavedSetRules::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, told);
    SavedFixture f;
    QVERIFY(!f.save(name));
    QCOMPARE(f.notifier.messages.size(), 1);
    QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    QVERIFY(f.lastMessage().text.contains(u'"' + name + u'"'));
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QCOMPARE(f.lastMessage().title, u"Save"_s);
    QVERIFY(!QFile::exists(f.savedPath()));
    QCOMPARE(f.store.count(), qint16(0));
}

void tst_SavedSetRules::acceptedNamesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("trailing blank") << u"Alpha "_s;
    QTest::addRow("inner blanks") << u"A  B"_s;
    QTest::addRow("equals sign") << u"a=b"_s;
    QTest::addRow("brackets") << u"[x]"_s;
    QTest::addRow("code page letters") << u"\u20ACuro \u00FF\u0160"_s;
    QTest::addRow("empty") << QString();
}

void tst_SavedSetRules::acceptedNamesReadBack()
{
    QFETCH(QString, name);
    SavedFixture f;
    QVERIFY(f.save(name, 1, {1, 2, 3, 0, 0, 0, 0, 0}));
    clsINI back;
    back.ReadFile(f.savedPath());
    QCOMPARE(back.INIGet(u"Saved"_s, u"0"_s, 1), name);
    QCOMPARE(back.GetParameterCount(u"Saved"_s, u"0"_s), qint16(10));
    QCOMPARE(back.INIGet(u"Saved"_s, u"0"_s, 5), u"3"_s);
}

void tst_SavedSetRules::fullStoreRefusesNewSet()
{
    const QByteArray full = manySets(32767);
    SavedFixture f(full);
    QCOMPARE(f.store.count(), qint16(32767));
    QVERIFY(!f.save(u"One more"_s));
    QVERIFY2(f.lastMessage().text.contains(u"32767 saved sets"_s), qPrintable(f.lastMessage().text));
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QCOMPARE(f.savedBytes(), full);

    QVERIFY(f.save(u"Set 32766"_s, 1)); // the last set can still be updated
    QCOMPARE(f.lastMessage().text, u"\"Set 32766\" updated!"_s);
}

// savedWS.ini is a folder: the write fails, the user is told, and the set stays in memory
// so that the next successful write stores it.
void tst_SavedSetRules::failedWriteIsToldAndKept()
{
    SavedFixture f;
    QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini"_s));
    QVERIFY(!f.save(u"Alpha"_s));
    const RecordingNotifier::Message told = f.lastMessage();
    QCOMPARE(told.style, Notifier::Error);
    QCOMPARE(told.title, u"Save"_s);
    QVERIFY2(told.text.contains(QDir::toNativeSeparators(f.savedPath())), qPrintable(told.text));
    QVERIFY2(told.text.contains(u"not an ordinary file"_s), qPrintable(told.text));
    QVERIFY(!told.text.contains(u"saved!"_s));
    // The store holds the file as it is; the save waits as an action.
    QCOMPARE(f.store.WSExists(u"Alpha"_s), -1);
    QCOMPARE(f.store.unwrittenCount(), 1);

    QVERIFY(QDir(f.dir.path()).rmdir(u"savedWS.ini"_s));
    QVERIFY(f.save(u"Beta"_s));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,0,0,0,0,0,0,0,0,0\r\n1=Beta,0,0,0,0,0,0,0,0,0"));
}

void tst_SavedSetRules::notGapFree_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("missing");
    QTest::addRow("a gap") << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0")
                           << u"numbered 1"_s;
    QTest::addRow("a number used twice")
        << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0") << u"numbered 1"_s;
    QTest::addRow("a line starting with =, which a rewrite drops")
        << QByteArray("[Saved]\r\n=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0") << u"its line 2"_s;
    QTest::addRow("a leading zero") << QByteArray("[Saved]\r\n00=A,0,0,0,0,0,0,0,0,0") << u"numbered 0"_s;
    QTest::addRow("value n exists") << QByteArray("[Saved]\r\n1=A,0,0,0,0,0,0,0,0,0") << u"numbered 0"_s;
}

// Adding or shifting in such a file would lose or overwrite sets: both refuse, nothing changes.
void tst_SavedSetRules::notGapFree()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, missing);
    SavedFixture f(saved);
    const qint16 before = f.store.count();

    QVERIFY(!f.save(u"New"_s));
    QCOMPARE(f.lastMessage().title, u"Save"_s);
    QVERIFY2(f.lastMessage().text.contains(missing), qPrintable(f.lastMessage().text));
    QVERIFY(f.lastMessage().text.contains(QDir::toNativeSeparators(f.savedPath())));

    QVERIFY(!f.removeShown(0));
    QCOMPARE(f.lastMessage().title, u"Delete"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(missing), qPrintable(f.lastMessage().text));

    QCOMPARE(f.store.count(), before);
    QCOMPARE(f.store.WSExists(u"New"_s), -1);
    QCOMPARE(f.savedBytes(), saved);
}

void tst_SavedSetRules::unreadableStoreIsNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("saved");
    static const char utf16[] = "\xFF\xFE[\0S\0a\0v\0e\0d\0]\0\r\0\n\0"
                                "0\0=\0A\0";
    QTest::addRow("UTF-16") << QByteArray(utf16, sizeof utf16 - 1);
    QTest::addRow("binary") << QByteArray("\x7F"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10);
}

void tst_SavedSetRules::unreadableStoreIsNeverOverwritten()
{
    QFETCH(QByteArray, saved);
    SavedFixture f(saved);
    QVERIFY(!f.save(u"Alpha"_s));
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(QDir::toNativeSeparators(f.savedPath())), qPrintable(f.lastMessage().text));
    QVERIFY(f.lastMessage().text.contains(u"nothing in it could be read"_s));
    QVERIFY(!f.mayDelete());
    QCOMPARE(f.savedBytes(), saved);
}

void tst_SavedSetRules::linesARewriteWouldDropAreKept_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("line"); // what the message must name
    const QByteArray set = "0=Keep Me,0,0,0,0,0,0,0,0,0";
    QTest::addRow("header without ]") << "[Saved\r\n" + set << u"line 1 (\"[Saved\")"_s;
    QTest::addRow("line without =") << "[Saved]\r\n" + set + "\r\nhello" << u"line 3 (\"hello\")"_s;
    QTest::addRow("value before the first header") << "x=1\r\n[Saved]\r\n" + set << u"line 1 (\"x=1\")"_s;
    QTest::addRow("header without a name") << "[Saved]\r\n" + set + "\r\n[]\r\ny=2" << u"line 3 (\"[]\")"_s;
    QTest::addRow("tab before a header, two such lines")
        << "[Saved]\r\n" + set + "\r\n\t[Other]\r\nhello"
        << u"line 3 (\"\t[Other]\") is not one the editor understands, and writing the file would "
           "drop it and 1 more such line"_s;
}

// The reader drops such lines; writing the file would lose them without a word, so both
// save and delete refuse, naming the line, and the file stays as it is.
void tst_SavedSetRules::linesARewriteWouldDropAreKept()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, line);
    SavedFixture f(saved);
    QVERIFY(!f.save(u"New"_s));
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(QDir::toNativeSeparators(f.savedPath())), qPrintable(f.lastMessage().text));
    QVERIFY2(f.lastMessage().text.contains(line), qPrintable(f.lastMessage().text));
    if (f.store.count() > 0) { // "[Saved" opens no section "Saved": there is no set to delete
        f.notifier.messages.clear();
        QVERIFY(!f.removeShown(0));
        QVERIFY(f.lastMessage().text.contains(line));
    }
    QCOMPARE(f.savedBytes(), saved);
}

void tst_SavedSetRules::unreadablePermissions()
{
    if (::geteuid() == 0)
        QSKIP("root reads a file without read permission; tst_clisaved covers this as an unprivileged user");
    const QByteArray saved("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0");
    SavedFixture probe;
    probe.write(u"savedWS.ini"_s, saved);
    QFile::setPermissions(probe.savedPath(), QFileDevice::WriteOwner);
    SavedSetStore store(probe.savedPath());
    store.Load();
    const SavedSetOutcome outcome = store.save({u"NewSet"_s, 0, {}});
    QVERIFY(!outcome.stored());
    QVERIFY(outcome.notes.last().text.contains(u"could not be read"_s));
    QFile::setPermissions(probe.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(probe.savedBytes(), saved);
}

QTEST_GUILESS_MAIN(tst_SavedSetRules)
#include "tst_savedsetrules.moc"
