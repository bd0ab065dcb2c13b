/*
 * Starts a child process, hands it its input, waits for its end or the timeout and collects both
 * outputs; describe() turns the result into text.
 */
#include "programrun.h"

#include <QProcess>

using namespace Qt::StringLiterals;

QString ProgramRun::describe() const
{
    // One arg() call puts in both outputs, so a "%4" the program printed is not taken for a place
    // marker.
    return u"exited %1 with code %2\nstdout: %3\nstderr: %4"_s.arg(exited ? u"normally"_s : u"abnormally"_s)
        .arg(exitCode)
        .arg(QString::fromUtf8(out.left(2000)), QString::fromUtf8(err.left(2000)));
}

ProgramRun runProgram(const QString &program, const QStringList &arguments, const ProgramRun::Options &options)
{
    QProcess process;
    process.setProcessEnvironment(options.environment);
    process.start(program, arguments);
    if (!options.input.isEmpty())
        process.write(options.input);
    process.closeWriteChannel(); // no answer waits on standard input
    ProgramRun run;
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone before its output is read.
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exited = true;
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
