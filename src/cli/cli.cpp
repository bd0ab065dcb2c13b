/*
 * Turns the command line into options kept in the shared context and one command, whose return
 * value becomes the exit code. The options must be in the context before a command runs, because
 * commands take their folder and switches from there. Those that answer from game data load it
 * first, then choose and check their input, and print last, so a failure on the way ends them
 * before any answer is out.
 */
#include "cli/cli.h"

#include "app/gamedatacheck.h"
#include "app/workingfolder.h"
#include "cli/savedcommands.h"
#include "codegen/codegenerator.h"
#include "codegen/gamedatalayout.h"

#include <QCoreApplication>
#include <QDir>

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

// Starts at 1 because the parser takes the first entry for the program's name, and stops at "--",
// after which it sees no options anyway. "-1,2,0" gets the mark; "-Name" does not, as no digit
// follows the dash, nor does a lone "-", which decode reads as standard input.
QStringList markNegativeNumbers(QStringList arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
        const QString &a = arguments[i];
        if (a.size() > 1 && a[0] == u'-' && a[1].isDigit())
            arguments[i].prepend(negativeMark);
    }
    return arguments;
}

// Must run on the positional arguments before a command sees them: with the mark still in front,
// "-1" would not read as a number. At most one character goes, the one markNegativeNumbers put
// there.
QStringList unmarked(QStringList arguments)
{
    for (QString &a : arguments) {
        if (a.startsWith(negativeMark))
            a.remove(0, 1);
    }
    return arguments;
}
} // namespace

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
    // parse() only records what it finds, where process() would print help or version and exit by
    // itself. Both are answered further down, since the help text needs the working folder, known
    // only after parsing.
    if (!m_parser.parse(markNegativeNumbers(arguments)))
        return CliContext::usage(m_parser.errorText());
    // Checked ahead of version and help, so an unknown format is a usage error even together with
    // them.
    const std::optional<CheatFormats::Format> format = CheatFormats::fromName(m_parser.value(u"format"_s));
    if (!format)
        return CliContext::usage(u"Unknown format \"%1\"."_s.arg(m_parser.value(u"format"_s)));
    // Answered before the folder is resolved, which can create the user's folder and fill it;
    // asking for the version leaves the disk alone.
    if (m_parser.isSet(u"version"_s)) {
        CliContext::print(u"wse-cli %1\n"_s.arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    CliContext::Options options;
    options.folder = WorkingFolder::resolve(m_parser.value(u"dir"_s));
    options.format = *format;
    options.threeParts = m_parser.isSet(u"three-part"_s);
    options.yes = m_parser.isSet(u"yes"_s);
    options.strict = m_parser.isSet(u"strict"_s);
    m_context.setOptions(options);
    // Both texts go in through one arg() call, so a "%2" inside the folder's path is not taken for
    // a place to fill.
    const QString description = u"Brannox Weapon Set Editor on the command line.\n"
                                "Working folder: %1\n\n%2"_s.arg(QDir::toNativeSeparators(options.folder),
                                                                 QString::fromUtf8(commandsHelp)
                                                                     + QString::fromUtf8(SavedCommands::help())
                                                                     + QString::fromUtf8(closingHelp));
    m_parser.setApplicationDescription(description);
    // addHelpOption() defines help-all as well, and as parse() acts on neither, both are handled
    // here.
    if (m_parser.isSet(u"help"_s) || m_parser.isSet(u"help-all"_s)) {
        CliContext::print(m_parser.helpText());
        return 0;
    }
    QStringList args = unmarked(m_parser.positionalArguments());
    if (args.isEmpty())
        return CliContext::usage(u"No command given."_s);
    const QString command = args.takeFirst();
    return dispatch(command, args);
}

int Cli::dispatch(const QString &command, const QStringList &args)
{
    // Goes without loadGameData(): the check reads its file itself, and that file need not be the
    // working folder's.
    if (command == u"check")
        return check(args);
    if (command == u"sets" || command == u"weapons") {
        if (!args.isEmpty())
            return CliContext::usage(u"%1 takes no arguments."_s.arg(command));
        if (!m_context.loadGameData())
            return 1;
        // One flag picks both the section and the items, so that the section listSection examines
        // is the one the list comes from.
        const bool sets = command == u"sets";
        return listSection(sets ? GameDataLayout::setsSection() : GameDataLayout::weaponsSection(),
                           sets ? m_context.gameData().setItems() : m_context.gameData().weaponItems());
    }
    if (command == u"standards")
        return standards(args);
    if (command == u"code")
        return code(args);
    if (command == u"decode")
        return decode(args);
    if (command == u"saved")
        return SavedCommands(m_context).run(args);
    return CliContext::usage(u"Unknown command \"%1\"."_s.arg(command));
}

// A list that comes from a section that is missing, empty or cut short fails.
int Cli::listSection(const QString &section, const QStringList &items)
{
    // Asked before anything is printed, since a shortened list would look like a complete one to a
    // script.
    if (!m_context.gameData().readWhole(section)) {
        return CliContext::fail(u"The list cannot be given: section [%1] of \"%2\" is missing, empty or was "
                                "not read to its end."_s
                                    .arg(section, QDir::toNativeSeparators(WorkingFolder::dataFile(m_context.options()
                                                                                                       .folder))));
    }
    // The result is not used here, unlike in standards and code: --strict does not cover the two
    // lists.
    m_context.warnOfParts({}, {});
    return m_context.listItems(items);
}

int Cli::standards(const QStringList &args)
{
    if (args.size() != 1)
        return CliContext::usage(u"standards takes one argument: SET."_s);
    if (!m_context.loadGameData())
        return 1;
    qint16 set = -1;
    qint32 nameLimit = 0;
    // Anything but 0 ends the command and is passed on as its exit code; the checks in code work
    // the same way.
    if (const int rc = m_context.chooseSet(args[0], set, nameLimit))
        return rc;
    if (const int rc = m_context.warnOfParts({QString::number(set)}, {}))
        return rc;
    QStringList numbers;
    const GameData &data = m_context.gameData();
    // The numbers are gathered inside the boundary and printed only after it reports success, so
    // an error at a later slot does not leave half a line on the output.
    const bool put = m_context.boundary().run(u"Standards"_s, [&] {
        for (int i = 0; i < GameDataLayout::SlotCount; ++i)
            numbers.append(QString::number(data.standardWeapon(set, i)));
    });
    if (!put)
        return 1;
    CliContext::print(numbers.join(u',') + u'\n');
    return 0;
}

int Cli::code(const QStringList &args)
{
    if (args.size() != 3)
        return CliContext::usage(u"code takes three arguments: SET WEAPONS NAME."_s);
    if (!m_context.loadGameData())
        return 1;
    CodeChoices choices;
    if (const int rc = m_context.chooseCode(args[0], args[1], args[2], choices))
        return rc;
    if (const int rc = m_context.warnOfChoice(choices))
        return rc;
    // Comes from an option, not from the three arguments, so it is added once they have been
    // accepted and before the code is created.
    choices.threeParts = m_context.options().threeParts;
    QString code;
    const GameDataRows &rows = m_context.gameData().rows();
    if (!m_context.boundary().run(u"Create Code"_s, [&] { CodeGenerator::create(rows, choices, code); }))
        return 1;
    m_context.printCode(code);
    return 0;
}

int Cli::decode(const QStringList &args)
{
    if (args.size() > 1)
        return CliContext::usage(u"decode takes at most one argument: FILE (or - for standard input)."_s);
    if (!m_context.loadGameData())
        return 1;
    // Without an argument the value falls back to "-", the same as asking for standard input.
    const std::optional<QString> text = CliContext::readText(args.value(0, u"-"_s));
    if (!text)
        return 1;
    const CodeReader::Result read = m_context.readCodes(*text);
    QStringList blocks;
    for (const CodeReader::Code &code : read.codes) {
        QStringList weapons;
        for (const qint16 w : code.weapons)
            weapons.append(QString::number(w));
        // The name goes in with the last arg() call, so a "%" and digit in it stay as they are.
        // Each block ends its own last line, and the join adds one more line end: a blank line
        // between codes.
        blocks.append(u"set %1\nweapons %2\nname %3\n"_s.arg(code.set).arg(weapons.join(u','), code.name));
    }
    CliContext::print(blocks.join(u'\n'));
    // What could be read is printed even when the command fails: two codes and one problem give
    // two blocks and exit code 1. Text without a single code also gives 1.
    return read.problems.isEmpty() && !read.codes.isEmpty() ? 0 : 1;
}

int Cli::check(const QStringList &args)
{
    if (args.size() > 1)
        return CliContext::usage(u"check takes at most one argument: FILE."_s);
    const QString file = args.isEmpty() ? WorkingFolder::dataFile(m_context.options().folder) : args[0];
    bool sound = true;
    for (const Diagnostic &d : GameDataCheck::check(file)) {
        const QString where = d.line > 0 ? u"%1:%2"_s.arg(file, QString::number(d.line)) : file;
        const QString kind = d.kind == Diagnostic::Note ? u"note: "_s : QString();
        CliContext::print(u"%1: %2%3\n"_s.arg(where, kind, d.message));
        // Notes leave the result alone, and any other kind turns it false for good: a note, a
        // problem and another note end with exit code 1. The loop goes on regardless, so one run
        // shows them all.
        sound = sound && d.kind == Diagnostic::Note;
    }
    return sound ? 0 : 1;
}
