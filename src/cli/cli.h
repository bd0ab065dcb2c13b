// wse-cli: the editor's core for scripts and data maintainers.
#pragma once

#include "cheatformats.h"
#include "clinotifier.h"
#include "codereader.h"
#include "diagnostic.h"
#include "editor.h"

#include <QCommandLineParser>
#include <QSet>
#include <QStringList>

#include <optional>

class Cli
{
public:
    Cli();
    // Returns the exit code: 0 success, 1 the action failed, 2 wrong usage.
    int run(const QStringList &arguments);

    // What the saved commands share with the others.
    Editor &editor() { return m_editor; }
    CliNotifier &notifier() { return m_notifier; }
    bool option(const QString &name) const { return m_parser.isSet(name); }
    // Reads the game data; true when there is some.
    bool loadGameData();
    // Puts the choices into the editor as a user would; returns 0 or an exit code.
    int choose(const QString &set, const QString &weapons, const QString &name);
    // Warns of the problems of the lines of the set and weapons chosen in the editor (see
    // warnOfParts); 1 when --strict refuses the answer for them, else 0.
    int warnOfChoice();
    int listItems(const QStringList &items);
    void printEditorCode() const; // the code box as wse-cli code prints it
    // The codes of a text, their problems told on stderr, and the problems of the lines of
    // their sets and weapons warned of; none when --strict refuses them for those.
    CodeReader::Result readCodes(const QString &text);
    static std::optional<QString> readText(const QString &file);
    static int usage(const QString &message);
    static void print(const QString &text);
    static void writeError(const QString &line);

private:
    int dispatch(const QString &command, const QStringList &args);
    int listSection(const QString &section, const QStringList &items);
    int warnOfParts(const QSet<QString> &sets, const QSet<QString> &weapons);
    static bool inParts(const Diagnostic &problem, const QSet<QString> &sets, const QSet<QString> &weapons);
    static int fail(const QString &message);
    int standards(const QStringList &args);
    int code(const QStringList &args);
    int check(const QStringList &args);
    int decode(const QStringList &args);
    int chooseSet(const QString &set);
    int printCode();

    QCommandLineParser m_parser;
    CliNotifier m_notifier;
    Editor m_editor;
    QString m_folder;
    CheatFormats::Format m_format = CheatFormats::Format::Plain;
};
