// wse-cli saved run as a program on fixture folders: the file it leaves, what it prints,
// its messages and its exit codes.
#include "folder.h"
#include "terminalrun.h"
#include "unprivilegedrun.h"

#include <QFile>
#include <QTest>


using namespace Qt::StringLiterals;

namespace {

// Runs wse-cli with its standard output and error on a pseudo-terminal, as a user's
// shell gives them, and returns what the terminal got.
QByteArray onTerminal(const QStringList &arguments)
{
    // The program itself comes first, as argv[0], then its arguments in the local 8-bit encoding.
    QList<QByteArray> args{QByteArray(WSE_CLI)};
    for (const QString &a : arguments)
        args.append(a.toLocal8Bit());
    QByteArray seen;
    // finish() puts what the terminal got into seen. The terminal turns a line break into \r\n, so
    // expected texts for onTerminal end their lines that way, while those for a pipe end in \n
    // alone.
    TerminalRun(args).finish(seen);
    return seen;
}

} // namespace

// Each test fills a fresh Folder, so saved sets do not carry over from one to the next.
class tst_CliSaved : public QObject
{
    Q_OBJECT
private slots:
    void saveListLoadDeleteOnTheExample();
    void show();
    void saveUpdates();
    void deleteNeedsYesWithoutTerminal();
    void deleteMovesLaterSetsDown();
    void badUsage_data();
    void badUsage();
    void failures_data();
    void failures();
    void unreadableStoreIsLeftAlone();
    void controlCharactersOnATerminal();
};

// The shipped example data, an otherwise empty folder, the commands a new user types.
void tst_CliSaved::saveListLoadDeleteOnTheExample()
{
    Folder f;
    // QFile::copy does not overwrite, so the folder's own dataWSE.ini has to go before the shipped
    // one can take its place.
    QFile::remove(f.dir.filePath(u"dataWSE.ini"_s));
    QVERIFY(QFile::copy(QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini"), f.dir.filePath(u"dataWSE.ini"_s)));

    ProgramRun run = f.cli({u"saved"_s, u"save"_s, u"Alpha"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Alpha\" saved!\n"));
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Alpha,0,1,2,0,0,0,0,0,0"));

    run = f.cli({u"saved"_s, u"list"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("0\tAlpha\n"));

    // Loading a saved set must print the same code as `code` does for the same set, weapons and
    // name, so one run gives the expected text for the other.
    const ProgramRun code = f.cli({u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"Alpha"_s});
    QCOMPARE(code.exitCode, 0);
    run = f.cli({u"saved"_s, u"load"_s, u"0"_s});
    QCOMPARE(run.exitCode, 0);
    // Without this check, two empty outputs would pass as equal.
    QVERIFY(!run.out.isEmpty());
    QCOMPARE(run.out, code.out);
    const ProgramRun threeParts = f.cli({u"--three-part"_s, u"saved"_s, u"load"_s, u"0"_s});
    QCOMPARE(threeParts.out, f.cli({u"--three-part"_s, u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"Alpha"_s}).out);

    run = f.cli({u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s});
    QCOMPARE(run.exitCode, 0);
    // Deleting the last set keeps the file with its section header, and the list is then empty
    // without being an error.
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n"));
    QCOMPARE(f.cli({u"saved"_s, u"list"_s}).out, QByteArray());
}

void tst_CliSaved::show()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    const ProgramRun run = f.cli({u"saved"_s, u"show"_s, u"1"_s});
    QCOMPARE(run.exitCode, 0);
    // Beta is stored as 1,3,0,0,0,0,0,0,0: the first number is the weapon set, shown as Example
    // Set B, and the other eight are the weapons. 3 becomes Example Weapon 3 and 0 becomes
    // Nothing, with empty slots printed too.
    QCOMPARE(run.out, QByteArray("Name: Beta\n"
                                 "Replaces: Example Set B\n"
                                 "\n"
                                 "Weapon 1: Example Weapon 3\n"
                                 "Weapon 2: Nothing\nWeapon 3: Nothing\nWeapon 4: Nothing\nWeapon 5: Nothing\n"
                                 "Weapon 6: Nothing\nWeapon 7: Nothing\nWeapon 8: Nothing\n"));
}

void tst_CliSaved::saveUpdates()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    // Beta changes its weapon set from 1 to 0 but keeps its place as number 1 in the file, and
    // Alpha's line stays as it was. The -1 in the last slot is accepted and stored unchanged.
    const ProgramRun run = f.cli({u"saved"_s, u"save"_s, u"Beta"_s, u"0"_s, u"3,3,3,0,0,0,0,-1"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Beta\" updated!\n"));
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Alpha,0,1,2,0,0,0,0,0,0\r\n1=Beta,0,3,3,3,0,0,0,0,-1"));
}

// Standard input is no terminal here: without --yes the question is not asked and nothing goes.
void tst_CliSaved::deleteNeedsYesWithoutTerminal()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    const ProgramRun run = f.cli({u"saved"_s, u"delete"_s, u"0"_s});
    // An unanswered question counts as a failed action, not as wrong usage, hence 1 and not 2. The
    // question still appears on stderr, together with the option that answers it.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("Are you sure to delete \"Alpha\"?"), run.err.constData());
    QVERIFY(run.err.contains("--yes"));
    QCOMPARE(f.saved(), twoSets);
}

