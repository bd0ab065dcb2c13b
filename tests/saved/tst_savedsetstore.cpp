// The saved-set store: the exact file after saves and deletes, exact names, the refusals
// that keep savedWS.ini whole, what a change tells and when, the races a change meets, the
// details text and loading into the editor.
#include "codegen/codegenerator.h"
#include "saved/savedsetslots.h"
#include "savedfixture.h"
#include "savedsetwalk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using Weapons = std::array<qint16, 8>;

namespace {

QByteArray threeSets()
{
    return "[Saved]\r\n"
           "0=Alpha,0,1,2,3,0,0,0,0,0\r\n"
           "1=Beta,1,2.0,3,0,0,0,0,0,0\r\n" // a weapon written with a fraction
           "2=Gamma,1,3";                   // weapons 2 to 8 missing
}

QByteArray manySets(int n)
{
    QByteArray bytes = "[Saved]\r\n";
    for (int k = 0; k < n; ++k)
        bytes += QByteArray::number(k) + "=Set " + QByteArray::number(k) + ",0,0,0,0,0,0,0,0,0\r\n";
    return bytes;
}

// A saved-sets file of n sets in a shuffled line order, whose parameters are drawn from texts
// that a number lookup keeps and texts that it changes, with too few or too many of them.
QByteArray randomSets(QRandomGenerator &random, int n)
{
    static const char *const texts[] = {"0",  "1",  "12",  "-1", "123456789012345", "007", "-0", "1.0", "abc", "",
                                        "+4", " 3", "1e2", "-",  "1234567890123456"};
    QList<QByteArray> lines;
    for (int k = 0; k < n; ++k) {
        QByteArray line = QByteArray::number(k) + "=Set" + QByteArray::number(random.bounded(100));
        const int parameters = random.bounded(10) == 0 ? random.bounded(1, 13) : 10;
        for (int p = 1; p < parameters; ++p)
            line += ',' + QByteArray(texts[random.bounded(int(std::size(texts)))]);
        lines.append(line);
    }
    std::shuffle(lines.begin(), lines.end(), random);
    return "[Saved]\r\n" + lines.join("\r\n");
}

// The decimal text of a whole number, one at a time: the reference the joined check must match.
bool isDecimalText(const QString &text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && QString::number(number) == text && text.size() - text.startsWith(u'-') <= 15;
}

// The file the plain walk of lookups leaves after deleting the set at position.
QByteArray deletedByLookups(const QByteArray &saved, qint16 position)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"savedWS.ini"_s);
    writeFile(path, saved);
    clsINI ini;
    ini.ReadFile(path);
    SavedSetWalk::remove(ini, position);
    return ini.toBytes();
}

// Whether any open file description holds the kernel lock on the lock file.
bool lockHeld(const QString &savedPath)
{
    const int fd = ::open(QFile::encodeName(savedPath + u".lock"_s).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Another tool's write that keeps the file and changes its bytes where they are.
void rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.resize(bytes.size()))
        qFatal("cannot rewrite %s", qPrintable(path));
}

const QByteArray twoSets = "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0";

} // namespace

class tst_SavedSetStore : public QObject
{
    Q_OBJECT
private slots:
    void firstSaveOnFreshFolder();
    void saveWithoutSectionKeepsOtherSections();
    void otherSectionsSurviveCommentsDoNot();
    void updateKeepsNamesAndCounts();
    void namesCompareExactly();
    void emptyNameSavesAndUpdates();
    void holesAndNumbersUsedTwice();
    void saveAllIsSavesOneAfterAnother_data();
    void saveAllIsSavesOneAfterAnother();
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
    void remarksOnlyIsAnEmptyStore();
    void undoOfADelete();
    void droppedRemarksAreToldOnce_data();
    void droppedRemarksAreToldOnce();
    void utf8FileIsReadAsUtf8_data();
    void utf8FileIsReadAsUtf8();
    void saveGoesToTheFileAsItIsNow_data();
    void saveGoesToTheFileAsItIsNow();
    void deleteFindsTheSetShown_data();
    void deleteFindsTheSetShown();
    void waitingActionsReplayOntoTheFreshFile();
    void nothingIsToldWhileTheLockIsHeld_data();
    void nothingIsToldWhileTheLockIsHeld();
    void waitingChangesSurviveRefreshes();
    void deleteThatWaitsIsNotAskedTwice();
    void tornReads_data();
    void tornReads();
    void staleCopiesGo();
    void linesARewriteWouldDropAreKept_data();
    void linesARewriteWouldDropAreKept();
    void deleteGivesExactFile_data();
    void deleteGivesExactFile();
    void deleteLastSetLeavesHeader();
    void decimalTexts_data();
    void decimalTexts();
    void deleteMatchesMovingEachSetThroughLookups();
    void deletesInARowMatchTheWalk();
    void deleteMovesWeaponsThroughNumbers_data();
    void deleteMovesWeaponsThroughNumbers();
    void detailsText();
    void loadCutsNameAndCreatesCode();
    void loadRefusesNumbersOutsideLists_data();
    void loadRefusesNumbersOutsideLists();
    void loadWeaponWithoutSelection();
};

