// wse-cli run as a program on small game-data folders: its output, its messages and its exit codes.
// Answers from lines check finds fault with, check itself and the shipped data are in tst_clidata.
#include "clisuite.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each _data function fills the rows for the test of the same name. Qt Test calls them after
// initTestCase, so rows may already use the folder paths. The tests share the example folder and
// must leave it unchanged.
class tst_Cli : public CliSuite
{
    Q_OBJECT
private slots:
    void initTestCase();
    void code_data();
    void code();
    void standards_data();
    void standards();
    void lists_data();
    void lists();
    void listBesideACutSection();
    void failures_data();
    void failures();
    void doubleDashEndsTheOptions();
};

void tst_Cli::initTestCase()
{
    makeFolders();
}

void tst_Cli::code_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addRow("worked example") << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}
                                    << workedExample;
    // The option changes only where the titles fall, not the lines between them.
    QTest::addRow("worked example, three parts")
        << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--three-part"_s}
        << workedExampleThreeParts;
    QTest::addRow("option before the command")
        << QStringList{u"--three-part"_s, u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}
        << workedExampleThreeParts;
    // These weapons are the standards of set 1, so no slot gets a line and only the name's seven
    // remain. "Sixsix" has exactly the six characters set 1 allows: 5369 7873 6978.
    QTest::addRow("name at the limit, blanks in the weapons")
        << QStringList{u"code"_s, u"1"_s, u"2, 2, 3, 0, 0, 0, 0, 0"_s, u"Sixsix"_s}
        << QByteArray("\"Sixsix\"\n81223470 5369\n81223472 7873\n81223474 6978\n81223476 0000\n"
                      "81223478 0000\n8122347A 0000\n8122347C 0000\n");
    // Slot 1 differs from its standard 1 and is written with weapon value 0000, from 12340 on;
    // slot 2 keeps its standard 2 and gets no line. The single character of "X" fills the upper
    // half of its line: 5800.
    QTest::addRow("weapon -1 is a list without a selection")
        << QStringList{u"code"_s, u"0"_s, u"-1,2,0,0,0,0,0,0"_s, u"X"_s}
        << QByteArray("\"X\"\n80012340 0000\n80012344 0000\n81012345 3F80\n8001234C 0000\n80012350 0000\n"
                      "81223450 5800\n81223452 0000\n81223454 0000\n81223456 0000\n81223458 0000\n"
                      "8122345A 0000\n8122345C 0000\n");
    QTest::addRow("plain format is the default")
        << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, u"plain"_s}
        << workedExample;
    // Again the standards of set 1, so the row shows just the layout: a title after "cn" and the
    // same kind of lines, indented by two blanks. "Ab" is 4162.
    QTest::addRow("mupen64plus format, name only")
        << QStringList{u"code"_s, u"1"_s, u"2,2,3,0,0,0,0,0"_s, u"Ab"_s, u"--format"_s, u"mupen64plus"_s}
        << QByteArray(" cn Ab\n  81223470 4162\n  81223472 0000\n  81223474 0000\n  81223476 0000\n"
                      "  81223478 0000\n  8122347A 0000\n  8122347C 0000\n");
    QTest::addRow("empty name") << QStringList{u"code"_s, u"1"_s, u"2,2,3,0,0,0,0,0"_s, QString()}
                                << QByteArray("\"\"\n81223470 0000\n81223472 0000\n81223474 0000\n"
                                              "81223476 0000\n81223478 0000\n8122347A 0000\n8122347C 0000\n");
}

