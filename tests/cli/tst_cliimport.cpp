// wse-cli decode and saved import run as a program: codes read back from any format, a
// file of many codes saved in one change, and the messages about them.
#include "folder.h"

#include <QFile>
#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

CodeReader::Code code(const QString &name, qint16 set, const std::array<qint16, 8> &weapons = {})
{
    CodeReader::Code c;
    c.name = name;
    c.set = set;
    c.weapons = weapons;
    return c;
}

// The line each code starts on in the file Folder::import writes.
int lineOf(const QList<CodeReader::Code> &codes, qsizetype index)
{
    return 1 + int(Folder().codeText(codes.first(index)).count(u"\r\n"_s));
}

// Numbers run from 0 without a gap, since a gap is itself a reason to refuse new sets. With the
// 32766 sets importMessages_data asks for, a first new set makes 32767, the most the store can
// keep, and a second would make 32768.
QByteArray manySets(int count)
{
    QByteArray saved = "[Saved]";
    for (int k = 0; k < count; ++k)
        saved += "\r\n" + QByteArray::number(k) + "=Set " + QByteArray::number(k) + ",0,0,0,0,0,0,0,0,0";
    return saved;
}

// Adds no --dir of its own, so the caller has to pass the folder among the arguments.
ProgramRun withInput(const QStringList &arguments, const QByteArray &input)
{
    ProgramRun::Options options;
    options.input = input;
    return runProgram(QStringLiteral(WSE_CLI), arguments, options);
}

// What decode prints for the choices 0, 1,3,1,0,0,2,0,0 and Demo. The tests that compare with it
// must make their code from those same choices.
const QByteArray demoDecoded = "set 0\nweapons 1,3,1,0,0,2,0,0\nname Demo\n";

} // namespace

// Each test works in a Folder of its own, so none depends on what another has saved or on the
// order they run in.
class tst_CliImport : public QObject
{
    Q_OBJECT
private slots:
    void decodeEveryForm_data();
    void decodeEveryForm();
    void decodeNamesTheBrokenLine();
    void importSavesEveryCodeOrNone();
    void importMessages_data();
    void importMessages();
    void importOfManyCodesIsAsManySaves();
};

void tst_CliImport::decodeEveryForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("threeParts");
    // Four formats, each in one part and in three, give eight rows.
    for (const char *format : {"plain", "retroarch", "project64", "mupen64plus"}) {
        QTest::addRow("%s, one part", format) << QString::fromLatin1(format) << false;
        QTest::addRow("%s, three parts", format) << QString::fromLatin1(format) << true;
    }
}

// What `code` prints in any format reads back, from standard input, as the choices that made it.
void tst_CliImport::decodeEveryForm()
{
    QFETCH(QString, format);
    QFETCH(bool, threeParts);
    Folder f;
    QStringList code{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, format};
    if (threeParts)
        code.append(u"--three-part"_s);
    const ProgramRun made = f.cli(code);
    QCOMPARE(made.exitCode, 0);
    // decode is not told the format or the number of parts; it has to recognise both from the text
    // alone.
    const ProgramRun read = withInput({u"--dir"_s, f.dir.path(), u"decode"_s}, made.out);
    QCOMPARE(read.err, QByteArray());
    QCOMPARE(read.out, demoDecoded);
    QCOMPARE(read.exitCode, 0);
}