void tst_SavedSetStore::firstSaveOnFreshFolder()
{
    SavedFixture f;
    QCOMPARE(f.store.count(), qint16(0));
    QCOMPARE(f.store.WSExists(u"NewSet"_s), -1);

    QVERIFY(f.store.saveClick()); // the start-up choice: set 0, weapon 0 everywhere
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=NewSet,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().text, u"\"NewSet\" saved!"_s);
    QCOMPARE(f.lastMessage().title, u"Save"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
}

// A missing section means no saved sets, not one empty one; the first save creates it.
void tst_SavedSetStore::saveWithoutSectionKeepsOtherSections()
{
    SavedFixture f(QByteArray("[Other]\r\nx=1"));
    QCOMPARE(f.store.count(), qint16(0));
    QCOMPARE(f.store.WSExists(QString()), -1);

    QVERIFY(f.save(u"Alpha"_s, 1, {1, 2, 3, 0, 0, 0, 0, 0}));
    QCOMPARE(f.savedBytes(), QByteArray("[Other]\r\nx=1\r\n\r\n[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0"));
}

void tst_SavedSetStore::otherSectionsSurviveCommentsDoNot()
{
    SavedFixture f(QByteArray("; my saved sets\r\n"
                              "[Other]\r\n"
                              "a=1, 2 ;remark\r\n"
                              "[Saved]\r\n"
                              "; the first one\r\n"
                              "0=Alpha,1,0,1,2,3,0,0,0,0\t after a tab\r\n"
                              "\r\n"
                              "[Tail]\r\n"
                              "z=9\r\n"));
    QVERIFY(f.save(u"Beta"_s));
    QCOMPARE(f.savedBytes(), QByteArray("[Other]\r\n"
                                        "a=1, 2\r\n"
                                        "\r\n"
                                        "[Saved]\r\n"
                                        "0=Alpha,1,0,1,2,3,0,0,0,0\r\n"
                                        "1=Beta,0,0,0,0,0,0,0,0,0\r\n"
                                        "\r\n"
                                        "[Tail]\r\n"
                                        "z=9"));
}

void tst_SavedSetStore::updateKeepsNamesAndCounts()
{
    SavedFixture f;
    QVERIFY(f.save(u"Alpha"_s, 0, {1, 1, 1, 1, 1, 1, 1, 1}));
    QVERIFY(f.save(u"Beta"_s, 1, {2, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"Alpha"_s, 1, {3, 2, 1, 0, -1, 0, 0, 3}));

    QCOMPARE(f.lastMessage().text, u"\"Alpha\" updated!"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
    QCOMPARE(f.store.count(), qint16(2));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n"
                                        "0=Alpha,1,3,2,1,0,-1,0,0,3\r\n"
                                        "1=Beta,1,2,0,0,0,0,0,0,0"));
}

void tst_SavedSetStore::namesCompareExactly()
{
    SavedFixture f;
    const QStringList names{u"Alpha"_s, u"alpha"_s, u"Alpha "_s};
    for (const QString &name : names) {
        QVERIFY(f.save(name));
        QCOMPARE(f.lastMessage().text, u'"' + name + u"\" saved!"_s);
    }
    QCOMPARE(f.store.count(), qint16(3));
    for (int k = 0; k < names.size(); ++k)
        QCOMPARE(f.store.WSExists(names[k]), k);
    QCOMPARE(f.store.WSExists(u"ALPHA"_s), -1);
    QCOMPARE(f.store.WSExists(u"Alpha  "_s), -1);
}

void tst_SavedSetStore::emptyNameSavesAndUpdates()
{
    SavedFixture f;
    QVERIFY(f.save(u"Alpha"_s));
    QVERIFY(f.save(QString()));
    QCOMPARE(f.lastMessage().text, u"\"\" saved!"_s);
    QVERIFY(f.save(QString(), 1));
    QCOMPARE(f.lastMessage().text, u"\"\" updated!"_s);
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,0,0,0,0,0,0,0,0,0\r\n1=,1,0,0,0,0,0,0,0,0"));
}