void tst_Cli::code()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    const ProgramRun run = runCli(inExample(arguments));
    // Looked at first, so that a run that failed shows its message rather than only a difference
    // in the output.
    verifyOnlyTheWarning(run.err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::standards_data()
{
    // The code rows rely on these two answers: a slot equal to its standard gets no line there.
    // Changed standards in the example change those rows too.
    QTest::addColumn<QString>("set");
    QTest::addColumn<QByteArray>("out");
    QTest::addRow("set 0") << u"0"_s << QByteArray("1,2,0,0,0,0,0,0\n");
    QTest::addRow("set 1") << u"1"_s << QByteArray("2,2,3,0,0,0,0,0\n");
}

void tst_Cli::standards()
{
    QFETCH(QString, set);
    QFETCH(QByteArray, out);
    const ProgramRun run = runCli(inExample({u"standards"_s, set}));
    verifyOnlyTheWarning(run.err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::lists_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("out");
    // Sets 2, 3 and 4 are listed in spite of their faults, since a list needs only number and
    // name, parted by a tab.
    QTest::addRow("sets") << u"sets"_s
                          << QByteArray("0\tExample Set A\n1\tExample Set B\n2\tNo Table\n"
                                        "3\tBad Standard\n4\tBad Limit\n");
    QTest::addRow("weapons") << u"weapons"_s
                             << QByteArray("0\tNothing\n1\tExample Weapon 1\n2\tExample Weapon 2\n"
                                           "3\tExample Weapon 3\n");
}

// A list read to its end is given although another section was cut short.
void tst_Cli::listBesideACutSection()
{
    // The sets section stands whole before the overlong weapons section. The failures test asks
    // the same folder for its weapons and expects exit code 1.
    const ProgramRun run = runCli({u"--dir"_s, m_tooManyWeapons, u"sets"_s});
    QCOMPARE(run.out, QByteArray("0\tA\n"));
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::lists()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, out);
    const ProgramRun run = runCli(inExample({command}));
    verifyOnlyTheWarning(run.err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

// A failed action or wrong usage prints nothing on stdout and says why on stderr.
void tst_Cli::failures_data()
{
    // Exit code 1 stands for an action that failed on the game data, 2 for arguments that wse-cli
    // refuses. The last column is a part of the message, not all of it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");
    const QStringList demo{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s};
    QTest::addRow("missing data file, sets")
        << QStringList{u"--dir"_s, m_empty, u"sets"_s} << 1 << QDir::toNativeSeparators(m_empty).toUtf8();
    QTest::addRow("missing data file, weapons")
        << QStringList{u"--dir"_s, m_empty, u"weapons"_s} << 1 << QByteArray("dataWSE.ini");
    QTest::addRow("missing data file, code")
        << QStringList{u"--dir"_s, m_empty} + demo << 1 << QByteArray("dataWSE.ini");
    QTest::addRow("missing data file, standards")
        << QStringList{u"--dir"_s, m_empty, u"standards"_s, u"0"_s} << 1 << QByteArray("dataWSE.ini");
    // The first parameter after the name of set 2 is empty, and that is the table address the
    // message names.
    QTest::addRow("Create Code error") << inExample({u"code"_s, u"2"_s, u"0,0,0,0,0,0,0,0"_s, u"X"_s}) << 1
                                       << QByteArray("Create Code stopped: the table address of set 2");
    // Set 3 lists the standards 1 and 9. The example's weapons end at 3, so the 9 in slot 2 names
    // none.
    QTest::addRow("Standards error")
        << inExample({u"standards"_s, u"3"_s}) << 1
        << QByteArray("Standards stopped: the standard weapon of slot 2 of set 3 in dataWSE.ini names no weapon");
    QTest::addRow("sets of an empty section")
        << QStringList{u"--dir"_s, m_noSets, u"sets"_s} << 1 << QByteArray("section [WeaponSets]");
    QTest::addRow("weapons past the limit") << QStringList{u"--dir"_s, m_tooManyWeapons, u"weapons"_s} << 1
                                            << QByteArray("more than 32767 values in section \"Weapons\"");
    // Slot 2 asks for weapon 1, the one with the byte "zz". The 5 in the message is its line in
    // dataWSE.ini.
    QTest::addRow("broken weapon, code under --strict")
        << QStringList{u"--dir"_s, m_brokenWeapon, u"--strict"_s, u"code"_s, u"0"_s, u"0,1,0,0,0,0,0,0"_s, u"X"_s}
        << 1 << QByteArray(":5: byte at offset 4 (parameter 3) of weapon 1");
    // Set 4 has "many" where its name limit belongs. Both standards and code have to choose the
    // set first, so both stop with the same message.
    QTest::addRow("broken name limit, standards")
        << inExample({u"standards"_s, u"4"_s}) << 1
        << QByteArray("Choosing the weapon set stopped: the name limit of set 4");
    QTest::addRow("broken name limit, code")
        << inExample({u"code"_s, u"4"_s, u"0,0,0,0,0,0,0,0"_s, u"X"_s}) << 1
        << QByteArray("Choosing the weapon set stopped: the name limit of set 4");
    QTest::addRow("no command") << inExample({}) << 2 << QByteArray("No command");
    QTest::addRow("unknown format") << inExample(demo + QStringList{u"--format"_s, u"gameshark"_s}) << 2
                                    << QByteArray("gameshark");
    QTest::addRow("unknown command") << inExample({u"frobnicate"_s}) << 2 << QByteArray("frobnicate");
    QTest::addRow("unknown option") << inExample({u"--bogus"_s, u"sets"_s}) << 2 << QByteArray("bogus");
    QTest::addRow("sets with an argument") << inExample({u"sets"_s, u"0"_s}) << 2 << QByteArray("sets");
    QTest::addRow("standards without a set") << inExample({u"standards"_s}) << 2 << QByteArray("SET");
    QTest::addRow("code with two arguments")
        << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s}) << 2 << QByteArray("SET WEAPONS NAME");
    QTest::addRow("check with two files") << inExample({u"check"_s, u"a"_s, u"b"_s}) << 2 << QByteArray("FILE");
    QTest::addRow("name over the limit")
        << inExample({u"code"_s, u"1"_s, u"2,2,3,0,0,0,0,0"_s, u"Seven77"_s}) << 2 << QByteArray("at most 6");
    // The name must come back unchanged: a message filled in by one arg() after another would
    // replace the %1 and %2 inside it. It counts 7 characters, one over the limit of set 1.
    QTest::addRow("name with placeholders over the limit")
        << inExample({u"code"_s, u"1"_s, u"2,2,3,0,0,0,0,0"_s, u"%2%1abc"_s}) << 2
        << QByteArray("\"%2%1abc\" has 7 characters; set 1 takes at most 6.");
    // The message shows the break as \x0a, so that the name cannot split it into two lines.
    QTest::addRow("a line break in the name") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"A\nB"_s}) << 2
                                              << QByteArray("\"A\\x0aB\" holds a line break (U+000A)");
    // The C++ escape ends before "[", which is no hex digit, so the name holds the one character
    // U+001B and then "[2J".
    QTest::addRow("an escape in the name") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"A\x1b[2J"_s}) << 2
                                           << QByteArray("holds a control character (U+001B)");
    // The example's sets are numbered 0 to 4, so 5 is the first that does not exist.
    QTest::addRow("unknown set") << inExample({u"code"_s, u"5"_s, u"0,0,0,0,0,0,0,0"_s, u"X"_s}) << 2
                                 << QByteArray("weapon set \"5\"");
    // Without "--" the -1 would be taken for an option and never reach the check of the set
    // number.
    QTest::addRow("negative set") << inExample({u"standards"_s, u"--"_s, u"-1"_s}) << 2
                                  << QByteArray("weapon set \"-1\"");
    QTest::addRow("set not a number") << inExample({u"standards"_s, u"A"_s}) << 2 << QByteArray("weapon set \"A\"");
    // The weapons are numbered 0 to 3, so the 4 in slot 6 is one too high.
    QTest::addRow("unknown weapon") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,4,0,0"_s, u"X"_s}) << 2
                                    << QByteArray("weapon \"4\"");
    // Too few weapons are not filled up with zeros, and in the next row a ninth is not dropped.
    QTest::addRow("seven weapons") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0"_s, u"X"_s}) << 2
                                   << QByteArray("eight");
    QTest::addRow("nine weapons") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0,0"_s, u"X"_s}) << 2
                                  << QByteArray("eight");
}

