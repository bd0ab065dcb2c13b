// What the commands of wse-cli share: the options given, the editor over the working folder
// with its notifier, and the ways a command answers. Cli fills the options from the command
// line; its own commands and SavedCommands work through this, so neither knows the other.
#pragma once

#include "app/diagnostic.h"
#include "app/editor.h"
#include "cli/clinotifier.h"
#include "codegen/cheatformats.h"
#include "codegen/codereader.h"

#include <QSet>
#include <QString>
#include <QStringList>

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
    Editor &editor() { return m_editor; }
    CliNotifier &notifier() { return m_notifier; }

    // Reads the game data; true when there is some.
    bool loadGameData();
    // Chooses set SET in the editor as a user would; 0, or the exit code.
    int chooseSet(const QString &set);
    // Puts the choices into the editor as a user would; returns 0 or an exit code.
    int choose(const QString &set, const QString &weapons, const QString &name);
    // The editor answers from lines with problems all the same, and so does wse-cli: each
    // problem of the lines of the sets and weapons named is a warning on its line, as check
    // gives it, and the problems of other lines are one warning. Only --strict refuses such
    // an answer: then 1, said on stderr; else 0.
    int warnOfParts(const QSet<QString> &sets, const QSet<QString> &weapons);
    // warnOfParts for the set and weapons chosen in the editor, as a code is made from them.
    int warnOfChoice();
    int listItems(const QStringList &items);
    void printEditorCode() const; // the code box as wse-cli code prints it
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

    Options m_options;
    CliNotifier m_notifier;
    Editor m_editor;
};