// Value "0" is missing: with a fixed default of "" the empty name would find it.
void tst_SavedSetStore::holesAndNumbersUsedTwice()
{
    SavedFixture f(QByteArray("[Saved]\r\n1=,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.store.count(), qint16(1));
    QCOMPARE(f.store.WSExists(QString()), -1);

    // Of two values of one number the first is the set there, as a lookup by name finds it.
    SavedFixture twice(QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0\r\n"
                                  "1=C,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(twice.store.WSExists(u"A"_s), 0);
    QCOMPARE(twice.store.WSExists(u"B"_s), -1);
    QCOMPARE(twice.store.WSExists(u"C"_s), 1);
}

void tst_SavedSetStore::saveAllIsSavesOneAfterAnother_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QStringList>("names");
    QTest::addRow("an empty name, letter case, a name twice")
        << QByteArray("[Saved]\r\n0=,0,0,0,0,0,0,0,0,0\r\n1=Beta,0,0,0,0,0,0,0,0,0")
        << QStringList{QString(), u"beta"_s, u"Beta"_s, u"beta"_s, u"New"_s};
    QTest::addRow("two values of one number: the first is the set")
        << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n0=B,0,0,0,0,0,0,0,0,0\r\n1=C,0,0,0,0,0,0,0,0,0")
        << QStringList{u"C"_s, u"A"_s, u"C"_s};
    QTest::addRow("no savedWS.ini") << QByteArray() << QStringList{u"A"_s, u"B"_s, u"A"_s};
}

// Many saves in one change find and add the sets as that many Saves do, one after another.
void tst_SavedSetStore::saveAllIsSavesOneAfterAnother()
{
    QFETCH(QByteArray, saved);
    QFETCH(QStringList, names);
    const std::optional<QByteArray> file = saved.isEmpty() ? std::nullopt : std::optional(saved);
    const auto one = std::make_unique<SavedFixture>(file);
    const auto all = std::make_unique<SavedFixture>(file);
    QStringList notes;
    QList<SavedSetStore::SavedSet> sets;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::array<qint16, 8> weapons{qint16(i % 4), 1, 0, 0, 0, 0, 0, 0};
        QVERIFY(one->save(names[i], qint16(i % 2), weapons));
        notes.append(one->lastMessage().text);
        sets.append({names[i], qint16(i % 2), weapons});
    }
    QCOMPARE(all->store.saveAll(sets), std::optional<QStringList>(notes));
    QCOMPARE(all->savedBytes(), one->savedBytes());
}

void tst_SavedSetStore::refusedNames_data()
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

void tst_SavedSetStore::refusedNames()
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

void tst_SavedSetStore::acceptedNamesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("trailing blank") << u"Alpha "_s;
    QTest::addRow("inner blanks") << u"A  B"_s;
    QTest::addRow("equals sign") << u"a=b"_s;
    QTest::addRow("brackets") << u"[x]"_s;
    QTest::addRow("code page letters") << u"\u20ACuro \u00FF\u0160"_s;
    QTest::addRow("empty") << QString();
}

void tst_SavedSetStore::acceptedNamesReadBack()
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

void tst_SavedSetStore::fullStoreRefusesNewSet()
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
void tst_SavedSetStore::failedWriteIsToldAndKept()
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

void tst_SavedSetStore::notGapFree_data()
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
void tst_SavedSetStore::notGapFree()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, missing);
    SavedFixture f(saved);
    const qint16 before = f.store.count();

    QVERIFY(!f.save(u"New"_s));
    QCOMPARE(f.lastMessage().title, u"Save"_s);
    QVERIFY2(f.lastMessage().text.contains(missing), qPrintable(f.lastMessage().text));
    QVERIFY(f.lastMessage().text.contains(QDir::toNativeSeparators(f.savedPath())));

    QVERIFY(!f.store.removeShown(0));
    QCOMPARE(f.lastMessage().title, u"Delete"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(missing), qPrintable(f.lastMessage().text));

    QCOMPARE(f.store.count(), before);
    QCOMPARE(f.store.WSExists(u"New"_s), -1);
    QCOMPARE(f.savedBytes(), saved);
}

void tst_SavedSetStore::unreadableStoreIsNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("saved");
    static const char utf16[] = "\xFF\xFE[\0S\0a\0v\0e\0d\0]\0\r\0\n\0"
                                "0\0=\0A\0";
    QTest::addRow("UTF-16") << QByteArray(utf16, sizeof utf16 - 1);
    QTest::addRow("binary") << QByteArray("\x7F"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10);
}

void tst_SavedSetStore::unreadableStoreIsNeverOverwritten()
{
    QFETCH(QByteArray, saved);
    SavedFixture f(saved);
    QVERIFY(!f.save(u"Alpha"_s));
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(QDir::toNativeSeparators(f.savedPath())), qPrintable(f.lastMessage().text));
    QVERIFY(f.lastMessage().text.contains(u"nothing in it could be read"_s));
    QVERIFY(!f.store.mayDelete());
    QCOMPARE(f.savedBytes(), saved);
}

// Another program rewrote savedWS.ini after this store last wrote it: the save decides new
// or update on the file as it is then, and keeps what the other program wrote.
void tst_SavedSetStore::saveGoesToTheFileAsItIsNow_data()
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

void tst_SavedSetStore::saveGoesToTheFileAsItIsNow()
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

