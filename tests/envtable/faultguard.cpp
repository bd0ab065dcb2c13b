/*
 * Holds the action that takes a fault back and runs it at most once. The two factories make the
 * fault through runTool() and return a guard with the reverse command, or an empty one with why
 * filled in.
 */
#include "faultguard.h"

#include <QProcess>

using namespace Qt::StringLiterals;

FaultGuard &FaultGuard::operator=(FaultGuard &&other) noexcept
{
    if (this != &other) {
        // The fault held so far goes first; overwriting its action would leave nothing to undo it.
        undo();
        m_undo = std::exchange(other.m_undo, {});
    }
    return *this;
}

void FaultGuard::undo()
{
    // m_undo is emptied before the call, so a second undo() finds nothing to run.
    if (const std::function<void()> undo = std::exchange(m_undo, {}))
        undo();
}

QString FaultGuard::runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return u"%1 did not run: %2"_s.arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return u"%1 %2 failed: %3"_s.arg(program, arguments.join(u' '),
                                         QString::fromLocal8Bit(process.readAll()).trimmed());
    }
    return QString();
}

FaultGuard FaultGuard::immutable(const QString &path, QString &why)
{
    why = runTool(u"chattr"_s, {u"+i"_s, path});
    if (!why.isEmpty())
        return {};
    // The path is copied, as the guard outlives the caller's reference.
    return FaultGuard([path] { runTool(u"chattr"_s, {u"-i"_s, path}); });
}

FaultGuard FaultGuard::smallTmpfs(const QString &folder, const QString &size, QString &why)
{
    why = runTool(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + size, u"tmpfs"_s, folder});
    if (!why.isEmpty())
        return {};
    return FaultGuard([folder] {
        if (!runTool(u"umount"_s, {folder}).isEmpty())
            runTool(u"umount"_s, {u"-l"_s, folder});
    });
}
