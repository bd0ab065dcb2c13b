// wse-cli run as a program on small game-data folders: its output, its messages and its exit codes.
#include "programrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The example with three broken sets after its own.
const QByteArray exampleData = "[WeaponSets]\r\n" + exampleSetLines()
                               + "2=No Table,,23490,0\r\n"
                                 "3=Bad Standard,12340,23450,8,1,9\r\n"
                                 "4=Bad Limit,12340,23450,many\r\n"
                               + exampleWeapons();

const QByteArray workedExample = "\"Demo\"\n"
                                 "80012358 0003\n8001235C 0001\n80012364 0030\n80012368 0000\n8001236C 0002\n"
                                 "80012370 0001\n80012374 0000\n81012375 3F80\n8001237C 0010\n80012380 0000\n"
                                 "80012384 0001\n"
                                 "800123B8 0002\n800123BC 0000\n810123BD 3F80\n800123C4 0020\n800123C8 0000\n"
                                 "800123CC 0001\n"
                                 "81223450 4465\n81223452 6D6F\n81223454 0000\n81223456 0000\n81223458 0000\n"
                                 "8122345A 0000\n8122345C 0000\n";

const QByteArray workedExampleThreeParts = "\"Demo - 1/3\"\n"
                                           "80012358 0003\n8001235C 0001\n80012364 0030\n80012368 0000\n"
                                           "8001236C 0002\n80012370 0001\n80012374 0000\n81012375 3F80\n"
                                           "8001237C 0010\n80012380 0000\n80012384 0001\n"
                                           "\"Demo - 2/3\"\n"
                                           "800123B8 0002\n800123BC 0000\n810123BD 3F80\n800123C4 0020\n"
                                           "800123C8 0000\n800123CC 0001\n"
                                           "\"Demo - 3/3\"\n"
                                           "81223450 4465\n81223452 6D6F\n81223454 0000\n81223456 0000\n"
                                           "81223458 0000\n8122345A 0000\n8122345C 0000\n";

// Data the editor reads although check finds fault with it: the sets on lines 2 and 3, the
// weapons on lines 5 to 9, three problems and two notes.
const QByteArray lenientData = "[WeaponSets]\r\n"
                               "0=Whole,12340,23450,8,1.0,2,0,0,0,0,0,0\r\n" // 1.0 is read as 1: a note
                               "1=NoStd,12400,23470,6\r\n"                   // no standard weapons
                               "[Weapons]\r\n"
                               "0=Nothing,00,00,00,00,0\r\n"
                               "1=Knife,01,00,10,00,1\r\n"
                               "2=Flagged,02,00,20,00,2.0\r\n" // 2.0 is read as 2: a note
                               "3=Bare\r\n"                    // no parameters: bytes 00, flag 1
                               "4=NoFlag,04,00,40,00\r\n";     // no flag number: flag 1
constexpr qsizetype lenientProblems = 3;

ProgramRun runCli(const QStringList &arguments, const QString &program = QStringLiteral(WSE_CLI),
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    ProgramRun::Options options;
    options.environment = environment;
    return runProgram(program, arguments, options);
}

} // namespace

class tst_Cli : public QObject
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
    void lenient_data();
    void lenient();
    void lenientUnderStrict_data();
    void lenientUnderStrict();
    void doubleDashEndsTheOptions();
    void decodeNamesTheBrokenWeaponLine();
    void checkLineFormat();
    void checkShippedData();
    void shippedDataGivesTheWorkedExample();
    void executableFolderWithoutDir();
    void userFolderSeededFromInstalledExample();

private:
    QStringList inExample(const QStringList &arguments) const
    {
        return QStringList{u"--dir"_s, m_example} + arguments;
    }

    // The example's broken sets 2, 3 and 4 hold six problems: any other answer warns of them.
    static void verifyOnlyTheWarning(const QByteArray &err)
    {
        QVERIFY2(err.startsWith("warning: ") && err.contains("has 6 other problem(s); wse-cli check lists them.")
                     && err.count('\n') == 1,
                 err.constData());
    }
    QString folderWith(const QString &name, const QByteArray &data) const
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        writeFile(QDir(folder).filePath(u"dataWSE.ini"_s), data);
        return folder;
    }

    QTemporaryDir m_dir;
    QString m_example;
    QString m_empty;
    QString m_noSets;
    QString m_brokenWeapon;
    QString m_tooManyWeapons;
    QString m_lenient;
};