void tst_SavedSetStore::deleteFindsTheSetShown_data()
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
void tst_SavedSetStore::deleteFindsTheSetShown()
{
    QFETCH(QByteArray, elsewhere);
    QFETCH(QByteArray, after);
    SavedFixture f;
    QVERIFY(f.save(u"A"_s, 0, {0, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"B"_s, 1, {1, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(f.save(u"C"_s, 1, {2, 0, 0, 0, 0, 0, 0, 0}));
    f.write(u"savedWS.ini"_s, elsewhere);
    f.notifier.messages.clear();
    const bool deleted = f.store.removeShown(1);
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
void tst_SavedSetStore::waitingActionsReplayOntoTheFreshFile()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0"));
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner)); // read-only, for root too
    QVERIFY(!f.save(u"Mine"_s, 1));
    QVERIFY(!f.store.removeShown(0));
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

void tst_SavedSetStore::nothingIsToldWhileTheLockIsHeld_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told"); // empty: the success note alone
    QTest::addRow("stored") << QString() << int(SavedSetOutcome::Stored) << QString();
    QTest::addRow("refused: another program holds the lock")
        << u"busy"_s << int(SavedSetOutcome::Refused) << u"is being changed by another program; try again"_s;
    QTest::addRow("refused: the file cannot be read whole")
        << u"unreadable"_s << int(SavedSetOutcome::Refused) << u"is left as it is"_s;
    QTest::addRow("refused: its numbers have a gap") << u"gap"_s << int(SavedSetOutcome::Refused) << u"numbered 1"_s;
    QTest::addRow("waiting: the write failed")
        << u"read-only"_s << int(SavedSetOutcome::Waiting) << u"kept in memory"_s;
    QTest::addRow("waiting: the lock file is a folder")
        << u"lock folder"_s << int(SavedSetOutcome::Waiting) << u"savedWS.ini.lock is a folder; remove it"_s;
}

// Every kind of outcome is told, and each message only once the lock is free again: a box
// left open never keeps another program's change waiting.
void tst_SavedSetStore::nothingIsToldWhileTheLockIsHeld()
{
    QFETCH(QString, fault);
    QFETCH(int, kind);
    QFETCH(QString, told);
    SavedFixture f(twoSets);
    if (fault == u"unreadable")
        f.write(u"savedWS.ini"_s, "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\nnot a line");
    else if (fault == u"gap")
        f.write(u"savedWS.ini"_s, "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0");
    else if (fault == u"read-only")
        QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    else if (fault == u"lock folder")
        QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini.lock"_s));
    int fd = -1;
    if (fault == u"busy") {
        fd = ::open(QFile::encodeName(f.savedPath() + u".lock"_s).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        f.store.setLockWait(std::chrono::milliseconds(50));
    }
    QStringList toldWhileHeld;
    f.notifier.whileShown = [&](const RecordingNotifier::Message &m) {
        if (fd < 0 && lockHeld(f.savedPath()))
            toldWhileHeld.append(m.text);
    };
    const bool stored = f.save(u"New"_s);
    if (fd >= 0)
        ::close(fd);
    QCOMPARE(stored, kind == SavedSetOutcome::Stored);
    QCOMPARE(int(f.store.lastOutcome().kind), kind);
    QCOMPARE(toldWhileHeld, QStringList());
    QCOMPARE(f.notifier.messages.size(), 1);
    if (told.isEmpty())
        QCOMPARE(f.lastMessage().text, u"\"New\" saved!"_s);
    else
        QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    QCOMPARE(f.store.unwrittenCount(), kind == SavedSetOutcome::Waiting ? 1 : 0);
}

// A save and a delete wait after failed writes; another program changes the file; the
// window's file watcher reads it, also while the next save holds the lock. Neither read
// drops what waits: the next save writes all three onto the other program's file.
void tst_SavedSetStore::waitingChangesSurviveRefreshes()
{
    SavedFixture f(twoSets);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    QVERIFY(!f.save(u"Mine"_s, 1));
    QVERIFY(!f.store.removeShown(0));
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
void tst_SavedSetStore::deleteThatWaitsIsNotAskedTwice()
{
    SavedFixture f(twoSets);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    QVERIFY(!f.store.removeShown(0));
    QVERIFY(f.store.deleteWaits(0));
    QVERIFY(!f.store.deleteWaits(1));
    QVERIFY(!f.store.removeShown(0));
    QCOMPARE(f.lastMessage().text, u"The delete of \"A\" already waits to be written; it is written with the "
                                   "next save or delete."_s);
    QCOMPARE(f.store.unwrittenCount(), 1);
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(f.store.writeUnwritten());
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=B,0,0,0,0,0,0,0,0,0\r\n"));
}

void tst_SavedSetStore::tornReads_data()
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
void tst_SavedSetStore::tornReads()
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
// old; a younger one, a user's copy (a word or a number) and the lock file stay.
void tst_SavedSetStore::staleCopiesGo()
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
    QVERIFY(f.save(u"Mine"_s));
    QStringList left = QDir(f.dir.path()).entryList({u"savedWS.ini*"_s}, QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left,
             (QStringList{u"savedWS.ini"_s, u"savedWS.ini.202401"_s, u"savedWS.ini.Before"_s, u"savedWS.ini.Young1"_s,
                          u"savedWS.ini.backup"_s, u"savedWS.ini.lock"_s, u"savedWS.ini.toolong1"_s}));
}

void tst_SavedSetStore::utf8FileIsReadAsUtf8_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("after"); // empty: refused, the file stays
    QTest::addColumn<QString>("told");
    const QByteArray cafe = "\xEF\xBB\xBF[Saved]\r\n0=Caf\xC3\xA9,0,0,0,0,0,0,0,0,0";
    QTest::addRow("written back in Windows-1252")
        << cafe << QByteArray("[Saved]\r\n0=Caf\xE9,0,0,0,0,0,0,0,0,0\r\n1=New,0,0,0,0,0,0,0,0,0")
        << u"\"New\" saved!"_s;
    QTest::addRow("a name Windows-1252 cannot hold")
        << cafe + "\r\n1=Zh\xE4\xB8\xAD,0,0,0,0,0,0,0,0,0" << QByteArray()
        << u"its saved set 1 (\"Zh\u4E2D\") holds the character \"\u4E2D\" (U+4E2D)"_s;
    QTest::addRow("a byte that is not UTF-8")
        << cafe + "\r\n1=Bad\xE9,0,0,0,0,0,0,0,0,0" << QByteArray() << u"(U+FFFD)"_s;
}

// A file that begins with the UTF-8 mark is read as UTF-8 and written as every savedWS.ini
// is, in Windows-1252: a text that it cannot hold refuses the change instead of becoming "?".
void tst_SavedSetStore::utf8FileIsReadAsUtf8()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    SavedFixture f(saved);
    QCOMPARE(f.store.name(0), u"Caf\u00E9"_s);
    QCOMPARE(f.save(u"New"_s), !after.isEmpty());
    QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    QCOMPARE(f.savedBytes(), after.isEmpty() ? saved : after);
}

// A file of remarks and blank lines holds no sets: the first save starts the store.
void tst_SavedSetStore::remarksOnlyIsAnEmptyStore()
{
    SavedFixture f(QByteArray("; nothing here yet\r\n\r\n   \r\n\t; indented\r\n"));
    QVERIFY(f.save(u"Alpha"_s));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,0,0,0,0,0,0,0,0,0"));
}

// Undo puts the last deleted set back as it was stored, at its place while the sets above
// it are as they were, else after the last; once.
void tst_SavedSetStore::undoOfADelete()
{
    const QByteArray saved = "[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0\r\n1=Beta,0,2,2,2,2,0,0,0,0,extra\r\n"
                             "2=Gamma,0,3,0,0,0,0,0,0,1\r\n";
    SavedFixture f(saved);
    QVERIFY(!f.store.undoableDelete());
    QVERIFY(!f.store.undoDelete());
    QVERIFY(f.store.removeShown(1));
    QCOMPARE(f.store.undoableDelete(), u"Beta"_s);
    QCOMPARE(f.store.undoDelete(), std::optional<bool>(true));
    QCOMPARE(f.savedBytes(), saved.chopped(2)); // its eleventh parameter too; the writer ends no last line
    QVERIFY(!f.store.undoDelete());

    // A set above it changed on disk since: it comes back after the last.
    QVERIFY(f.store.removeShown(1));
    QByteArray changed = f.savedBytes();
    changed.replace("0=Alpha,1,", "0=Alpha,2,");
    f.write(u"savedWS.ini"_s, changed);
    QCOMPARE(f.store.undoDelete(), std::optional<bool>(false));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Alpha,2,1,2,3,0,0,0,0,0\r\n1=Gamma,0,3,0,0,0,0,0,0,1\r\n"
                                        "2=Beta,0,2,2,2,2,0,0,0,0,extra"));
    QVERIFY(f.notifier.messages.isEmpty());
}