void tst_Cli::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, mentions);
    // Run without inExample, since each row brings its own --dir.
    const ProgramRun run = runCli(arguments);
    QCOMPARE(run.out, QByteArray());
    // Searched for rather than compared, because the example's warning may stand beside the
    // message.
    QVERIFY2(run.err.contains(mentions), run.err.constData());
    QCOMPARE(run.exitCode, exitCode);
}

// A name that begins with "-" follows "--", in code and in saved save; without it, it is an option.
void tst_Cli::doubleDashEndsTheOptions()
{
    // The save below writes to the folder, so it gets a copy of the example's data instead of
    // m_example itself.
    const QString folder = folderWith(u"double dash"_s, exampleData);
    const QStringList dir{u"--dir"_s, folder};
    // Weapons 1,2,0,0,0,0,0,0 are the standards of set 0, which leaves only the name's lines. The
    // dash is part of the name: 2D4E is "-N".
    const ProgramRun code = runCli(dir + QStringList{u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"--"_s, u"-Name"_s});
    QCOMPARE(code.out, QByteArray("\"-Name\"\n81223450 2D4E\n81223452 616D\n81223454 6500\n81223456 0000\n"
                                  "81223458 0000\n8122345A 0000\n8122345C 0000\n"));
    QCOMPARE(code.exitCode, 0);
    const QStringList save{u"saved"_s, u"save"_s, u"-Neg"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s};
    QCOMPARE(runCli(dir + save).exitCode, 2);
    // mid(2) drops "saved" and "save", so "--" lands right before "-Neg" and the set and weapons
    // follow as plain arguments.
    const ProgramRun saved = runCli(dir + QStringList{u"saved"_s, u"save"_s, u"--"_s} + save.mid(2));
    QCOMPARE(saved.out, QByteArray("\"-Neg\" saved!\n"));
    QCOMPARE(saved.exitCode, 0);
    // One entry at position 0 also shows that the refused save above stored nothing.
    QCOMPARE(runCli(dir + QStringList{u"saved"_s, u"list"_s}).out, QByteArray("0\t-Neg\n"));
}

// Runs the suite under QCoreApplication, so no display is needed. The moc file has to be included
// below, because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
