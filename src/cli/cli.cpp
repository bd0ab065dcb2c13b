#include "cli.h"

#include "cheatformats.h"
#include "codereader.h"
#include "gamedatacheck.h"
#include "inilimits.h"
#include "lineends.h"
#include "namerules.h"
#include "savedcommands.h"
#include "terminaltext.h"
#include "workingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const char *const commandsHelp =
    "Commands:\n"
    "  sets                          list the weapon sets: <number><TAB><name>\n"
    "  weapons                       list the weapons: <number><TAB><name>\n"
    "  standards SET                 the standard weapons of a set, as 1,2,0,0,0,0,0,0\n"
    "  code SET WEAPONS NAME         print the code for a set, eight weapons and a name\n"
    "                                (WEAPONS: eight numbers separated by commas)\n"
    "  check [FILE]                  check a game-data file; one line per problem\n"
    "  decode [FILE]                 read codes back (FILE or - for standard input, the default):\n"
    "                                set, weapons and name of each\n";

// After the commands: what the options and exit codes leave to be said.
const char *const closingHelp = "\n"
                                "-- ends the options, so that an argument that begins with - can follow (a NAME):\n"
                                "wse-cli code 0 1,2,0,0,0,0,0,0 -- -Name\n"
                                "\n"
                                "Exit codes: 0 done, 1 failed, 2 wrong usage. A problem in a game-data line that an\n"
                                "answer comes from is a warning on stderr; the answer is given, as the editor gives\n"
                                "it, unless --strict is set.\n";

// Set and weapon numbers may be -1 (no selection), which the parser would take for options:
// such arguments travel marked and come back unchanged as positional arguments.
const QChar negativeMark(0xE000);

QStringList markNegativeNumbers(QStringList arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
        const QString &a = arguments[i];
        if (a.size() > 1 && a[0] == u'-' && a[1].isDigit())
            arguments[i].prepend(negativeMark);
    }
    return arguments;
}

QStringList unmarked(QStringList arguments)
{
    for (QString &a : arguments) {
        if (a.startsWith(negativeMark))
            a.remove(0, 1);
    }
    return arguments;
}

bool parseNumber(const QString &text, qint16 &out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < -1 || value > IniLimits::MaxSlots)
        return false;
    out = qint16(value);
    return true;
}

} // namespace

Cli::Cli() : m_editor(m_notifier) {}

void Cli::print(const QString &text)
{
    TerminalText::write(stdout, text);
}

int Cli::usage(const QString &message)
{
    TerminalText::write(stderr, message + u"\nTry 'wse-cli --help'.\n"_s);
    return 2;
}