void tst_Cli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFileInfo(QStringLiteral(WSE_CLI)).isExecutable());
    m_example = m_dir.filePath(u"example"_s);
    m_empty = m_dir.filePath(u"empty"_s);
    QVERIFY(QDir().mkpath(m_example));
    QVERIFY(QDir().mkpath(m_empty));
    QFile file(QDir(m_example).filePath(u"dataWSE.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(exampleData), exampleData.size());
    m_noSets = folderWith(u"no sets"_s, "[WeaponSets]\r\n[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n");
    QByteArray tooMany = "[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\n[Weapons]\r\n";
    for (int k = 0; k <= 32767; ++k)
        tooMany += QByteArray::number(k) + "=W,00,00,00,00,0\r\n";
    m_tooManyWeapons = folderWith(u"too many weapons"_s, tooMany);
    m_lenient = folderWith(u"lenient"_s, lenientData);
    writeFile(QDir(m_lenient).filePath(u"savedWS.ini"_s), "[Saved]\r\n0=Bare,0,3,2,0,0,0,0,0,0\r\n");
    m_brokenWeapon = folderWith(u"broken weapon"_s,
                                "[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\n"
                                "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Knife,01,zz,10,00,1\r\n");
}

void tst_Cli::code_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addRow("worked example") << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}
                                    << workedExample;
    QTest::addRow("worked example, three parts")
        << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--three-part"_s}
        << workedExampleThreeParts;
    QTest::addRow("option before the command")
        << QStringList{u"--three-part"_s, u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}
        << workedExampleThreeParts;
    QTest::addRow("name at the limit, blanks in the weapons")
        << QStringList{u"code"_s, u"1"_s, u"2, 2, 3, 0, 0, 0, 0, 0"_s, u"Sixsix"_s}
        << QByteArray("\"Sixsix\"\n81223470 5369\n81223472 7873\n81223474 6978\n81223476 0000\n"
                      "81223478 0000\n8122347A 0000\n8122347C 0000\n");
    QTest::addRow("weapon -1 is a list without a selection")
        << QStringList{u"code"_s, u"0"_s, u"-1,2,0,0,0,0,0,0"_s, u"X"_s}
        << QByteArray("\"X\"\n80012340 0000\n80012344 0000\n81012345 3F80\n8001234C 0000\n80012350 0000\n"
                      "81223450 5800\n81223452 0000\n81223454 0000\n81223456 0000\n81223458 0000\n"
                      "8122345A 0000\n8122345C 0000\n");
    QTest::addRow("plain format is the default")
        << QStringList{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, u"plain"_s}
        << workedExample;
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
    verifyOnlyTheWarning(run.err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::standards_data()
{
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
    QTest::addRow("Create Code error") << inExample({u"code"_s, u"2"_s, u"0,0,0,0,0,0,0,0"_s, u"X"_s}) << 1
                                       << QByteArray("Create Code stopped: the table address of set 2");
    QTest::addRow("Standards error")
        << inExample({u"standards"_s, u"3"_s}) << 1
        << QByteArray("Standards stopped: the standard weapon of slot 2 of set 3 in dataWSE.ini names no weapon");
    QTest::addRow("sets of an empty section")
        << QStringList{u"--dir"_s, m_noSets, u"sets"_s} << 1 << QByteArray("section [WeaponSets]");
    QTest::addRow("weapons past the limit") << QStringList{u"--dir"_s, m_tooManyWeapons, u"weapons"_s} << 1
                                            << QByteArray("more than 32767 values in section \"Weapons\"");
    QTest::addRow("broken weapon, code under --strict")
        << QStringList{u"--dir"_s, m_brokenWeapon, u"--strict"_s, u"code"_s, u"0"_s, u"0,1,0,0,0,0,0,0"_s, u"X"_s}
        << 1 << QByteArray(":5: byte at offset 4 (parameter 3) of weapon 1");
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
    QTest::addRow("name with placeholders over the limit")
        << inExample({u"code"_s, u"1"_s, u"2,2,3,0,0,0,0,0"_s, u"%2%1abc"_s}) << 2
        << QByteArray("\"%2%1abc\" has 7 characters; set 1 takes at most 6.");
    QTest::addRow("a line break in the name") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"A\nB"_s}) << 2
                                              << QByteArray("\"A\\x0aB\" holds a line break (U+000A)");
    QTest::addRow("an escape in the name") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"A\x1b[2J"_s}) << 2
                                           << QByteArray("holds a control character (U+001B)");
    QTest::addRow("unknown set") << inExample({u"code"_s, u"5"_s, u"0,0,0,0,0,0,0,0"_s, u"X"_s}) << 2
                                 << QByteArray("weapon set \"5\"");
    QTest::addRow("negative set") << inExample({u"standards"_s, u"--"_s, u"-1"_s}) << 2
                                  << QByteArray("weapon set \"-1\"");
    QTest::addRow("set not a number") << inExample({u"standards"_s, u"A"_s}) << 2 << QByteArray("weapon set \"A\"");
    QTest::addRow("unknown weapon") << inExample({u"code"_s, u"0"_s, u"1,3,1,0,0,4,0,0"_s, u"X"_s}) << 2
                                    << QByteArray("weapon \"4\"");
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
    const ProgramRun run = runCli(arguments);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(mentions), run.err.constData());
    QCOMPARE(run.exitCode, exitCode);
}