void tst_CliSaved::deleteMovesLaterSetsDown()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    const ProgramRun run = f.cli({u"saved"_s, u"delete"_s, u"--yes"_s, u"0"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Alpha\" deleted.\n"));
    // Beta moves from number 1 to 0, so the numbers stay without a gap. The 1 after its name is
    // its weapon set and does not move. Unlike after a save, the file ends with a line break.
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Beta,1,3,0,0,0,0,0,0,0\r\n"));
}

// These rows can be refused from the command line and the data lists, and give exit 2. A saved set
// that does not exist, or a name with a comma, is in failures_data instead and gives exit 1.
void tst_CliSaved::badUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("no saved command") << QStringList{u"saved"_s};
    QTest::addRow("unknown saved command") << QStringList{u"saved"_s, u"rename"_s};
    QTest::addRow("list with an argument") << QStringList{u"saved"_s, u"list"_s, u"0"_s};
    QTest::addRow("show without K") << QStringList{u"saved"_s, u"show"_s};
    QTest::addRow("K not a number") << QStringList{u"saved"_s, u"show"_s, u"first"_s};
    QTest::addRow("save without weapons") << QStringList{u"saved"_s, u"save"_s, u"A"_s, u"0"_s};
    QTest::addRow("seven weapons") << QStringList{u"saved"_s, u"save"_s, u"A"_s, u"0"_s, u"1,2,0,0,0,0,0"_s};
    QTest::addRow("name over the limit")
        << QStringList{u"saved"_s, u"save"_s, u"Too long"_s, u"1"_s, u"0,0,0,0,0,0,0,0"_s};
    // The folder's data has sets 0 and 1, so 2 is the first number past the end. A bad set number
    // that comes from savedWS.ini, like the 5 in failures_data, is a failure and not wrong usage.
    QTest::addRow("no such weapon set") << QStringList{u"saved"_s, u"save"_s, u"A"_s, u"2"_s, u"0,0,0,0,0,0,0,0"_s};
}

// Wrong usage changes nothing and says how to get help.
void tst_CliSaved::badUsage()
{
    QFETCH(QStringList, arguments);
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    const ProgramRun run = f.cli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("wse-cli --help"), run.err.constData());
    QCOMPARE(f.saved(), twoSets);
}

