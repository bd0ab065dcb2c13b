// wse-cli on data check finds fault with: the answers it still gives and their warnings,
// check's own lines, the shipped data, and the data folder found without --dir.
#include "clisuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs initTestCase once before the other slots, so a test can count on the folders made
// there. A slot ending in _data is no test itself: it fills the rows for the slot of the same name
// without that ending. m_lenient, m_brokenWeapon and m_dir come from CliSuite.
class tst_CliData : public CliSuite
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lenient_data();
    void lenient();
    void lenientUnderStrict_data();
    void lenientUnderStrict();
    void decodeNamesTheBrokenWeaponLine();
    void checkLineFormat();
    void checkShippedData();
    void shippedDataGivesTheWorkedExample();
    void executableFolderWithoutDir();
    void userFolderSeededFromInstalledExample();
};

void tst_CliData::initTestCase()
{
    makeFolders();
}

// What the editor answers from lines check finds fault with, wse-cli answers too: each problem
// of those lines a warning on stderr, the others one warning, exit 0.
void tst_CliData::lenient_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    // Holds just the warnings a row expects by line number, without the "warning: " and the path
    // that lenientWarnings puts before them. An empty list means that the summary line alone tells
    // of the problems.
    QTest::addColumn<QByteArrayList>("warnings"); // LINE: message
    QTest::addRow("code: 1.0 and 2.0 are read as 1 and 2")
        << QStringList{u"code"_s, u"0"_s, u"2,2,0,0,0,0,0,0"_s, u"X"_s} << QByteArray()
        << QByteArray("\"X\"\n80012340 0002\n80012344 0000\n8001234C 0020\n80012350 0000\n80012354 0002\n"
                      "81223450 5800\n81223452 0000\n81223454 0000\n")
        << QByteArrayList{};
    // Shared by the `code` and `saved load` rows, whose results differ in the name alone. The name
    // stands at the end as ASCII, two characters to a line: X is 0x58, so 5800, while Bare is 42
    // 61 72 65, so 4261 and 7265.
    const QByteArray bareSlot = "80012340 0000\n80012344 0000\n81012345 3F80\n8001234C 0000\n80012350 0000\n";
    const QByteArray bare = "8: weapon 3 has no bytes and no flag number (1 of 6 parameters)";
    QTest::addRow("code: a weapon line without parameters")
        << QStringList{u"code"_s, u"0"_s, u"3,2,0,0,0,0,0,0"_s, u"X"_s} << QByteArray()
        << "\"X\"\n" + bareSlot + "81223450 5800\n81223452 0000\n81223454 0000\n"
        << QByteArrayList{bare};
    // A full set line has four leading parameters and eight standard weapons. Here the first four
    // are present, and the missing eight are answered as zeros.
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

// Builds the whole expected stderr, so comparing with it also catches a missing, extra or
// reordered warning: the named ones come in list order, the summary last.
QByteArray lenientWarnings(const QString &folder, const QByteArrayList &warnings)
{
    const QByteArray file = QDir::toNativeSeparators(QDir(folder).filePath(u"dataWSE.ini"_s)).toUtf8();
    QByteArray err;
    for (const QByteArray &warning : warnings)
        err += "warning: " + file + ':' + warning + '\n';
    // Named warnings are taken off the total so that no problem is told twice: one named warning
    // leaves lenientProblems - 1 for the summary. The constant has to match the problems in
    // m_lenient's dataWSE.ini, or both lenient tests fail.
    return err + "warning: \"" + file + "\" has " + QByteArray::number(lenientProblems - warnings.size())
           + " other problem(s); wse-cli check lists them.\n";
}

} // namespace

void tst_CliData::lenient()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, warnings);
    ProgramRun::Options options;
    options.input = input;
    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, m_lenient} + arguments,
                                      options);
    // QCOMPARE leaves the test at the first mismatch. With stderr compared first, a failed run
    // shows its messages and not just a wrong exit code.
    QCOMPARE(run.err, lenientWarnings(m_lenient, warnings));
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void tst_CliData::lenientUnderStrict_data()
{
    // A row added to lenient_data is run under --strict as well and must hold there too.
    lenient_data();
}

// --strict refuses an answer with warnings, and only such an answer: a note is no warning.
void tst_CliData::lenientUnderStrict()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, warnings);
    ProgramRun::Options options;
    options.input = input;
    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI),
                                      QStringList{u"--strict"_s, u"--dir"_s, m_lenient} + arguments, options);
    // The warnings are the same as without --strict. A row that names one gets the extra line, no
    // output and exit 1; the "1.0 and 2.0" row names none and keeps its output and exit 0,
    // although its summary line also starts with "warning:".
    QByteArray err = lenientWarnings(m_lenient, warnings);
    if (!warnings.isEmpty())
        err += "The answer comes from the lines warned of above, which --strict refuses.\n";
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, warnings.isEmpty() ? out : QByteArray());
    QCOMPARE(run.exitCode, warnings.isEmpty() ? 0 : 1);
}