void tst_SavedSetStore::droppedRemarksAreToldOnce_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("told");
    const QByteArray set = "[Saved]\r\n0=Keep Me,0,0,0,0,0,0,0,0,0\r\n";
    QTest::addRow("a remark line") << "; my sets\r\n" + set << true;
    QTest::addRow("a remark after blanks") << set + "  ; the end\r\n" << true;
    QTest::addRow("a remark after a value")
        << QByteArray("[Saved]\r\n0=Keep Me,0,0,0,0,0,0,0,0,0 ; mine\r\n") << true;
    QTest::addRow("no remark") << set << false;
}

// The writer keeps no remarks: the first Save over a file that held some says so in its
// note, once in a run; the sets themselves are all kept.
void tst_SavedSetStore::droppedRemarksAreToldOnce()
{
    QFETCH(QByteArray, saved);
    QFETCH(bool, told);
    SavedFixture f(saved);
    QVERIFY(f.save(u"Alpha"_s));
    const QString note = u"The remarks in \"%1\" (lines starting with ;) are not kept: the file is written "
                         "without them."_s.arg(QDir::toNativeSeparators(f.savedPath()));
    QCOMPARE(f.lastMessage().text, told ? u"\"Alpha\" saved!\n\n"_s + note : u"\"Alpha\" saved!"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
    QVERIFY(!f.savedBytes().contains(';'));
    QVERIFY(f.savedBytes().contains("0=Keep Me,"));
    f.write(u"savedWS.ini"_s, "; again\r\n" + f.savedBytes()); // the file holds remarks once more
    QVERIFY(f.save(u"Beta"_s));
    QCOMPARE(f.lastMessage().text, told ? u"\"Beta\" saved!"_s : u"\"Beta\" saved!\n\n"_s + note);
}

void tst_SavedSetStore::linesARewriteWouldDropAreKept_data()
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
void tst_SavedSetStore::linesARewriteWouldDropAreKept()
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
        QVERIFY(!f.store.removeShown(0));
        QVERIFY(f.lastMessage().text.contains(line));
    }
    QCOMPARE(f.savedBytes(), saved);
}

