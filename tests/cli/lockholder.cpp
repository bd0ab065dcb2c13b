/*
 * Forks a child that takes an flock on a file and sleeps, so that a test can meet a lock held by
 * another process, then kill and reap the holder.
 */
#include "lockholder.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

bool lockHeld(const QString &lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock belongs to the open file, so this fresh descriptor conflicts with any other holder's;
    // closing it drops a lock won here.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

LockHolder::LockHolder(const QString &lockPath)
{
    m_pid = ::fork();
    if (m_pid == 0) {
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(3);
        for (;;)
            ::pause();
    }
}

LockHolder::~LockHolder()
{
    kill();
    reap();
}

bool LockHolder::holds(const QString &lockPath) const
{
    return m_pid > 0 && lockHeld(lockPath);
}

void LockHolder::kill()
{
    if (m_pid <= 0 || m_killed)
        return;
    ::kill(m_pid, SIGKILL);
    // WNOWAIT leaves the dead child's pid taken until reap() collects it.
    siginfo_t info{};
    ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT);
    m_killed = true;
}

void LockHolder::reap()
{
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
