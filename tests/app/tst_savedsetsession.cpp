// The session between the saved-set store and the editor: Save of the editor's choice and
// its note, what a change tells and when, the details text and loading into the editor.
#include "codegen/codegenerator.h"
#include "sessionfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using Weapons = std::array<qint16, 8>;

namespace {

// Whether any open file description holds the kernel lock on the lock file.
bool lockHeld(const QString &savedPath)
{
    // No O_CREAT: the probe must not leave a lock file behind that the store did not make. A file
    // that is absent cannot be locked, so a failed open counts as not held.
    const int fd = ::open(QFile::encodeName(savedPath + u".lock"_s).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock ties a lock to the open file description, so this fresh open conflicts even with a
    // lock taken elsewhere in the same process. LOCK_NB makes the call return at once instead of
    // waiting. If it succeeds, the probe holds the lock itself until the close below.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Each line is position=name, then the number of the replaced set, then eight weapon numbers. The
// last line has no line break.
const QByteArray twoSets = "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n1=B,0,0,0,0,0,0,0,0,0";

} // namespace

// Each test builds its own SessionFixture, so none relies on what another left behind. QTest runs
// a slot once for each row that the slot of the same name ending in _data adds.
class tst_SavedSetSession : public QObject
{
    Q_OBJECT
private slots:
    void firstSaveOnFreshFolder();
    void nothingIsToldWhileTheLockIsHeld_data();
    void nothingIsToldWhileTheLockIsHeld();
    void detailsText();
    void loadCutsNameAndCreatesCode();
    void loadRefusesNumbersOutsideLists_data();
    void loadRefusesNumbersOutsideLists();
    void loadWeaponWithoutSelection();
};

void tst_SavedSetSession::firstSaveOnFreshFolder()
{
    SessionFixture f;
    QCOMPARE(f.store.count(), qint16(0));
    // -1 means the name was not found; 0 would be the position of the first set.
    QCOMPARE(f.store.WSExists(u"NewSet"_s), -1);

    QVERIFY(f.session.saveClick()); // the start-up choice: set 0, weapon 0 everywhere
    // Compared byte by byte, so the section header, the CRLF and the missing final line break are
    // all part of what is checked.
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=NewSet,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().text, u"\"NewSet\" saved!"_s);
    QCOMPARE(f.lastMessage().title, u"Save"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Information);
}

void tst_SavedSetSession::nothingIsToldWhileTheLockIsHeld_data()
{
    // Names what the test breaks before it saves; an empty string breaks nothing. The column
    // "told" holds a part of the expected message, not the whole text.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told"); // empty: the success note alone
    QTest::addRow("stored") << QString() << int(SavedSetOutcome::Stored) << QString();
    QTest::addRow("refused: another program holds the lock")
        << u"busy"_s << int(SavedSetOutcome::Refused) << u"is being changed by another program; try again"_s;
    QTest::addRow("refused: the file cannot be read whole")
        << u"unreadable"_s << int(SavedSetOutcome::Refused) << u"is left as it is"_s;
    // The positions jump from 0 to 2, so the message has to name the missing 1.
    QTest::addRow("refused: its numbers have a gap") << u"gap"_s << int(SavedSetOutcome::Refused) << u"numbered 1"_s;
    QTest::addRow("waiting: the write failed")
        << u"read-only"_s << int(SavedSetOutcome::Waiting) << u"kept in memory"_s;
    QTest::addRow("waiting: the lock file is a folder")
        << u"lock folder"_s << int(SavedSetOutcome::Waiting) << u"savedWS.ini.lock is a folder; remove it"_s;
}

// Every kind of outcome is told, and each message only once the lock is free again: a box
// left open never keeps another program's change waiting.
void tst_SavedSetSession::nothingIsToldWhileTheLockIsHeld()
{
    QFETCH(QString, fault);
    QFETCH(int, kind);
    QFETCH(QString, told);
    SessionFixture f(twoSets);
    if (fault == u"unreadable")
        f.write(u"savedWS.ini"_s, "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\nnot a line");
    else if (fault == u"gap")
        f.write(u"savedWS.ini"_s, "[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0");
    else if (fault == u"read-only")
        QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    else if (fault == u"lock folder")
        QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini.lock"_s));
    // Stays -1 except in the busy row, so below it also tells whether the test itself holds the
    // lock.
    int fd = -1;
    if (fault == u"busy") {
        // A separate open stands in for the other program: the store's own attempt then conflicts
        // with this lock although both run in one process. O_CREAT is there because the lock file
        // may not exist yet.
        fd = ::open(QFile::encodeName(f.savedPath() + u".lock"_s).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        // The lock is released after the save returns, so waiting cannot help here; a 50 ms limit
        // brings the refusal quickly.
        f.store.setLockWait(std::chrono::milliseconds(50));
    }
    QStringList toldWhileHeld;
    // Texts are collected and compared later, because a failing QVERIFY in here would return from
    // the lambda alone, not from the test. The busy row is left out since there the lock is held
    // by the test on purpose.
    f.notifier.whileShown = [&](const RecordingNotifier::Message &m) {
        if (fd < 0 && lockHeld(f.savedPath()))
            toldWhileHeld.append(m.text);
    };
    const bool stored = f.save(u"New"_s);
    // Closed before the checks: a failing QCOMPARE returns from the function, and the descriptor
    // would stay open with its lock.
    if (fd >= 0)
        ::close(fd);
    // A waiting save also returns false, although its set is kept in memory; true means the set
    // reached the file.
    QCOMPARE(stored, kind == SavedSetOutcome::Stored);
    QCOMPARE(int(f.store.lastOutcome().kind), kind);
    QCOMPARE(toldWhileHeld, QStringList());
    QCOMPARE(f.notifier.messages.size(), 1);
    if (told.isEmpty())
        QCOMPARE(f.lastMessage().text, u"\"New\" saved!"_s);
    else
        QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    // A refused set is not kept for a later write, so the count stays 0; a waiting one is the
    // single unwritten set.
    QCOMPARE(f.store.unwrittenCount(), kind == SavedSetOutcome::Waiting ? 1 : 0);
}

void tst_SavedSetSession::detailsText()
{
    // The first number after the name is the set, the other eight are the weapons: 1 gives Example
    // Set B, 3 gives Example Weapon 3 in slot 1, and 0 gives Nothing in slot 2.
    SessionFixture f(QByteArray("[Saved]\r\n0=Alpha,1,3,0,1,2,0,0,0,0\r\n1=Short"));
    QCOMPARE(f.session.details(0), u"Name: Alpha\r\n"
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
    const QString shortSet = f.session.details(1);
    // Name, Replaces, the blank line and eight weapon lines make 11 breaks, so a set without
    // numbers still lists all its slots.
    QCOMPARE(shortSet.count(u"\r\n"_s), 11);
    QVERIFY(shortSet.startsWith(u"Name: Short\r\nReplaces: Example Set A\r\n\r\nWeapon 1: Nothing\r\n"_s));
}

void tst_SavedSetSession::loadCutsNameAndCreatesCode()
{
    // The name has 16 characters, three more than the limit of 13 that applies after loading, so
    // "ame" is cut off. The 1 at the end shows that slot 8 is carried over too.
    SessionFixture f(QByteArray("[Saved]\r\n0=A very long name,1,3,0,1,2,0,0,0,1"));
    QVERIFY(f.session.load(0));
    QVERIFY(f.notifier.messages.isEmpty());

    // Set 1's own limit is 6; its display name "Example Set B" has 13 characters.
    QCOMPARE(f.editor.setIndex(), qint16(1));
    QCOMPARE(f.editor.nameMaxLength(), 13);
    QCOMPARE(f.editor.name(), u"A very long n"_s);
    QCOMPARE(f.editor.counter(), u"13/13"_s);
    const Weapons loaded{3, 0, 1, 2, 0, 0, 0, 1};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.editor.weaponIndex(i), loaded[size_t(i)]);

    // The expected code is built from the cut name, so the test fails if the session creates the
    // code from the name as it stands in the file.
    CodeChoices choices;
    choices.set = 1;
    choices.setDisplayName = u"Example Set B"_s;
    choices.name = u"A very long n"_s;
    choices.weapons = loaded;
    QString expected;
    CodeGenerator::create(f.editor.gameData().rows(), choices, expected);
    // Two empty strings would compare equal, so the comparison below proves something only if the
    // generator produced text.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(f.editor.code(), expected);
}

void tst_SavedSetSession::loadRefusesNumbersOutsideLists_data()
{
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("detailsLine");
    QTest::addRow("set beyond the list") << QByteArray("0=X,2,0,0,0,0,0,0,0,0") << u"no weapon set 2"_s
                                         << u"Replaces: [set 2 is not in the list]\r\n"_s;
    // Text that is no number reads as -1, unlike a missing number, which reads as 0 and would be a
    // valid set.
    QTest::addRow("set not a number") << QByteArray("0=X,abc,0,0,0,0,0,0,0,0") << u"no weapon set -1"_s
                                      << u"Replaces: [set -1 is not in the list]\r\n"_s;
    // 99999 does not fit a qint16 and would wrap to -31073; the message has to show the number as
    // it stands in the file.
    QTest::addRow("set too large") << QByteArray("0=X,99999,0,0,0,0,0,0,0,0") << u"no weapon set 99999"_s
                                   << u"Replaces: [set 99999 is not in the list]\r\n"_s;
    // The 4 is the third number after the set number, hence slot 3: slots are counted from 1 in
    // messages.
    QTest::addRow("weapon beyond the list") << QByteArray("0=X,0,0,0,4,0,0,0,0,0") << u"no weapon 4 (slot 3)"_s
                                            << u"Weapon 3: [weapon 4 is not in the list]\r\n"_s;
    // -1 is accepted as a weapon without selection, so -2 is the first number refused at the lower
    // end.
    QTest::addRow("weapon below -1") << QByteArray("0=X,0,-2,0,0,0,0,0,0,0") << u"no weapon -2 (slot 1)"_s
                                     << u"Weapon 1: [weapon -2 is not in the list]\r\n"_s;
}

// After dataWSE.ini changed: Load refuses before it changes anything.
void tst_SavedSetSession::loadRefusesNumbersOutsideLists()
{
    QFETCH(QByteArray, set);
    QFETCH(QString, told);
    QFETCH(QString, detailsLine);
    SessionFixture f("[Saved]\r\n" + set);
    // The details still describe such a set and put the bad number in its line; refusing is left
    // to Load.
    QVERIFY(f.session.details(0).contains(detailsLine));

    QVERIFY(!f.session.load(0));
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().title, u"Load"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QVERIFY2(f.lastMessage().text.contains(told), qPrintable(f.lastMessage().text));
    // These are the start-up values. In the weapon rows set 0 is valid, so a load that checked
    // numbers while applying them could already have changed the name to X.
    QCOMPARE(f.editor.setIndex(), qint16(0));
    QCOMPARE(f.editor.name(), u"NewSet"_s);
    QCOMPARE(f.editor.nameMaxLength(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.editor.weaponIndex(i), qint16(0));
    QVERIFY(f.editor.code().isEmpty());
}

void tst_SavedSetSession::loadWeaponWithoutSelection()
{
    // Weapon -1 means no selection, which differs from 0, the list item "Nothing": its details
    // line ends after the colon and space, and Load passes the -1 on to the editor.
    SessionFixture f(QByteArray("[Saved]\r\n0=X,0,1,-1,0,0,0,0,0,0"));
    QVERIFY(f.session.details(0).contains(u"\r\nWeapon 2: \r\n"_s));
    QVERIFY(f.session.load(0));
    QCOMPARE(f.editor.weaponIndex(0), qint16(1));
    QCOMPARE(f.editor.weaponIndex(1), qint16(-1));
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SavedSetSession)
#include "tst_savedsetsession.moc"