void tst_SavedSetStore::unreadablePermissions()
{
    if (::geteuid() == 0)
        QSKIP("root reads a file without read permission; tst_clisaved covers this as an unprivileged user");
    const QByteArray saved("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0");
    SavedFixture probe;
    probe.write(u"savedWS.ini"_s, saved);
    QFile::setPermissions(probe.savedPath(), QFileDevice::WriteOwner);
    Editor editor(probe.notifier);
    editor.Load(probe.dir.path());
    SavedSetStore store(editor);
    store.Load();
    QVERIFY(!store.saveClick());
    QVERIFY(probe.lastMessage().text.contains(u"could not be read"_s));
    QFile::setPermissions(probe.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(probe.savedBytes(), saved);
}

void tst_SavedSetStore::deleteGivesExactFile_data()
{
    QTest::addColumn<qint16>("position");
    QTest::addColumn<QByteArray>("expected");
    // Moved sets get all ten parameters back, weapons through a number.
    QTest::addRow("first") << qint16(0)
                           << QByteArray("[Saved]\r\n0=Beta,1,2,3,0,0,0,0,0,0\r\n1=Gamma,1,3,0,0,0,0,0,0,0\r\n");
    QTest::addRow("middle") << qint16(1)
                            << QByteArray("[Saved]\r\n0=Alpha,0,1,2,3,0,0,0,0,0\r\n1=Gamma,1,3,0,0,0,0,0,0,0\r\n");
    QTest::addRow("last") << qint16(2)
                          << QByteArray("[Saved]\r\n0=Alpha,0,1,2,3,0,0,0,0,0\r\n1=Beta,1,2.0,3,0,0,0,0,0,0\r\n");
}

void tst_SavedSetStore::deleteGivesExactFile()
{
    QFETCH(qint16, position);
    QFETCH(QByteArray, expected);
    SavedFixture f(threeSets());
    QVERIFY(f.store.removeShown(position));
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.savedBytes(), expected);
    QCOMPARE(f.store.count(), qint16(2));

    // The freed last slot is reused, so a new set lands at the end again.
    QVERIFY(f.save(u"Delta"_s));
    QVERIFY(f.savedBytes().endsWith("\r\n2=Delta,0,0,0,0,0,0,0,0,0"));
}

void tst_SavedSetStore::deleteLastSetLeavesHeader()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=Alpha,0,1,2,0,0,0,0,0,0"));
    QVERIFY(!f.store.removeShown(1)); // no such set: nothing happens
    QVERIFY(f.store.removeShown(0));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n"));
    QCOMPARE(f.store.count(), qint16(0));
}

// Texts that come back unchanged from a number lookup, alone and joined by commas: a moved
// set whose weapons are such texts keeps them as they are.
void tst_SavedSetStore::decimalTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("decimal");
    const std::tuple<const char16_t *, int, bool> rows[] = {
        {u"1,2,3", 3, true},
        {u"0,-1,12", 3, true},
        {u"1", 1, true},
        {u"0", 1, true},
        {u"-7", 1, true},
        {u"123456789012345", 1, true},
        {u"-123456789012345", 1, true},
        {u"9,123456789012345", 2, true},
        {u"", 1, false},
        {u"-0", 1, false},
        {u"-", 1, false},
        {u"01", 1, false},
        {u"-01", 1, false},
        {u"1-", 1, false},
        {u"--1", 1, false},
        {u"+1", 1, false},
        {u" 1", 1, false},
        {u"1 ", 1, false},
        {u"1.0", 1, false},
        {u"1e2", 1, false},
        {u"\u0661", 1, false},
        {u"1234567890123456", 1, false},
        {u"-1234567890123456", 1, false},
        {u"1,1234567890123456", 2, false},
        {u"1,,2", 3, false},
        {u",1,2", 3, false},
        {u"1,2,", 3, false},
        {u"1,2", 3, false},
        {u"1,2,3,4", 3, false},
        {u"07,1", 2, false},
        {u"1,07", 2, false},
        {u"1,-0", 2, false},
        {u"-,1", 2, false},
        {u"1,-", 2, false},
    };
    for (const auto &[text, count, decimal] : rows)
        QTest::addRow("\"%s\" as %d", qPrintable(QString::fromUtf16(text)), count)
            << QString::fromUtf16(text) << count << decimal;
}

