#include "savedfilelock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

SavedFileLock::SavedFileLock(const QString &path) : m_path(path), m_lock(path + u".lock"_s)
{
    // Never stale by age alone: only a lock whose owner has gone is taken over.
    m_lock.setStaleLockTime(0);
}

SavedFileLock::Outcome SavedFileLock::acquire(std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    int pause = 1; // ms, doubled up to 32 so that many waiting processes share the lock quickly
    for (;;) {
        if (m_lock.tryLock(0))
            return Outcome::Locked;
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_problem = u"its lock file \"%1.lock\" could not be made (%2)"_s.arg(QDir::toNativeSeparators(m_path),
                                                                                  whyNotMade());
            return Outcome::Failed;
        }
        takeOverAbandoned();
        if (deadline.hasExpired()) {
            m_problem = u"\"%1\" is being changed by another program; try again"_s
                            .arg(QDir::toNativeSeparators(m_path));
            return Outcome::Busy;
        }
        const int jitter = QRandomGenerator::global()->bounded(pause + 1);
        QThread::msleep(ulong(qMin<qint64>(pause + jitter, qMax<qint64>(deadline.remainingTime(), 1))));
        pause = qMin(pause * 2, 32);
    }
}

// QLockFile takes over a lock whose owner's process is gone. A lock file left without an
// owner's name (a process killed while making it), or by a process that has died but is not
// yet reaped, is removed here once it is a second old: removing succeeds only when no live
// process holds the file's system lock, and by then its maker has long written its name.
void SavedFileLock::takeOverAbandoned()
{
    const QFileInfo info(m_path + u".lock"_s);
    if (info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) >= 1000)
        m_lock.removeStaleLockFile();
}

// QLockFile tells only that it failed: making a file of its size the same way tells why.
QString SavedFileLock::whyNotMade() const
{
    const QByteArray name = QFile::encodeName(m_path + u".lock"_s);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const char content[64] = {};
    const bool written = ::write(fd, content, sizeof content) == qsizetype(sizeof content);
    const int error = errno;
    ::close(fd);
    ::unlink(name.constData());
    return written ? u"the reason is not known"_s : QString::fromLocal8Bit(std::strerror(error));
}