// A slot that matches no weapon because a weapon's own line is broken: the problem, and that
// line warned of as check gives it.
void tst_CliData::decodeNamesTheBrokenWeaponLine()
{
    const QStringList dir{u"--dir"_s, m_brokenWeapon};
    // This run has to succeed, because its output is the code that decode reads below.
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

// One line per problem, FILE:LINE: message, on stdout; the path is printed as given.
void tst_CliData::checkLineFormat()
{
    // QString::arg would take a %1 inside an already inserted path for a placeholder, and the next
    // argument would land in the middle of the path.
    const QString folder = m_dir.filePath(u"odd %1 name"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"dataWSE.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Section headers count as lines: [WeaponSets] is 1, the set is 2 and the line without an
    // equals sign is 3, which the last check looks for.
    file.write("[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\nno equals sign here\r\n"
               "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n");
    // Closing writes out the buffer; the program started next could otherwise find the file empty.
    file.close();
    const ProgramRun run = runCli({u"check"_s, path});
    QCOMPARE(run.exitCode, 1);
    // trimmed() drops the final line break, which would otherwise give an empty last element.
    // Empty output splits into one empty element, and that fails the prefix check below.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QVERIFY(!lines.isEmpty());
    for (const QByteArray &line : lines)
        QVERIFY2(line.startsWith(path.toUtf8() + ':'), line.constData());
    QVERIFY2(run.out.contains(path.toUtf8() + ":3: "), run.out.constData());
}

void tst_CliData::checkShippedData()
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

void tst_CliData::shippedDataGivesTheWorkedExample()
{
    const QString data = QStringLiteral(WSE_SOURCE_DIR "/data");
    if (!QFileInfo::exists(data + u"/dataWSE.ini"_s))
        QSKIP("data/dataWSE.ini is not there yet");
    const QStringList demo{u"--dir"_s, data, u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s};
    QCOMPARE(runCli(demo).out, workedExample);
    QCOMPARE(runCli(demo + QStringList{u"--three-part"_s}).out, workedExampleThreeParts);
}

// Without --dir the programs work beside the executable, where the build puts the example data.
void tst_CliData::executableFolderWithoutDir()
{
    const QString data = QStringLiteral(WSE_SOURCE_DIR "/data");
    if (!QFileInfo::exists(data + u"/dataWSE.ini"_s))
        QSKIP("data/dataWSE.ini is not there yet");
    const ProgramRun own = runCli({u"sets"_s});
    QCOMPARE(own.exitCode, 0);
    // Equal outputs could both be empty, so the next check asks for some output as well.
    QCOMPARE(own.out, runCli({u"--dir"_s, data, u"sets"_s}).out);
    QVERIFY(!own.out.isEmpty());
}

// An installed program without data beside it works in the user's data folder, which it
// seeds once from the installed example (under share/ by default).
void tst_CliData::userFolderSeededFromInstalledExample()
{
    // An absolute path would lead out of the temporary prefix, and the test would write its
    // example there.
    if (QDir::isAbsolutePath(QStringLiteral(WSE_DATA_FROM_BINDIR)))
        QSKIP("the build installs the example data at an absolute path");
    const QString prefix = m_dir.filePath(u"prefix"_s);
    const QString program = prefix + u"/bin/wse-cli"_s;
    // cleanPath folds the ".." away: ../share/x seen from prefix/bin becomes prefix/share/x.
    const QString installedData = QDir::cleanPath(prefix + u"/bin/"_s + QStringLiteral(WSE_DATA_FROM_BINDIR));
    QVERIFY(QDir().mkpath(prefix + u"/bin"_s));
    QVERIFY(QFile::copy(QStringLiteral(WSE_CLI), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString dataHome = m_dir.filePath(u"xdg"_s);
    // Keeps the run away from the real data folder of whoever runs the tests, which could
    // otherwise answer the first run or be seeded by the second.
    environment.insert(u"XDG_DATA_HOME"_s, dataHome);
    const QString userFolder = dataHome + u"/brannox-wse"_s;

    // Has to come before the example is installed: with nothing to seed from, the program fails
    // and names the user's folder. The second run then shows that the installed example made the
    // difference.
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

QTEST_GUILESS_MAIN(tst_CliData)
#include "tst_clidata.moc"
