/*
 * Runs a program as a child process and gathers its exit status and output into one result. cli()
 * goes through run(), which asks asNobodyPrefix() for a setpriv prefix when root wants to run as
 * nobody.
 */
#include "clirun.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

QString CliResult::describe() const
{
    return QStringLiteral("exited %1 with code %2\nstdout: %3\nstderr: %4")
        .arg(exited ? QStringLiteral("normally") : QStringLiteral("abnormally"))
        .arg(exitCode)
        .arg(QString::fromUtf8(out.left(2000)), QString::fromUtf8(err.left(2000)));
}

QStringList CliRun::asNobodyPrefix()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return {};
    return {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
}

bool CliRun::canRunAsNobody()
{
    return ::geteuid() != 0 || !asNobodyPrefix().isEmpty();
}

CliResult CliRun::run(const QString &program, const QStringList &arguments, As as)
{
    QStringList command = QStringList{program} + arguments;
    if (as == As::Nobody && ::geteuid() == 0) {
        const QStringList prefix = asNobodyPrefix();
        if (prefix.isEmpty())
            return {}; // never run as root in place of nobody
        command = prefix + command;
    }
    QProcess process;
    process.start(command.first(), command.mid(1));
    // A child that reads standard input meets its end at once instead of waiting.
    process.closeWriteChannel();
    CliResult result;
    // False after 60 seconds, and also when the program could not start; the result then keeps
    // exited false and code -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exited = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

CliResult CliRun::cli(const QStringList &arguments, As as)
{
    return run(QStringLiteral(WSE_CLI), arguments, as);
}
