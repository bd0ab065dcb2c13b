// wse-cli: the editor's core for scripts and data maintainers.
#pragma once

#include "cli/clicontext.h"

#include <QCommandLineParser>
#include <QStringList>

class Cli
{
public:
    // Returns the exit code: 0 success, 1 the action failed, 2 wrong usage.
    int run(const QStringList &arguments);

private:
    int dispatch(const QString &command, const QStringList &args);
    int listSection(const QString &section, const QStringList &items);
    int standards(const QStringList &args);
    int code(const QStringList &args);
    int check(const QStringList &args);
    int decode(const QStringList &args);

    QCommandLineParser m_parser;
    CliContext m_context;
};
