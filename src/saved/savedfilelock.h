// The lock between processes that makes each change of savedWS.ini one transaction: a
// kernel lock (flock) on a lock file beside the file that is written ("savedWS.ini.lock"),
// held while the file is read, changed and written. The lock file is never removed: the
// kernel frees the lock when its holder ends, however it ends, so no lock is ever broken
// and none outlives its holder. Waiting is bounded and happens only while a live process
// holds the lock; a lock file that cannot be opened or locked is told at once.
#pragma once

#include <QString>

#include <chrono>

class SavedFileLock
{
public:
    // `path` is the file that is written, links already resolved.
    explicit SavedFileLock(const QString &path);
    ~SavedFileLock(); // releases the lock
    SavedFileLock(const SavedFileLock &) = delete;
    SavedFileLock &operator=(const SavedFileLock &) = delete;

    enum class Outcome {
        Locked, // held until this object goes
        Busy,   // another process held it all the time
        Failed, // the lock file could not be opened or locked: a folder, a dangling link, ...
    };
    // Waits up to `wait` while another process holds the lock, sleeping between tries.
    // Unless Locked, problem() says why in words for the user.
    Outcome acquire(std::chrono::milliseconds wait);
    QString problem() const { return m_problem; }

    static QString lockPathOf(const QString &path) { return path + QStringLiteral(".lock"); }

private:
    bool open();
    QString whyNotOpened(int error) const;
    QString named(const QString &cause) const;

    QString m_path;
    QString m_lockPath;
    int m_fd = -1;
    QString m_problem;
};
