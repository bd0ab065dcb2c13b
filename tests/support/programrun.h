// Runs a program to its end, with no terminal, and keeps what it printed. Every suite
// that starts wse-cli, wse or a helper of its own goes through here.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun
{
    // How the program is started; the defaults are this process's environment, nothing on
    // standard input (it reads end of file at once) and a minute to end in.
    struct Options
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QByteArray input;
        int timeoutMs = 60000;
    };

    bool exited = false; // false when it could not start, crashed or hung (then killed)
    int exitCode = -1;   // stays -1 unless it exited
    QByteArray out;
    QByteArray err;

    // For failure messages: how it ended and the start of what it printed.
    QString describe() const;
};

ProgramRun runProgram(const QString &program, const QStringList &arguments, const ProgramRun::Options &options = {});