// What the editor answers from lines check finds fault with, wse-cli answers too: each problem
// of those lines a warning on stderr, the others one warning, exit 0.
void tst_Cli::lenient_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArrayList>("warnings"); // LINE: message
    QTest::addRow("code: 1.0 and 2.0 are read as 1 and 2")
        << QStringList{u"code"_s, u"0"_s, u"2,2,0,0,0,0,0,0"_s, u"X"_s} << QByteArray()
        << QByteArray("\"X\"\n80012340 0002\n80012344 0000\n8001234C 0020\n80012350 0000\n80012354 0002\n"
                      "81223450 5800\n81223452 0000\n81223454 0000\n")
        << QByteArrayList{};
    const QByteArray bareSlot = "80012340 0000\n80012344 0000\n81012345 3F80\n8001234C 0000\n80012350 0000\n";
    const QByteArray bare = "8: weapon 3 has no bytes and no flag number (1 of 6 parameters)";
    QTest::addRow("code: a weapon line without parameters")
        << QStringList{u"code"_s, u"0"_s, u"3,2,0,0,0,0,0,0"_s, u"X"_s} << QByteArray()
        << "\"X\"\n" + bareSlot + "81223450 5800\n81223452 0000\n81223454 0000\n"
        << QByteArrayList{bare};
    QTest::addRow("standards: a set line without standard weapons")
        << QStringList{u"standards"_s, u"1"_s} << QByteArray() << QByteArray("0,0,0,0,0,0,0,0\n")
        << QByteArrayList{"3: set 1 has no standard weapons (4 of 12 parameters)"};
    QTest::addRow("saved load: a weapon line without parameters")
        << QStringList{u"saved"_s, u"load"_s, u"0"_s} << QByteArray()
        << "\"Bare\"\n" + bareSlot + "81223450 4261\n81223452 7265\n81223454 0000\n"
        << QByteArrayList{bare};
    QTest::addRow("decode: a weapon line without its flag number")
        << QStringList{u"decode"_s}
        << QByteArray("\"Y\"\n80012340 0004\n80012344 0000\n81012345 3F80\n8001234C 0040\n80012350 0000\n"
                      "81223450 5900\n81223452 0000\n81223454 0000\n")
        << QByteArray("set 0\nweapons 4,2,0,0,0,0,0,0\nname Y\n")
        << QByteArrayList{"9: weapon 4 has no flag number (5 of 6 parameters)"};
}

