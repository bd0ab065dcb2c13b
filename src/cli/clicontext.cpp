/*
 * Loads the game data, checks command arguments and writes answers, warnings and errors, so that
 * commands share their exit codes: 2 for a bad argument, 1 for a failure, 0 for success. A command
 * loads first, through loadGameData or loadEditor, because the checks of sets, weapons and codes
 * read gameData(). chooseCode turns arguments into CodeChoices, and choose hands those to the
 * editor. Warnings match the recorded problems against the sets and weapons an answer rests on,
 * and --strict turns such a match into a refusal.
 */
#include "cli/clicontext.h"

#include "cli/terminaltext.h"
#include "codegen/gamedatalayout.h"
#include "codegen/namerules.h"
#include "ini/inilimits.h"
#include "ini/lineends.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Takes -1 up to MaxSlots and tests the range on the int, before narrowing it. Since -1 passes, a
// caller that needs a real index must refuse it itself, as chooseSet does; chooseCode lets it
// through as a weapon.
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

CliContext::CliContext() = default;

Editor &CliContext::editor()
{
    if (!m_editor)
        m_editor = std::make_unique<Editor>(m_notifier);
    return *m_editor;
}

GameData &CliContext::gameData()
{
    // The switch comes when the editor is made, not when it has loaded. SavedCommands makes it in
    // its constructor, so its commands must run loadEditor before they rely on this data.
    return m_editor ? m_editor->gameData() : m_gameData;
}

void CliContext::print(const QString &text)
{
    TerminalText::write(stdout, text);
}

int CliContext::usage(const QString &message)
{
    TerminalText::write(stderr, message + u"\nTry 'wse-cli --help'.\n"_s);
    return 2;
}

void CliContext::writeError(const QString &line)
{
    TerminalText::write(stderr, line + u'\n');
}

int CliContext::fail(const QString &message)
{
    writeError(message);
    return 1;
}

bool CliContext::loadGameData()
{
    // Reads into m_gameData itself: once an editor exists, gameData() no longer returns what is
    // read here.
    m_gameData.read(m_options.folder);
    tellFirstChoices();
    return m_gameData.hasGameData();
}

// The editor's start-up selects item 0 of each list, which tells an empty list and set 0's
// broken name limit: wse-cli tells the same.
void CliContext::tellFirstChoices()
{
    // The name limit has a boundary of its own inside the first, so its error is told under
    // choosing the set. The weapon list gets a separate run, so that trouble with the sets does
    // not keep it from being tried.
    m_boundary.run(u"Start-up"_s, [this] {
        m_gameData.requireSetItem(0);
        m_boundary.run(u"Choosing the weapon set"_s, [this] { m_gameData.nameLimit(0); });
    });
    m_boundary.run(u"Start-up"_s, [this] { m_gameData.requireWeaponItem(0, 0); });
}

bool CliContext::loadEditor()
{
    editor().Load(m_options.folder);
    return editor().hasGameData();
}

int CliContext::warnOfParts(const QSet<QString> &sets, const QSet<QString> &weapons)
{
    GameData &data = gameData();
    const QString file = QDir::toNativeSeparators(data.document().FileName);
    qsizetype warned = 0;
    for (const Diagnostic &d : data.problems()) {
        if (inParts(d, sets, weapons)) {
            writeError(u"warning: %1:%2: %3"_s.arg(file, QString::number(d.line), d.message));
            ++warned;
        }
    }
    // With five problems of which two touch the answer, those two get a line each and one more
    // line counts the other three.
    const qsizetype others = data.problems().size() - warned;
    if (others > 0) {
        writeError(u"warning: \"%1\" has %2 other problem(s); wse-cli check lists them."_s
                       .arg(file, QString::number(others)));
    }
    // Problems outside the named parts leave the result at 0, even with --strict.
    if (warned > 0 && m_options.strict)
        return fail(u"The answer comes from the lines warned of above, which --strict refuses."_s);
    return 0;
}

int CliContext::warnOfChoice(const CodeChoices &choices)
{
    QSet<QString> weapons;
    for (const qint16 w : choices.weapons)
        weapons.insert(QString::number(w));
    return warnOfParts({QString::number(choices.set)}, weapons);
}

bool CliContext::inParts(const Diagnostic &problem, const QSet<QString> &sets, const QSet<QString> &weapons)
{
    // The section is compared first because "3" can be both a set and a weapon. Values match as
    // text, in the plain decimal form that QString::number gives the callers' numbers.
    if (problem.section == GameDataLayout::setsSection())
        return sets.contains(problem.value);
    return problem.section == GameDataLayout::weaponsSection() && weapons.contains(problem.value);
}

