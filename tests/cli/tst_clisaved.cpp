// wse-cli saved run as a program on fixture folders: the file it leaves, what it prints,
// its messages and its exit codes.
#include "app/gamedata.h"
#include "codefile.h"
#include "ini/clsini.h"
#include "programrun.h"
#include "testfiles.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QByteArray twoSets = "[Saved]\r\n"
                           "0=Alpha,0,1,2,0,0,0,0,0,0\r\n"
                           "1=Beta,1,3,0,0,0,0,0,0,0";

class Folder
{
public:
    explicit Folder(const QByteArray &data = exampleGameData()) { write(u"dataWSE.ini"_s, data); }

    void write(const QString &name, const QByteArray &bytes) const { writeFile(dir.filePath(name), bytes); }

    QByteArray saved() const { return fileBytes(dir.filePath(u"savedWS.ini"_s)); }

    ProgramRun cli(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, dir.path()} + arguments);
    }

    // The codes of this folder's game data, as one file.
    QString codeText(const QList<CodeReader::Code> &codes) const
    {
        clsINI data;
        data.ReadFile(dir.filePath(u"dataWSE.ini"_s));
        return plainCodes(GameData::rowsOf(data), codes);
    }

    ProgramRun import(const QList<CodeReader::Code> &codes) const
    {
        write(u"codes.txt"_s, codeText(codes).toUtf8());
        return cli({u"saved"_s, u"import"_s, dir.filePath(u"codes.txt"_s)});
    }

    QTemporaryDir dir;
};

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

QByteArray manySets(int count)
{
    QByteArray saved = "[Saved]";
    for (int k = 0; k < count; ++k)
        saved += "\r\n" + QByteArray::number(k) + "=Set " + QByteArray::number(k) + ",0,0,0,0,0,0,0,0,0";
    return saved;
}

} // namespace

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
    void decodeEveryForm_data();
    void decodeEveryForm();
    void decodeNamesTheBrokenLine();
    void importSavesEveryCodeOrNone();
    void importMessages_data();
    void importMessages();
    void importOfManyCodesIsAsManySaves();
};