// Two codes, the second cut short: the first is printed, the second is named by its line.
void tst_CliImport::decodeNamesTheBrokenLine()
{
    Folder f;
    const QByteArray demo = f.cli({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}).out;
    const QByteArray other = f.cli({u"code"_s, u"1"_s, u"2,2,3,1,0,0,0,0"_s, u"Two"_s}).out;
    QByteArrayList otherLines = other.split('\n');
    // Keeps the first three lines of the second code and puts back the line break that join leaves
    // off at the end. The first code stays whole, so decode has something to print before it
    // fails.
    const QByteArray text = demo + otherLines.mid(0, 3).join('\n') + '\n';
    f.write(u"codes.txt"_s, text);
    const ProgramRun run = f.cli({u"decode"_s, f.dir.filePath(u"codes.txt"_s)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, demoDecoded);
    const int lastLine = int(demo.count('\n')) + 3;
    QVERIFY2(run.err.contains("line " + QByteArray::number(lastLine) + ": the code ends here"), run.err.constData());

    // Two files are wrong usage and give exit 2, unlike the unreadable code above, which gives
    // exit 1.
    QCOMPARE(f.cli({u"decode"_s, u"a"_s, u"b"_s}).exitCode, 2);
}

// Every code is saved as Save saves it, in one change; a file with a broken code saves nothing.
void tst_CliImport::importSavesEveryCodeOrNone()
{
    Folder f;
    const QByteArray two = f.cli({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, u"retroarch"_s})
                               .out;
    f.write(u"one.cht"_s, two);
    ProgramRun run = f.cli({u"saved"_s, u"import"_s, f.dir.filePath(u"one.cht"_s)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Demo\" saved!\n"));
    // A stored line is its number, then the name, the weapon set and the eight weapons. The last
    // line has no line break after it.
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Demo,0,1,3,1,0,0,2,0,0"));
    // The name is in the store by now, so the same file updates that set instead of adding a
    // second one.
    run = f.cli({u"saved"_s, u"import"_s, f.dir.filePath(u"one.cht"_s)});
    QCOMPARE(run.out, QByteArray("\"Demo\" updated!\n"));

    Folder broken;
    broken.write(u"codes.txt"_s, "\"X\"\r\n80012358 0007\r\n");
    run = broken.cli({u"saved"_s, u"import"_s, broken.dir.filePath(u"codes.txt"_s)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("line 2") && run.err.contains("Nothing was saved."), run.err.constData());
    // The folder had no savedWS.ini before, and a refused import must not leave even an empty one
    // behind.
    QVERIFY(!QFile::exists(broken.dir.filePath(u"savedWS.ini"_s)));
}

void tst_CliImport::importMessages_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QList<CodeReader::Code>>("codes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("told");
    QTest::addColumn<QByteArray>("notTold");

    // Demo comes first and third with Other between them, so the note must give the starting lines
    // of codes 0 and 2. Other occurs once and must not be called replaced.
    const QList<CodeReader::Code> twice{code(u"Demo"_s, 0), code(u"Other"_s, 1), code(u"Demo"_s, 1, {3, 3})};
    QTest::addRow("a name twice: the later code wins")
        << twoSets << twice << 0
        << u"line %1: \"Demo\" is replaced by the code of the same name on line %2."_s.arg(lineOf(twice, 0))
               .arg(lineOf(twice, 2))
               .toUtf8()
        << QByteArray("\"Other\" is replaced");
    // A name like this would be filled in by chained QString::arg calls, in the program as well as
    // here. The expected text is therefore joined with + and not with arg. In the row's title, %%
    // is how addRow's printf format writes one percent sign.
    const QList<CodeReader::Code> percent{code(u"%3%1"_s, 0), code(u"%3%1"_s, 1)};
    QTest::addRow("a name that holds %%3") << twoSets << percent << 0
                                           << "line 1: \"%3%1\" is replaced by the code of the same name on line "
                                                  + QByteArray::number(lineOf(percent, 1)) + "."
                                           << QByteArray();
    // A is in the store and could be updated, but New 1 needs a new number and the store lacks
    // number 1. The refusal names New 1 alone, and A's update is dropped with it.
    QTest::addRow("a store with a gap: one refusal for all")
        << QByteArray("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0")
        << QList<CodeReader::Code>{code(u"A"_s, 1), code(u"New 1"_s, 0), code(u"New 2"_s, 0)} << 1
        << QByteArray("\"New 1\" cannot be saved into") << QByteArray("New 2");
    // The first new set fits; the second would pass the limit, and nothing is saved.
    QTest::addRow("a store the import would fill")
        << manySets(32766) << QList<CodeReader::Code>{code(u"New 1"_s, 0), code(u"New 2"_s, 0)} << 1
        << QByteArray("savedWS.ini\" holds 32766 saved sets, and with the new set this change saves before it, it "
                      "would hold 32767, the most it can keep.")
        << QByteArray("already holds");
}

void tst_CliImport::importMessages()
{
    QFETCH(QByteArray, saved);
    QFETCH(QList<CodeReader::Code>, codes);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, told);
    QFETCH(QByteArray, notTold);
    Folder f;
    f.write(u"savedWS.ini"_s, saved);
    const ProgramRun run = f.import(codes);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(told), run.err.constData());
    // The empty case is let through first, because contains() finds an empty text in any message.
    QVERIFY2(notTold.isEmpty() || !run.err.contains(notTold), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1); // one line for the one thing to tell
    if (exitCode != 0)
        QCOMPARE(f.saved(), saved);
}