namespace {

QByteArray lenientWarnings(const QString &folder, const QByteArrayList &warnings)
{
    const QByteArray file = QDir::toNativeSeparators(QDir(folder).filePath(u"dataWSE.ini"_s)).toUtf8();
    QByteArray err;
    for (const QByteArray &warning : warnings)
        err += "warning: " + file + ':' + warning + '\n';
    return err + "warning: \"" + file + "\" has " + QByteArray::number(lenientProblems - warnings.size())
           + " other problem(s); wse-cli check lists them.\n";
}

} // namespace

void tst_Cli::lenient()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, warnings);
    ProgramRun::Options options;
    options.input = input;
    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, m_lenient} + arguments,
                                      options);
    QCOMPARE(run.err, lenientWarnings(m_lenient, warnings));
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::lenientUnderStrict_data()
{
    lenient_data();
}

// --strict refuses an answer with warnings, and only such an answer: a note is no warning.
void tst_Cli::lenientUnderStrict()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, warnings);
    ProgramRun::Options options;
    options.input = input;
    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI),
                                      QStringList{u"--strict"_s, u"--dir"_s, m_lenient} + arguments, options);
    QByteArray err = lenientWarnings(m_lenient, warnings);
    if (!warnings.isEmpty())
        err += "The answer comes from the lines warned of above, which --strict refuses.\n";
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, warnings.isEmpty() ? out : QByteArray());
    QCOMPARE(run.exitCode, warnings.isEmpty() ? 0 : 1);
}

// A slot that matches no weapon because a weapon's own line is broken: the problem, and that
// line warned of as check gives it.
void tst_Cli::decodeNamesTheBrokenWeaponLine()
{
    const QStringList dir{u"--dir"_s, m_brokenWeapon};
    const ProgramRun code = runCli(dir + QStringList{u"code"_s, u"0"_s, u"1,0,0,0,0,0,0,0"_s, u"X"_s});
    QCOMPARE(code.exitCode, 0);
    ProgramRun::Options options;
    options.input = code.out;
    const ProgramRun decode = runProgram(QStringLiteral(WSE_CLI), dir + QStringList{u"decode"_s}, options);
    const QByteArray file = QDir::toNativeSeparators(QDir(m_brokenWeapon).filePath(u"dataWSE.ini"_s)).toUtf8();
    QVERIFY2(decode.err.contains("match no weapon"), decode.err.constData());
    QVERIFY2(decode.err.contains("warning: " + file + ":5: "), decode.err.constData());
    QCOMPARE(decode.out, QByteArray());
    QCOMPARE(decode.exitCode, 1);
}

// A name that begins with "-" follows "--", in code and in saved save; without it, it is an option.
void tst_Cli::doubleDashEndsTheOptions()
{
    const QString folder = folderWith(u"double dash"_s, exampleData);
    const QStringList dir{u"--dir"_s, folder};
    const ProgramRun code = runCli(dir + QStringList{u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"--"_s, u"-Name"_s});
    QCOMPARE(code.out, QByteArray("\"-Name\"\n81223450 2D4E\n81223452 616D\n81223454 6500\n81223456 0000\n"
                                  "81223458 0000\n8122345A 0000\n8122345C 0000\n"));
    QCOMPARE(code.exitCode, 0);
    const QStringList save{u"saved"_s, u"save"_s, u"-Neg"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s};
    QCOMPARE(runCli(dir + save).exitCode, 2);
    const ProgramRun saved = runCli(dir + QStringList{u"saved"_s, u"save"_s, u"--"_s} + save.mid(2));
    QCOMPARE(saved.out, QByteArray("\"-Neg\" saved!\n"));
    QCOMPARE(saved.exitCode, 0);
    QCOMPARE(runCli(dir + QStringList{u"saved"_s, u"list"_s}).out, QByteArray("0\t-Neg\n"));
}