// The shipped example data, an otherwise empty folder, the commands a new user types.
void tst_CliSaved::saveListLoadDeleteOnTheExample()
{
    Folder f;
    QFile::remove(f.dir.filePath(u"dataWSE.ini"_s));
    QVERIFY(QFile::copy(QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini"), f.dir.filePath(u"dataWSE.ini"_s)));

    ProgramRun run = f.cli({u"saved"_s, u"save"_s, u"Alpha"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Alpha\" saved!\n"));
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Alpha,0,1,2,0,0,0,0,0,0"));

    run = f.cli({u"saved"_s, u"list"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("0\tAlpha\n"));

    const ProgramRun code = f.cli({u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"Alpha"_s});
    QCOMPARE(code.exitCode, 0);
    run = f.cli({u"saved"_s, u"load"_s, u"0"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.out.isEmpty());
    QCOMPARE(run.out, code.out);
    const ProgramRun threeParts = f.cli({u"--three-part"_s, u"saved"_s, u"load"_s, u"0"_s});
    QCOMPARE(threeParts.out, f.cli({u"--three-part"_s, u"code"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s, u"Alpha"_s}).out);

    run = f.cli({u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n"));
    QCOMPARE(f.cli({u"saved"_s, u"list"_s}).out, QByteArray());
}

void tst_CliSaved::show()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    const ProgramRun run = f.cli({u"saved"_s, u"show"_s, u"1"_s});
    QCOMPARE(run.exitCode, 0);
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
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Beta,1,3,0,0,0,0,0,0,0\r\n"));
}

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
    QTest::addRow("a set outside the lists")
        << QByteArray("[Saved]\r\n0=Far,5,0,0,0,0,0,0,0,0") << QStringList{u"saved"_s, u"load"_s, u"0"_s}
        << QByteArray("no weapon set 5");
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
    QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther);
    QFile::setPermissions(f.dir.filePath(u"dataWSE.ini"_s), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(f.dir.filePath(u"savedWS.ini"_s), QFileDevice::ReadOwner);

    const auto asNobody = [&f](const QStringList &arguments) {
        return UnprivilegedRun::run(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, f.dir.path()} + arguments);
    };
    ProgramRun run = asNobody({u"saved"_s, u"list"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("could not be read"), run.err.constData());

    run = asNobody({u"saved"_s, u"save"_s, u"New"_s, u"0"_s, u"0,0,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("is left as it is"), run.err.constData());
    QCOMPARE(f.saved(), twoSets);
}

namespace {

// Runs wse-cli with its standard output and error on a pseudo-terminal, as a user's
// shell gives them, and returns what the terminal got.
QByteArray onTerminal(const QStringList &arguments)
{
    QList<QByteArray> args{QByteArray(WSE_CLI)};
    for (const QString &a : arguments)
        args.append(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    QByteArray seen;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, n);
    ::waitpid(child, nullptr, 0);
    ::close(master);
    return seen;
}

} // namespace

// A name holding an ESC sequence is listed as a visible escape on a terminal, where it
// could rewrite the screen, and as the bytes it is to a pipe, where a script reads it.
void tst_CliSaved::controlCharactersOnATerminal()
{
    Folder f;
    f.write(u"savedWS.ini"_s, "[Saved]\r\n0=Es\x1b[2Jc,0,0,0,0,0,0,0,0,0");
    const QStringList list{u"--dir"_s, f.dir.path(), u"saved"_s, u"list"_s};
    QCOMPARE(onTerminal(list), QByteArray("0\tEs\\x1b[2Jc\r\n"));
    QCOMPARE(f.cli({u"saved"_s, u"list"_s}).out, QByteArray("0\tEs\x1b[2Jc\n"));
    const QByteArray shown = onTerminal({u"--dir"_s, f.dir.path(), u"saved"_s, u"show"_s, u"0"_s});
    QVERIFY2(shown.startsWith("Name: Es\\x1b[2Jc\r\n"), shown.constData());
}

namespace {

ProgramRun withInput(const QStringList &arguments, const QByteArray &input)
{
    ProgramRun::Options options;
    options.input = input;
    return runProgram(QStringLiteral(WSE_CLI), arguments, options);
}

const QByteArray demoDecoded = "set 0\nweapons 1,3,1,0,0,2,0,0\nname Demo\n";

} // namespace

void tst_CliSaved::decodeEveryForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("threeParts");
    for (const char *format : {"plain", "retroarch", "project64", "mupen64plus"}) {
        QTest::addRow("%s, one part", format) << QString::fromLatin1(format) << false;
        QTest::addRow("%s, three parts", format) << QString::fromLatin1(format) << true;
    }
}

// What `code` prints in any format reads back, from standard input, as the choices that made it.
void tst_CliSaved::decodeEveryForm()
{
    QFETCH(QString, format);
    QFETCH(bool, threeParts);
    Folder f;
    QStringList code{u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, format};
    if (threeParts)
        code.append(u"--three-part"_s);
    const ProgramRun made = f.cli(code);
    QCOMPARE(made.exitCode, 0);
    const ProgramRun read = withInput({u"--dir"_s, f.dir.path(), u"decode"_s}, made.out);
    QCOMPARE(read.err, QByteArray());
    QCOMPARE(read.out, demoDecoded);
    QCOMPARE(read.exitCode, 0);
}

// Two codes, the second cut short: the first is printed, the second is named by its line.
void tst_CliSaved::decodeNamesTheBrokenLine()
{
    Folder f;
    const QByteArray demo = f.cli({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s}).out;
    const QByteArray other = f.cli({u"code"_s, u"1"_s, u"2,2,3,1,0,0,0,0"_s, u"Two"_s}).out;
    QByteArrayList otherLines = other.split('\n');
    const QByteArray text = demo + otherLines.mid(0, 3).join('\n') + '\n';
    f.write(u"codes.txt"_s, text);
    const ProgramRun run = f.cli({u"decode"_s, f.dir.filePath(u"codes.txt"_s)});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, demoDecoded);
    const int lastLine = int(demo.count('\n')) + 3;
    QVERIFY2(run.err.contains("line " + QByteArray::number(lastLine) + ": the code ends here"), run.err.constData());

    QCOMPARE(f.cli({u"decode"_s, u"a"_s, u"b"_s}).exitCode, 2);
}

// Every code is saved as Save saves it, in one change; a file with a broken code saves nothing.
void tst_CliSaved::importSavesEveryCodeOrNone()
{
    Folder f;
    const QByteArray two = f.cli({u"code"_s, u"0"_s, u"1,3,1,0,0,2,0,0"_s, u"Demo"_s, u"--format"_s, u"retroarch"_s})
                               .out;
    f.write(u"one.cht"_s, two);
    ProgramRun run = f.cli({u"saved"_s, u"import"_s, f.dir.filePath(u"one.cht"_s)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("\"Demo\" saved!\n"));
    QCOMPARE(f.saved(), QByteArray("[Saved]\r\n0=Demo,0,1,3,1,0,0,2,0,0"));
    run = f.cli({u"saved"_s, u"import"_s, f.dir.filePath(u"one.cht"_s)});
    QCOMPARE(run.out, QByteArray("\"Demo\" updated!\n"));

    Folder broken;
    broken.write(u"codes.txt"_s, "\"X\"\r\n80012358 0007\r\n");
    run = broken.cli({u"saved"_s, u"import"_s, broken.dir.filePath(u"codes.txt"_s)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("line 2") && run.err.contains("Nothing was saved."), run.err.constData());
    QVERIFY(!QFile::exists(broken.dir.filePath(u"savedWS.ini"_s)));
}

void tst_CliSaved::importMessages_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QList<CodeReader::Code>>("codes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("told");
    QTest::addColumn<QByteArray>("notTold");

    const QList<CodeReader::Code> twice{code(u"Demo"_s, 0), code(u"Other"_s, 1), code(u"Demo"_s, 1, {3, 3})};
    QTest::addRow("a name twice: the later code wins")
        << twoSets << twice << 0
        << u"line %1: \"Demo\" is replaced by the code of the same name on line %2."_s.arg(lineOf(twice, 0))
               .arg(lineOf(twice, 2))
               .toUtf8()
        << QByteArray("\"Other\" is replaced");
    const QList<CodeReader::Code> percent{code(u"%3%1"_s, 0), code(u"%3%1"_s, 1)};
    QTest::addRow("a name that holds %%3") << twoSets << percent << 0
                                           << "line 1: \"%3%1\" is replaced by the code of the same name on line "
                                                  + QByteArray::number(lineOf(percent, 1)) + "."
                                           << QByteArray();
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

void tst_CliSaved::importMessages()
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
    QVERIFY2(notTold.isEmpty() || !run.err.contains(notTold), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1); // one line for the one thing to tell
    if (exitCode != 0)
        QCOMPARE(f.saved(), saved);
}

// Many codes, names repeated and names already stored among them: the file and the notes are
// those that as many Saves give, one after another.
void tst_CliSaved::importOfManyCodesIsAsManySaves()
{
    Folder f;
    f.write(u"savedWS.ini"_s, twoSets);
    QList<CodeReader::Code> codes;
    for (int i = 0; i < 1500; ++i) {
        std::array<qint16, 8> weapons{};
        for (size_t j = 0; j < weapons.size(); ++j)
            weapons[j] = qint16((i >> (2 * j)) & 3);
        codes.append(code(i % 97 == 0 ? u"Beta"_s : u"N%1"_s.arg(i % 1000), qint16(i % 2), weapons));
    }
    QStringList lines{u"0=Alpha,0,1,2,0,0,0,0,0,0"_s, u"1=Beta,1,3,0,0,0,0,0,0,0"_s};
    QHash<QString, qsizetype> positions{{u"Alpha"_s, 0}, {u"Beta"_s, 1}};
    QByteArray notes;
    for (const CodeReader::Code &c : std::as_const(codes)) {
        QStringList parameters{c.name, QString::number(c.set)};
        for (const qint16 w : c.weapons)
            parameters.append(QString::number(w));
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
    QCOMPARE(run.err.count(" is replaced by the code of the same name"), 1500 - (lines.size() - 2) - 1);
}

QTEST_GUILESS_MAIN(tst_CliSaved)
#include "tst_clisaved.moc"