void tst_SavedSetStore::decimalTexts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, decimal);
    QCOMPARE(SavedSetSlots::areDecimalTexts(text, count), decimal);
    // The same as asking each part on its own.
    const QStringList parts = text.split(u',');
    const bool eachDecimal = parts.size() == count && std::all_of(parts.begin(), parts.end(), isDecimalText);
    QCOMPARE(eachDecimal, decimal);
}

// The store finds the sets in one pass and moves their stored text; the file must come out
// as the plain walk gives it, whatever the texts and the order of the lines.
void tst_SavedSetStore::deleteMatchesMovingEachSetThroughLookups()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 300; ++round) {
        const int n = random.bounded(1, 12);
        const QByteArray saved = randomSets(random, n);
        const auto position = qint16(random.bounded(n));
        SavedFixture f(saved);
        QVERIFY(f.store.removeShown(position));
        QVERIFY2(f.savedBytes() == deletedByLookups(saved, position),
                 qPrintable(u"deleting %1 from %2"_s.arg(position).arg(QString::fromLatin1(saved))));
    }
}

// One store deletes again and again, with saves and other programs' writes between: what it
// learnt of the sets a delete moves must follow every change, so that each file still comes
// out as the plain walk gives it.
void tst_SavedSetStore::deletesInARowMatchTheWalk()
{
    // A store that keeps its document leaves the freed slot behind the last set, so a line
    // end may follow the last line where a fresh read writes none: only the lines count.
    const auto lines = [](QByteArray bytes) { return bytes.endsWith("\r\n") ? bytes.chopped(2) : bytes; };
    QRandomGenerator random(20261225);
    for (int round = 0; round < 100; ++round) {
        SavedFixture f(randomSets(random, random.bounded(2, 12)));
        for (int step = 0; step < 8 && f.store.count() > 0; ++step) {
            if (random.bounded(4) == 0) // another program writes as many other sets
                f.write(u"savedWS.ini"_s, randomSets(random, f.store.count()));
            const QByteArray saved = f.savedBytes();
            if (random.bounded(3) == 0) {
                // A new set, or an update of the first set of an existing name.
                const QString name = random.bounded(2) == 0 ? f.store.name(qint16(random.bounded(f.store.count())))
                                                            : u"New%1"_s.arg(step);
                QVERIFY(f.save(name, 1, {1, 2, 3, 0, 1, 2, 3, 0}));
                continue;
            }
            const auto position = qint16(random.bounded(f.store.count()));
            QVERIFY(f.store.removeAt(position)); // the set there under the lock, read again or not
            QVERIFY2(lines(f.savedBytes()) == lines(deletedByLookups(saved, position)),
                     qPrintable(u"deleting %1 from %2"_s.arg(position).arg(QString::fromLatin1(saved))));
        }
    }
}

void tst_SavedSetStore::deleteMovesWeaponsThroughNumbers_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray first("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n");
    // Deleting set 0 moves set 1 down; its name and set are kept as text.
    QTest::addRow("decimal texts as they are")
        << first + "1=B x,1.0,12,-1,0,123456789012345,3,4,5,6"
        << QByteArray("[Saved]\r\n0=B x,1.0,12,-1,0,123456789012345,3,4,5,6\r\n");
    // One odd weapon per row, between decimal ones, so that each must be seen on its own.
    const std::pair<const char *, const char *> odd[] = {{"007", "7"},
                                                         {"-0", "0"},
                                                         {"1.0", "1"},
                                                         {"abc", "-1"},
                                                         {"", "-1"},
                                                         {"+4", "4"},
                                                         {"1e2", "100"},
                                                         {"--1", "-1"},
                                                         {"-", "-1"},
                                                         {"1-", "-1"},
                                                         {"1234567890123456", "1.23456789012346e+15"}};
    for (const auto &[text, number] : odd) {
        QTest::addRow("weapon \"%s\" through a number", text)
            << first + "1=B,1,5,6,7," + text + ",8,9,10,11"
            << QByteArray("[Saved]\r\n0=B,1,5,6,7,") + number + ",8,9,10,11\r\n";
    }
    QTest::addRow("blanks around a number")
        << first + "1=B,1, 3,4 ,5,6,7,8,9,10" << QByteArray("[Saved]\r\n0=B,1,3,4,5,6,7,8,9,10\r\n");
    QTest::addRow("missing weapons become 0")
        << first + "1=B,1,1,2" << QByteArray("[Saved]\r\n0=B,1,1,2,0,0,0,0,0,0\r\n");
    QTest::addRow("parameters past ten are dropped")
        << first + "1=B,1,1,2,3,4,5,6,7,8,9" << QByteArray("[Saved]\r\n0=B,1,1,2,3,4,5,6,7,8\r\n");
    // Sets are found by their names, whatever the order of their lines.
    QTest::addRow("lines out of order")
        << QByteArray("[Saved]\r\n1=B,1,1,0,0,0,0,0,0,0\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=C,1,2,0,0,0,0,0,0,0")
        << QByteArray("[Saved]\r\n1=C,1,2,0,0,0,0,0,0,0\r\n0=B,1,1,0,0,0,0,0,0,0\r\n");
}

