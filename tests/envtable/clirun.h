// Runs the real wse-cli, as this user or as the unprivileged user "nobody" (root ignores
// permission bits), with no terminal and nothing on standard input.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliResult
{
    bool exited = false; // false when it crashed, hung or could not start
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString describe() const; // for failure messages
};

class CliRun
{
public:
    enum class As { Me, Nobody };

    // The setpriv arguments that run a program as nobody; empty when that cannot be done here.
    static QStringList asNobodyPrefix();
    // Whether run() can honour As::Nobody: an unprivileged user runs as is, root needs setpriv.
    static bool canRunAsNobody();
    // Runs the program as the user given. As::Nobody from root goes through setpriv, and
    // fails (exited false) rather than run as root when setpriv is missing.
    static CliResult run(const QString &program, const QStringList &arguments, As as = As::Me);
    static CliResult cli(const QStringList &arguments, As as = As::Me);
};