// Many codes, names repeated and names already stored among them: the file and the notes are
// those that as many Saves give, one after another.
void tst_CliImport::importOfManyCodesIsAsManySaves()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    QList<CodeReader::Code> codes;
    for (int i = 0; i < 1500; ++i) {
        std::array<qint16, 8> weapons{};
        // Takes i apart into base-4 digits, lowest first, so weapons stay within 0 to 3 and differ
        // from code to code: i = 6 gives 2,1,0,0,0,0,0,0. The highest i, 1499, needs six digits,
        // which leaves the last two weapons 0.
        for (size_t j = 0; j < weapons.size(); ++j)
            weapons[j] = qint16((i >> (2 * j)) & 3);
        // Beta, already stored, comes back 16 times, at i = 0, 97 and so on up to 1455. Other
        // names repeat after 1000: N1 is made at i = 1 and again at i = 1001, with other weapons.
        codes.append(code(i % 97 == 0 ? u"Beta"_s : u"N%1"_s.arg(i % 1000), qint16(i % 2), weapons));
    }
    QStringList lines{u"0=Alpha,0,1,2,0,0,0,0,0,0"_s, u"1=Beta,1,3,0,0,0,0,0,0,0"_s};
    // Starts as a copy of twoSets. lines models the file and positions finds a name's line in it,
    // so the two have to change together in the loop below.
    QHash<QString, qsizetype> positions{{u"Alpha"_s, 0}, {u"Beta"_s, 1}};
    QByteArray notes;
    for (const CodeReader::Code &c : std::as_const(codes)) {
        QStringList parameters{c.name, QString::number(c.set)};
        for (const qint16 w : c.weapons)
            parameters.append(QString::number(w));
        // An unknown name gets lines.size(), the number the next new set would take. The
        // comparison below relies on this to tell a new set from an update, so the note is made
        // before lines grows.
        const qsizetype at = positions.value(c.name, lines.size());
        const QString line = u"%1=%2"_s.arg(at).arg(parameters.join(u','));
        notes += (at < lines.size() ? u"\"%1\" updated!\n"_s : u"\"%1\" saved!\n"_s).arg(c.name).toUtf8();
        if (at < lines.size()) {
            lines[at] = line;
        } else {
            lines.append(line);
            positions.insert(c.name, at);
        }
    }

    const ProgramRun run = f.import(codes);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, notes);
    QCOMPARE(f.saved(), (u"[Saved]\r\n"_s + lines.join(u"\r\n"_s)).toUtf8());
    // A code is replaced when a later one has its name, so the count is the codes less the
    // distinct names. lines ends with 997 entries: Alpha, Beta and 995 N names. That makes 1500 -
    // 995 - 1 = 504, the last 1 being Beta, which is stored already but is also imported.
    QCOMPARE(run.err.count(" is replaced by the code of the same name"), 1500 - (lines.size() - 2) - 1);
}

QTEST_GUILESS_MAIN(tst_CliImport)
#include "tst_cliimport.moc"