void tst_SavedSetStore::deleteMovesWeaponsThroughNumbers()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, expected);
    SavedFixture f(saved);
    QVERIFY(f.store.removeShown(0));
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.savedBytes(), expected);
}

void tst_SavedSetStore::detailsText()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=Alpha,1,3,0,1,2,0,0,0,0\r\n1=Short"));
    QCOMPARE(f.store.details(0), u"Name: Alpha\r\n"
                                 "Replaces: Example Set B\r\n"
                                 "\r\n"
                                 "Weapon 1: Example Weapon 3\r\n"
                                 "Weapon 2: Nothing\r\n"
                                 "Weapon 3: Example Weapon 1\r\n"
                                 "Weapon 4: Example Weapon 2\r\n"
                                 "Weapon 5: Nothing\r\n"
                                 "Weapon 6: Nothing\r\n"
                                 "Weapon 7: Nothing\r\n"
                                 "Weapon 8: Nothing\r\n"_s);
    // Missing numbers read as 0, the first item of each list.
    const QString shortSet = f.store.details(1);
    QCOMPARE(shortSet.count(u"\r\n"_s), 11);
    QVERIFY(shortSet.startsWith(u"Name: Short\r\nReplaces: Example Set A\r\n\r\nWeapon 1: Nothing\r\n"_s));
}

void tst_SavedSetStore::loadCutsNameAndCreatesCode()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=A very long name,1,3,0,1,2,0,0,0,1"));
    QVERIFY(f.store.load(0));
    QVERIFY(f.notifier.messages.isEmpty());

    // Set 1's own limit is 6; its display name "Example Set B" has 13 characters.
    QCOMPARE(f.editor.setIndex(), qint16(1));
    QCOMPARE(f.editor.nameMaxLength(), 13);
    QCOMPARE(f.editor.name(), u"A very long n"_s);
    QCOMPARE(f.editor.counter(), u"13/13"_s);
    const Weapons loaded{3, 0, 1, 2, 0, 0, 0, 1};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.editor.weaponIndex(i), loaded[size_t(i)]);

    CodeChoices choices;
    choices.set = 1;
    choices.setDisplayName = u"Example Set B"_s;
    choices.name = u"A very long n"_s;
    choices.weapons = loaded;
    QString expected;
    CodeGenerator::create(f.editor.gameData().rows(), choices, expected);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(f.editor.code(), expected);
}

void tst_SavedSetStore::loadRefusesNumbersOutsideLists_data()
{
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("detailsLine");
    QTest::addRow("set beyond the list") << QByteArray("0=X,2,0,0,0,0,0,0,0,0") << u"no weapon set 2"_s
                                         << u"Replaces: [set 2 is not in the list]\r\n"_s;
    QTest::addRow("set not a number") << QByteArray("0=X,abc,0,0,0,0,0,0,0,0") << u"no weapon set -1"_s
                                      << u"Replaces: [set -1 is not in the list]\r\n"_s;
    QTest::addRow("set too large") << QByteArray("0=X,99999,0,0,0,0,0,0,0,0") << u"no weapon set 99999"_s
                                   << u"Replaces: [set 99999 is not in the list]\r\n"_s;
    QTest::addRow("weapon beyond the list") << QByteArray("0=X,0,0,0,4,0,0,0,0,0") << u"no weapon 4 (slot 3)"_s
                                            << u"Weapon 3: [weapon 4 is not in the list]\r\n"_s;
    QTest::addRow("weapon below -1") << QByteArray("0=X,0,-2,0,0,0,0,0,0,0") << u"no weapon -2 (slot 1)"_s
                                     << u"Weapon 1: [weapon -2 is not in the list]\r\n"_s;
}

// After dataWSE.ini changed: Load refuses before it changes anything.
void tst_SavedSetStore::loadRefusesNumbersOutsideLists()
{
    QFETCH(QByteArray, set);
    QFETCH(QString, told);
    QFETCH(QString, detailsLine);
    SavedFixture f("[Saved]\r\n" + set);
    QVERIFY(f.store.details(0).contains(detailsLine));

    QVERIFY(!f.store.load(0));
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().title, u"Load"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    QCOMPARE(f.editor.setIndex(), qint16(0));
    QCOMPARE(f.editor.name(), u"NewSet"_s);
    QCOMPARE(f.editor.nameMaxLength(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.editor.weaponIndex(i), qint16(0));
    QVERIFY(f.editor.code().isEmpty());
}

void tst_SavedSetStore::loadWeaponWithoutSelection()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=X,0,1,-1,0,0,0,0,0,0"));
    QVERIFY(f.store.details(0).contains(u"\r\nWeapon 2: \r\n"_s));
    QVERIFY(f.store.load(0));
    QCOMPARE(f.editor.weaponIndex(0), qint16(1));
    QCOMPARE(f.editor.weaponIndex(1), qint16(-1));
}

QTEST_GUILESS_MAIN(tst_SavedSetStore)
#include "tst_savedsetstore.moc"