int Cli::run(const QStringList &arguments)
{
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption({u"dir"_s, u"Work in DIR (holding dataWSE.ini and savedWS.ini)."_s, u"DIR"_s});
    m_parser.addOption({u"three-part"_s, u"code, saved load: split the code into three parts."_s});
    m_parser.addOption({u"yes"_s, u"saved delete: delete without asking."_s});
    m_parser.addOption({u"strict"_s, u"code, standards, decode, saved load, saved import: exit 1 without the answer "
                                     "when a game-data line it comes from has a problem."_s});
    m_parser.addOption({u"format"_s,
                        u"code, saved load: print as plain (the default), retroarch, project64 or mupen64plus."_s,
                        u"FORMAT"_s, u"plain"_s});
    m_parser.addPositionalArgument(u"command"_s, u"What to do: one of the commands listed above."_s);
    if (!m_parser.parse(markNegativeNumbers(arguments)))
        return usage(m_parser.errorText());
    const std::optional<CheatFormats::Format> format = CheatFormats::fromName(m_parser.value(u"format"_s));
    if (!format)
        return usage(u"Unknown format \"%1\"."_s.arg(m_parser.value(u"format"_s)));
    m_format = *format;
    if (m_parser.isSet(u"version"_s)) {
        print(u"wse-cli %1\n"_s.arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    m_folder = WorkingFolder::resolve(m_parser.value(u"dir"_s));
    const QString description = u"Brannox Weapon Set Editor on the command line.\n"
                                "Working folder: %1\n\n%2"_s.arg(QDir::toNativeSeparators(m_folder),
                                                                 QString::fromUtf8(commandsHelp)
                                                                     + QString::fromUtf8(SavedCommands::help())
                                                                     + QString::fromUtf8(closingHelp));
    m_parser.setApplicationDescription(description);
    if (m_parser.isSet(u"help"_s) || m_parser.isSet(u"help-all"_s)) {
        print(m_parser.helpText());
        return 0;
    }
    QStringList args = unmarked(m_parser.positionalArguments());
    if (args.isEmpty())
        return usage(u"No command given."_s);
    const QString command = args.takeFirst();
    return dispatch(command, args);
}

int Cli::dispatch(const QString &command, const QStringList &args)
{
    if (command == u"check")
        return check(args);
    if (command == u"sets" || command == u"weapons") {
        if (!args.isEmpty())
            return usage(u"%1 takes no arguments."_s.arg(command));
        if (!loadGameData())
            return 1;
        const bool sets = command == u"sets";
        return listSection(sets ? GameDataLayout::setsSection() : GameDataLayout::weaponsSection(),
                           sets ? m_editor.setItems() : m_editor.weaponItems());
    }
    if (command == u"standards")
        return standards(args);
    if (command == u"code")
        return code(args);
    if (command == u"decode")
        return decode(args);
    if (command == u"saved")
        return SavedCommands(*this).run(args);
    return usage(u"Unknown command \"%1\"."_s.arg(command));
}

bool Cli::loadGameData()
{
    m_editor.Load(m_folder);
    return m_editor.hasGameData();
}

// A list that comes from a section that is missing, empty or cut short fails.
int Cli::listSection(const QString &section, const QStringList &items)
{
    if (!m_editor.readWhole(section)) {
        return fail(u"The list cannot be given: section [%1] of \"%2\" is missing, empty or was "
                    "not read to its end."_s.arg(section,
                                                 QDir::toNativeSeparators(WorkingFolder::dataFile(m_folder))));
    }
    warnOfParts({}, {});
    return listItems(items);
}

// The editor answers from lines with problems all the same, and so does wse-cli: each
// problem of the lines of the sets and weapons named is a warning on its line, as check
// gives it, and the problems of other lines are one warning. Only --strict refuses such
// an answer: then 1, said on stderr.
int Cli::warnOfParts(const QSet<QString> &sets, const QSet<QString> &weapons)
{
    const QString file = QDir::toNativeSeparators(m_editor.DataINI().FileName);
    qsizetype warned = 0;
    for (const Diagnostic &d : m_editor.gameDataProblems()) {
        if (inParts(d, sets, weapons)) {
            writeError(u"warning: %1:%2: %3"_s.arg(file, QString::number(d.line), d.message));
            ++warned;
        }
    }
    const qsizetype others = m_editor.gameDataProblems().size() - warned;
    if (others > 0) {
        writeError(u"warning: \"%1\" has %2 other problem(s); wse-cli check lists them."_s
                       .arg(file, QString::number(others)));
    }
    if (warned > 0 && m_parser.isSet(u"strict"_s))
        return fail(u"The answer comes from the lines warned of above, which --strict refuses."_s);
    return 0;
}

// The set and weapons chosen in the editor, as a code is made from them.
int Cli::warnOfChoice()
{
    QSet<QString> weapons;
    for (int i = 0; i < GameDataLayout::SlotCount; ++i)
        weapons.insert(QString::number(m_editor.weaponIndex(i)));
    return warnOfParts({QString::number(m_editor.setIndex())}, weapons);
}

bool Cli::inParts(const Diagnostic &problem, const QSet<QString> &sets, const QSet<QString> &weapons)
{
    if (problem.section == GameDataLayout::setsSection())
        return sets.contains(problem.value);
    return problem.section == GameDataLayout::weaponsSection() && weapons.contains(problem.value);
}

void Cli::writeError(const QString &line)
{
    TerminalText::write(stderr, line + u'\n');
}

int Cli::fail(const QString &message)
{
    writeError(message);
    return 1;
}

int Cli::listItems(const QStringList &items)
{
    for (qsizetype k = 0; k < items.size(); ++k)
        print(u"%1\t%2\n"_s.arg(k).arg(items[k]));
    return 0;
}

int Cli::chooseSet(const QString &set)
{
    qint16 index = -1;
    if (!parseNumber(set, index) || index < 0 || index >= m_editor.setItems().size())
        return usage(u"There is no weapon set \"%1\" (see wse-cli sets)."_s.arg(set));
    return m_editor.setSetIndex(index) ? 0 : 1;
}

int Cli::choose(const QString &set, const QString &weapons, const QString &name)
{
    if (const int rc = chooseSet(set))
        return rc;
    const QStringList numbers = weapons.split(u',');
    if (numbers.size() != GameDataLayout::SlotCount)
        return usage(u"WEAPONS must be eight weapon numbers separated by commas."_s);
    for (int i = 0; i < GameDataLayout::SlotCount; ++i) {
        qint16 weapon = -1;
        if (!parseNumber(numbers[i].trimmed(), weapon) || weapon >= m_editor.weaponItems().size())
            return usage(u"There is no weapon \"%1\" (see wse-cli weapons)."_s.arg(numbers[i]));
        m_editor.setWeaponIndex(i, weapon);
    }
    const qint32 limit = m_editor.nameMaxLength();
    const NameRules::Problem problem = NameRules::problem(name, NameRules::NameBox, limit);
    if (problem.kind == NameRules::Problem::Control) {
        const QChar c = name.at(problem.at);
        return usage(u"The name \"%1\" holds %2 (U+%3), which a name cannot hold."_s
                         .arg(TerminalText::escaped(name),
                              c == u'\n' || c == u'\r' ? u"a line break"_s : u"a control character"_s,
                              QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
    }
    if (problem.kind == NameRules::Problem::TooLong) {
        return usage(u"The name \"%1\" has %2 characters; set %3 takes at most %4."_s
                         .arg(name, QString::number(name.size()), set, QString::number(limit)));
    }
    m_editor.setName(name);
    return 0;
}

int Cli::standards(const QStringList &args)
{
    if (args.size() != 1)
        return usage(u"standards takes one argument: SET."_s);
    if (!loadGameData())
        return 1;
    if (const int rc = chooseSet(args[0]))
        return rc;
    if (const int rc = warnOfParts({QString::number(m_editor.setIndex())}, {}))
        return rc;
    if (!m_editor.standardsClick())
        return 1;
    QStringList numbers;
    for (int i = 0; i < GameDataLayout::SlotCount; ++i)
        numbers.append(QString::number(m_editor.weaponIndex(i)));
    print(numbers.join(u',') + u'\n');
    return 0;
}

int Cli::code(const QStringList &args)
{
    if (args.size() != 3)
        return usage(u"code takes three arguments: SET WEAPONS NAME."_s);
    if (!loadGameData())
        return 1;
    if (const int rc = choose(args[0], args[1], args[2]))
        return rc;
    if (const int rc = warnOfChoice())
        return rc;
    m_editor.setThreeParts(m_parser.isSet(u"three-part"_s));
    return printCode();
}

int Cli::printCode()
{
    if (!m_editor.CreateCodeClick())
        return 1;
    printEditorCode();
    return 0;
}

void Cli::printEditorCode() const
{
    if (m_format != CheatFormats::Format::Plain) {
        print(CheatFormats::render(m_format, m_editor.code()));
        return;
    }
    print(LineEnds::toLf(m_editor.code()) + u'\n');
}

// The codes of a file or of standard input, as the editor would read them back.
std::optional<QString> Cli::readText(const QString &file)
{
    QFile in;
    const bool opened = file == u"-" ? in.open(stdin, QIODevice::ReadOnly)
                                     : (in.setFileName(file), in.open(QIODevice::ReadOnly));
    if (!opened) {
        writeError(u"\"%1\" cannot be read: %2."_s.arg(file, in.errorString()));
        return std::nullopt;
    }
    return QString::fromUtf8(in.readAll());
}

CodeReader::Result Cli::readCodes(const QString &text)
{
    CodeReader::Result read = CodeReader::read(m_editor.DataINI(), text);
    for (const CodeReader::Problem &problem : read.problems)
        writeError(problem.message);
    if (read.codes.isEmpty() && read.problems.isEmpty())
        writeError(u"No code of this game data was found."_s);
    QSet<QString> sets;
    QSet<QString> weapons;
    for (const CodeReader::Code &code : read.codes) {
        sets.insert(QString::number(code.set));
        for (const qint16 w : code.weapons)
            weapons.insert(QString::number(w));
    }
    // A weapon whose own broken line kept a slot from being read is named on its line too.
    for (const CodeReader::Problem &problem : read.problems) {
        if (problem.weapon >= 0)
            weapons.insert(QString::number(problem.weapon));
    }
    if (warnOfParts(sets, weapons))
        read.codes.clear();
    return read;
}

int Cli::decode(const QStringList &args)
{
    if (args.size() > 1)
        return usage(u"decode takes at most one argument: FILE (or - for standard input)."_s);
    if (!loadGameData())
        return 1;
    const std::optional<QString> text = readText(args.value(0, u"-"_s));
    if (!text)
        return 1;
    const CodeReader::Result read = readCodes(*text);
    QStringList blocks;
    for (const CodeReader::Code &code : read.codes) {
        QStringList weapons;
        for (const qint16 w : code.weapons)
            weapons.append(QString::number(w));
        blocks.append(u"set %1\nweapons %2\nname %3\n"_s.arg(code.set).arg(weapons.join(u','), code.name));
    }
    print(blocks.join(u'\n'));
    return read.problems.isEmpty() && !read.codes.isEmpty() ? 0 : 1;
}

int Cli::check(const QStringList &args)
{
    if (args.size() > 1)
        return usage(u"check takes at most one argument: FILE."_s);
    const QString file = args.isEmpty() ? WorkingFolder::dataFile(m_folder) : args[0];
    bool sound = true;
    for (const Diagnostic &d : GameDataCheck::check(file)) {
        const QString where = d.line > 0 ? u"%1:%2"_s.arg(file, QString::number(d.line)) : file;
        const QString kind = d.kind == Diagnostic::Note ? u"note: "_s : QString();
        print(u"%1: %2%3\n"_s.arg(where, kind, d.message));
        sound = sound && d.kind == Diagnostic::Note;
    }
    return sound ? 0 : 1;
}
