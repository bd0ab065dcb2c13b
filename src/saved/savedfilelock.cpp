#include "saved/savedfilelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString ownerName(uid_t uid)
{
    const passwd *user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

} // namespace

SavedFileLock::SavedFileLock(const QString &path) : m_path(path), m_lockPath(lockPathOf(path)) {}

SavedFileLock::~SavedFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // frees the lock; the file stays for the next holder
}

SavedFileLock::Outcome SavedFileLock::acquire(std::chrono::milliseconds wait)
{
    if (!open())
        return Outcome::Failed;
    const QDeadlineTimer deadline(wait);
    int pause = 1; // ms, doubled up to 32 so that many waiting processes share the lock quickly
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Locked;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_problem = named(u"cannot be locked (%1)"_s.arg(systemText(errno)));
            return Outcome::Failed;
        }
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

// Read-only is enough for flock, so a lock file another user made serves everyone who
// may read it. Never through a link (a dangling one would make its target), never a
// FIFO's wait for a writer: only an ordinary file.
bool SavedFileLock::open()
{
    const QByteArray name = QFile::encodeName(m_lockPath);
    m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (m_fd < 0) {
        m_problem = whyNotOpened(errno);
        return false;
    }
    struct stat st = {};
    if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
        return true;
    m_problem = S_ISDIR(st.st_mode) ? named(u"is a folder; remove it"_s)
                                    : named(u"is not an ordinary file; remove it"_s);
    ::close(m_fd);
    m_fd = -1;
    return false;
}

QString SavedFileLock::whyNotOpened(int error) const
{
    const QFileInfo info(m_lockPath);
    if (error == ELOOP && info.isSymLink()) {
        const QString target = QDir::toNativeSeparators(info.symLinkTarget());
        return info.exists() ? named(u"is a link (to \"%1\"), not a file; remove it"_s.arg(target))
                             : named(u"is a link to \"%1\", which does not exist; remove it"_s.arg(target));
    }
    if (error == EISDIR)
        return named(u"is a folder; remove it"_s);
    struct stat st = {};
    const bool exists = ::lstat(QFile::encodeName(m_lockPath).constData(), &st) == 0;
    if ((error == EACCES || error == EPERM) && exists && st.st_uid != ::geteuid())
        return named(u"belongs to the user %1 and may not be read by you; ask them or an administrator "
                     "to remove it"_s.arg(ownerName(st.st_uid)));
    if ((error == EACCES || error == EROFS) && !exists)
        return named(u"cannot be made: the folder \"%1\" is read-only (%2)"_s
                         .arg(QDir::toNativeSeparators(info.absolutePath()), systemText(error)));
    return named(u"cannot be opened (%1)"_s.arg(systemText(error)));
}

// "savedWS.ini.lock is a folder; remove it (in "/home/me/wse")": the name first, as the
// user sees it in the folder.
QString SavedFileLock::named(const QString &cause) const
{
    const QFileInfo info(m_lockPath);
    return u"%1 %2 (in \"%3\")"_s.arg(info.fileName(), cause, QDir::toNativeSeparators(info.absolutePath()));
}