// One line per problem, FILE:LINE: message, on stdout; the path is printed as given.
void tst_Cli::checkLineFormat()
{
    const QString folder = m_dir.filePath(u"odd %1 name"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"dataWSE.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\nno equals sign here\r\n"
               "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n");
    file.close();
    const ProgramRun run = runCli({u"check"_s, path});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QVERIFY(!lines.isEmpty());
    for (const QByteArray &line : lines)
        QVERIFY2(line.startsWith(path.toUtf8() + ':'), line.constData());
    QVERIFY2(run.out.contains(path.toUtf8() + ":3: "), run.out.constData());
}

void tst_Cli::checkShippedData()
{
    const QString shipped = QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini");
    if (!QFileInfo::exists(shipped))
        QSKIP("data/dataWSE.ini is not there yet");
    const ProgramRun run = runCli({u"check"_s, shipped});
    // No problem: each set has only its note on the 16-bit lines at odd addresses.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    for (const QByteArray &line : lines)
        QVERIFY2(line.contains(": note: 16-bit lines of set "), line.constData());
    QCOMPARE(lines.size(), 6);
    QCOMPARE(run.exitCode, 0);
}

void tst_Cli::shippedDataGivesTheWorkedExample()
{
    const QString data = QStringLiteral(WSE_SOURCE_DIR "/data");
    if (!QFileInfo::exists(data + u"/dataWSE.ini"_s))
        QSKIP("data/dataWSE.ini is not there yet");
    const QStringList demo{u"--dir"_s, data, u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s};
    QCOMPARE(runCli(demo).out, workedExample);
    QCOMPARE(runCli(demo + QStringList{u"--three-part"_s}).out, workedExampleThreeParts);
}

// Without --dir the programs work beside the executable, where the build puts the example data.
void tst_Cli::executableFolderWithoutDir()
{
    const QString data = QStringLiteral(WSE_SOURCE_DIR "/data");
    if (!QFileInfo::exists(data + u"/dataWSE.ini"_s))
        QSKIP("data/dataWSE.ini is not there yet");
    const ProgramRun own = runCli({u"sets"_s});
    QCOMPARE(own.exitCode, 0);
    QCOMPARE(own.out, runCli({u"--dir"_s, data, u"sets"_s}).out);
    QVERIFY(!own.out.isEmpty());
}

// An installed program without data beside it works in the user's data folder, which it
// seeds once from the installed example (under share/ by default).
void tst_Cli::userFolderSeededFromInstalledExample()
{
    if (QDir::isAbsolutePath(QStringLiteral(WSE_DATA_FROM_BINDIR)))
        QSKIP("the build installs the example data at an absolute path");
    const QString prefix = m_dir.filePath(u"prefix"_s);
    const QString program = prefix + u"/bin/wse-cli"_s;
    const QString installedData = QDir::cleanPath(prefix + u"/bin/"_s + QStringLiteral(WSE_DATA_FROM_BINDIR));
    QVERIFY(QDir().mkpath(prefix + u"/bin"_s));
    QVERIFY(QFile::copy(QStringLiteral(WSE_CLI), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString dataHome = m_dir.filePath(u"xdg"_s);
    environment.insert(u"XDG_DATA_HOME"_s, dataHome);
    const QString userFolder = dataHome + u"/brannox-wse"_s;

    const ProgramRun bare = runCli({u"sets"_s}, program, environment);
    QCOMPARE(bare.exitCode, 1);
    QVERIFY2(bare.err.contains(QDir::toNativeSeparators(userFolder).toUtf8()), bare.err.constData());

    QVERIFY(QDir().mkpath(installedData));
    QFile example(installedData + u"/dataWSE.ini"_s);
    QVERIFY(example.open(QIODevice::WriteOnly));
    example.write(exampleData);
    example.close();
    const ProgramRun seeded = runCli({u"sets"_s}, program, environment);
    QCOMPARE(seeded.exitCode, 0);
    QVERIFY(seeded.out.startsWith("0\tExample Set A\n"));
    QVERIFY(QFileInfo::exists(userFolder + u"/dataWSE.ini"_s));
}

QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
