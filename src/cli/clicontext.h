// What the commands of wse-cli share: the options given, the game data of the working
// folder, the editor over it for the saved sets, the notifier, and the ways a command
// answers. Cli fills the options from the command line; its own commands work on the game
// data alone, SavedCommands through the editor, and neither knows the other.
#pragma once

#include "app/diagnostic.h"
#include "app/editor.h"
#include "app/eventboundary.h"
#include "app/gamedata.h"
#include "cli/clinotifier.h"
#include "codegen/cheatformats.h"
#include "codegen/codechoices.h"
#include "codegen/codereader.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CliContext
{
public:
    struct Options
    {
        QString folder; // the working folder, resolved
        CheatFormats::Format format = CheatFormats::Format::Plain;
        bool threeParts = false;
        bool yes = false;
        bool strict = false;
    };

    CliContext();

    const Options &options() const { return m_options; }
    void setOptions(const Options &options) { m_options = options; }
    // Made when first asked for: only the saved sets need it.
    Editor &editor();
    // The game data read last: the editor's once it has read it.
    GameData &gameData();
    CliNotifier &notifier() { return m_notifier; }
    // Where the game-data commands' actions stop on an error, told as the editor tells it.
    const EventBoundary &boundary() const { return m_boundary; }

    // Reads the game data, and tells what the editor's start-up would tell of choosing
    // item 0 of each list; true when there is some.
    bool loadGameData();
    // Reads the game data into the editor, as its start-up does; true when there is some.
    bool loadEditor();
    // The set SET as choosing it in the editor's list takes it: its index and its name
    // limit, or the exit code (a name limit that stops the choice is told).
    int chooseSet(const QString &set, qint16 &index, qint32 &nameLimit);
    // The choices of SET, WEAPONS and NAME as the editor would take them, three parts
    // aside; returns 0 or an exit code.
    int chooseCode(const QString &set, const QString &weapons, const QString &name, CodeChoices &choices);
    // Puts the choices into the editor as a user would; returns 0 or an exit code.
    int choose(const QString &set, const QString &weapons, const QString &name);
    // The editor answers from lines with problems all the same, and so does wse-cli: each
    // problem of the lines of the sets and weapons named is a warning on its line, as check
    // gives it, and the problems of other lines are one warning. Only --strict refuses such
    // an answer: then 1, said on stderr; else 0.
    int warnOfParts(const QSet<QString> &sets, const QSet<QString> &weapons);
    // warnOfParts for the set and weapons chosen, as a code is made from them.
    int warnOfChoice(const CodeChoices &choices);
    int listItems(const QStringList &items);
    void printCode(const QString &code) const; // as the code box holds it, in the format asked for
    // The codes of a text, their problems told on stderr, and the problems of the lines of
    // their sets and weapons warned of; none when --strict refuses them for those.
    CodeReader::Result readCodes(const QString &text);

    // The text of a file, or of standard input for "-"; none, told on stderr, when it cannot be read.
    static std::optional<QString> readText(const QString &file);
    // Says what was wrong with the command line; returns 2.
    static int usage(const QString &message);
    // Writes the line on stderr; returns 1.
    static int fail(const QString &message);
    static void print(const QString &text);
    static void writeError(const QString &line);

private:
    static bool inParts(const Diagnostic &problem, const QSet<QString> &sets, const QSet<QString> &weapons);
    int checkName(const QString &set, const QString &name, qint32 limit) const;
    void tellFirstChoices();

    Options m_options;
    CliNotifier m_notifier;
    EventBoundary m_boundary{m_notifier};
    GameData m_gameData{m_notifier};
    std::unique_ptr<Editor> m_editor;
};