void tst_CliSaved::failures_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("told");
    QTest::addRow("show of no saved set")
        << twoSets << QStringList{u"saved"_s, u"show"_s, u"2"_s} << QByteArray("There is no saved set 2");
    QTest::addRow("load of no saved set")
        << twoSets << QStringList{u"saved"_s, u"load"_s, u"2"_s} << QByteArray("There is no saved set 2");
    QTest::addRow("delete of no saved set") << twoSets << QStringList{u"saved"_s, u"delete"_s, u"5"_s, u"--yes"_s}
                                            << QByteArray("There is no saved set 5");
    QTest::addRow("no savedWS.ini, nothing to load")
        << QByteArray() << QStringList{u"saved"_s, u"load"_s, u"0"_s} << QByteArray("There is no saved set 0");
    QTest::addRow("a name savedWS.ini would change")
        << twoSets << QStringList{u"saved"_s, u"save"_s, u"A,B"_s, u"0"_s, u"0,0,0,0,0,0,0,0"_s}
        << QByteArray("a comma");
    // The saved line itself is well formed, but its weapon set 5 is not in the data lists, so no
    // code can be made from it.
    QTest::addRow("a set outside the lists")
        << QByteArray("[Saved]\r\n0=Far,5,0,0,0,0,0,0,0,0") << QStringList{u"saved"_s, u"load"_s, u"0"_s}
        << QByteArray("no weapon set 5");
    // Deleting renumbers the sets after the deleted one, and with number 1 absent the delete is
    // refused rather than closing the gap.
    QTest::addRow("delete with a gap") << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0")
                                       << QStringList{u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s}
                                       << QByteArray("no saved set numbered 1");
}

// The action fails: exit 1, a message on standard error, the file as it was.
void tst_CliSaved::failures()
{
    QFETCH(QByteArray, saved);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, told);
    Folder f;
    // An empty saved column means that there is no savedWS.ini at all, not an empty one. The
    // comparison at the end then expects f.saved() to be empty still.
    if (!saved.isEmpty())
        f.write(u"savedWS.ini"_s, saved);
    const ProgramRun run = f.cli(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(told), run.err.constData());
    QCOMPARE(f.saved(), saved);
}

// A savedWS.ini that the user may not read is neither listed as empty nor overwritten.
void tst_CliSaved::unreadableStoreIsLeftAlone()
{
    // The owner may read the file: wse-cli runs as another user.
    if (!UnprivilegedRun::asAnotherUser())
        QSKIP("needs root and setpriv to run wse-cli as an unprivileged user");
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    // Other users may enter the folder and write in it, so what stops wse-cli below is the one
    // file it may not read and not the folder around it.
    QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther);
    // The data has to stay readable, or the program could fail on it before it gets to the saved
    // sets.
    QFile::setPermissions(f.dir.filePath(u"dataWSE.ini"_s), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(f.dir.filePath(u"savedWS.ini"_s), QFileDevice::ReadOwner);

    // --dir is given here because this run does not go through f.cli.
    const auto asNobody = [&f](const QStringList &arguments) {
        return UnprivilegedRun::run(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, f.dir.path()} + arguments);
    };
    ProgramRun run = asNobody({u"saved"_s, u"list"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("could not be read"), run.err.constData());

    // The folder is writable, so a save could put a new file in place of the old one. It must
    // refuse, since the sets it cannot read would be lost.
    run = asNobody({u"saved"_s, u"save"_s, u"New"_s, u"0"_s, u"0,0,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("is left as it is"), run.err.constData());
    QCOMPARE(f.saved(), twoSets);
}

// A name holding an ESC sequence is listed as a visible escape on a terminal, where it
// could rewrite the screen, and as the bytes it is to a pipe, where a script reads it.
void tst_CliSaved::controlCharactersOnATerminal()
{
    Folder f;
    f.write(u"savedWS.ini"_s, "[Saved]\r\n0=Es\x1b[2Jc,0,0,0,0,0,0,0,0,0");
    const QStringList list{u"--dir"_s, f.dir.path(), u"saved"_s, u"list"_s};
    // The ESC byte becomes the four characters \x1b, and the rest of the sequence is plain text.
    // The pipe below gets the single byte 0x1b in the same place.
    QCOMPARE(onTerminal(list), QByteArray("0\tEs\\x1b[2Jc\r\n"));
    QCOMPARE(f.cli({u"saved"_s, u"list"_s}).out, QByteArray("0\tEs\x1b[2Jc\n"));
    const QByteArray shown = onTerminal({u"--dir"_s, f.dir.path(), u"saved"_s, u"show"_s, u"0"_s});
    QVERIFY2(shown.startsWith("Name: Es\\x1b[2Jc\r\n"), shown.constData());
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in that
// same file.
QTEST_GUILESS_MAIN(tst_CliSaved)
#include "tst_clisaved.moc"
