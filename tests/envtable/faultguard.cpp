#include "faultguard.h"

#include <QProcess>

FaultGuard &FaultGuard::operator=(FaultGuard &&other) noexcept
{
    if (this != &other) {
        undo();
        m_undo = std::exchange(other.m_undo, {});
    }
    return *this;
}

void FaultGuard::undo()
{
    if (const std::function<void()> undo = std::exchange(m_undo, {}))
        undo();
}

QString FaultGuard::runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QStringLiteral("%1 %2 failed: %3")
            .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAll()).trimmed());
    }
    return QString();
}

FaultGuard FaultGuard::immutable(const QString &path, QString &why)
{
    why = runTool(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    if (!why.isEmpty())
        return {};
    return FaultGuard([path] { runTool(QStringLiteral("chattr"), {QStringLiteral("-i"), path}); });
}

FaultGuard FaultGuard::smallTmpfs(const QString &folder, const QString &size, QString &why)
{
    why = runTool(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                            QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder});
    if (!why.isEmpty())
        return {};
    return FaultGuard([folder] {
        if (!runTool(QStringLiteral("umount"), {folder}).isEmpty())
            runTool(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
    });
}
