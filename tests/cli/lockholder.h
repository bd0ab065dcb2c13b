// A forked copy of the test that takes savedWS.ini's lock as wse-cli does and holds it until
// it is killed; killed and reaped when it goes, whatever the test did.
#pragma once

#include <QString>

#include <sys/types.h>

// Whether a process holds the kernel lock on the lock file: a try of our own fails.
bool lockHeld(const QString &lockPath);

class LockHolder
{
public:
    explicit LockHolder(const QString &lockPath);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // True once the child holds the lock.
    bool holds(const QString &lockPath) const;
    // SIGKILL, and back once the child is dead; it stays a zombie until reaped.
    void kill();
    void reap();

private:
    pid_t m_pid = -1;
    bool m_killed = false;
};
