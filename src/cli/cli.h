// wse-cli: the editor's core for scripts and data maintainers.
#pragma once

#include "cheatformats.h"
#include "codereader.h"
#include "diagnostic.h"
#include "clinotifier.h"
#include "editor.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

class Cli
{
public:
    Cli();
    // Returns the exit code: 0 success, 1 the action failed, 2 wrong usage.
    int run(const QStringList &arguments);

private:
    friend class SavedCommands; // the saved commands share the editor, the notifier and the helpers

    int dispatch(const QString &command, const QStringList &args);
    int listItems(const QStringList &items);
    int listSection(const QString &section, const QStringList &items);
    int refuseBrokenParts(const QStringList &sets, const QStringList &weapons);
    int refuseBrokenChoice();
    static bool inParts(const Diagnostic &problem, const QStringList &sets, const QStringList &weapons);
    static void writeError(const QString &line);
    static int fail(const QString &message);
    int standards(const QStringList &args);
    int code(const QStringList &args);
    int check(const QStringList &args);
    int decode(const QStringList &args);
    static std::optional<QString> readText(const QString &file);
    CodeReader::Result readCodes(const QString &text);

    bool load();
    // Puts the choices into the editor as a user would; returns 0 or an exit code.
    int choose(const QString &set, const QString &weapons, const QString &name);
    int chooseSet(const QString &set);
    int printCode();
    void printEditorCode() const; // the code box as wse-cli code prints it
    bool failedSince(int errors) const { return m_notifier.errorCount() > errors; }
    static int usage(const QString &message);
    static void print(const QString &text);

    QCommandLineParser m_parser;
    CliNotifier m_notifier;
    Editor m_editor;
    QString m_folder;
    CheatFormats::Format m_format = CheatFormats::Format::Plain;
};