int CliContext::listItems(const QStringList &items)
{
    // The item goes in last, so a "%1" inside it is printed as it stands.
    for (qsizetype k = 0; k < items.size(); ++k)
        print(u"%1\t%2\n"_s.arg(k).arg(items[k]));
    return 0;
}

int CliContext::chooseSet(const QString &set, qint16 &index, qint32 &nameLimit)
{
    const GameData &data = gameData();
    if (!parseNumber(set, index) || index < 0 || index >= data.setItems().size())
        return usage(u"There is no weapon set \"%1\" (see wse-cli sets)."_s.arg(set));
    // When this is false, nameLimit was not set and the caller must stop.
    const bool chosen = m_boundary.run(u"Choosing the weapon set"_s, [&] { nameLimit = data.nameLimit(index); });
    return chosen ? 0 : 1;
}

int CliContext::chooseCode(const QString &set, const QString &weapons, const QString &name, CodeChoices &choices)
{
    qint32 limit = 0;
    if (const int rc = chooseSet(set, choices.set, limit))
        return rc;
    // Empty pieces are kept: "1,2,,4,5,6,7,8" has the right count but fails at its third piece,
    // and a comma after the eighth number makes nine.
    const QStringList numbers = weapons.split(u',');
    if (numbers.size() != GameDataLayout::SlotCount)
        return usage(u"WEAPONS must be eight weapon numbers separated by commas."_s);
    for (int i = 0; i < GameDataLayout::SlotCount; ++i) {
        qint16 &weapon = choices.weapons[size_t(i)];
        if (!parseNumber(numbers[i].trimmed(), weapon) || weapon >= gameData().weaponItems().size())
            return usage(u"There is no weapon \"%1\" (see wse-cli weapons)."_s.arg(numbers[i]));
    }
    if (const int rc = checkName(set, name, limit))
        return rc;
    choices.setDisplayName = gameData().setItems()[choices.set];
    choices.name = name;
    return 0;
}

int CliContext::choose(const QString &set, const QString &weapons, const QString &name)
{
    CodeChoices choices;
    // Every argument is checked before the choices go into the editor, so a refused one changes
    // none of them there.
    if (const int rc = chooseCode(set, weapons, name, choices))
        return rc;
    Editor &e = editor();
    if (!e.setSetIndex(choices.set))
        return 1;
    for (int i = 0; i < GameDataLayout::SlotCount; ++i)
        e.setWeaponIndex(i, choices.weapons[size_t(i)]);
    e.setName(name);
    return 0;
}

// The name box's rules, with the set's name limit.
int CliContext::checkName(const QString &set, const QString &name, qint32 limit) const
{
    const NameRules::Problem problem = NameRules::problem(name, NameRules::NameBox, limit);
    if (problem.kind == NameRules::Problem::Control) {
        const QChar c = name.at(problem.at);
        // The name is escaped to keep the message on one line: a line feed shows as "\x0a" in the
        // quotes and as U+000A after them.
        return usage(u"The name \"%1\" holds %2 (U+%3), which a name cannot hold."_s
                         .arg(TerminalText::escaped(name),
                              c == u'\n' || c == u'\r' ? u"a line break"_s : u"a control character"_s,
                              QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
    }
    if (problem.kind == NameRules::Problem::TooLong) {
        // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
        // counts as two.
        return usage(u"The name \"%1\" has %2 characters; set %3 takes at most %4."_s
                         .arg(name, QString::number(name.size()), set, QString::number(limit)));
    }
    return 0;
}

void CliContext::printCode(const QString &code) const
{
    // Plain does not go through render, which would return the text with its line ends unchanged.
    if (m_options.format != CheatFormats::Format::Plain) {
        print(CheatFormats::render(m_options.format, code));
        return;
    }
    print(LineEnds::toLf(code) + u'\n');
}

// The codes of a file or of standard input, as the editor would read them back.
std::optional<QString> CliContext::readText(const QString &file)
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

CodeReader::Result CliContext::readCodes(const QString &text)
{
    CodeReader::Result read = CodeReader::read(gameData().rows(), text);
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
        // A negative weapon marks a problem tied to no weapon number.
        if (problem.weapon >= 0)
            weapons.insert(QString::number(problem.weapon));
    }
    // Callers see a --strict refusal as an empty list of codes; read.problems stays as it was.
    if (warnOfParts(sets, weapons))
        read.codes.clear();
    return read;
}
