// The lock between processes that makes each change of savedWS.ini one transaction: a
// QLockFile beside the file ("savedWS.ini.lock"), held while the file is read, changed and
// written. Waiting is bounded. A lock whose owner is gone is taken over; a live owner's
// lock is never broken, however long it is held.
#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

class SavedFileLock
{
public:
    explicit SavedFileLock(const QString &path);

    enum class Outcome {
        Locked, // held until this object goes
        Busy,   // another program held it all the time
        Failed, // the lock file could not be made: the folder is read-only, the disk full, ...
    };
    // Waits up to `wait` for the lock, sleeping between tries. Unless Locked, problem()
    // says why in words for the user.
    Outcome acquire(std::chrono::milliseconds wait);
    QString problem() const { return m_problem; }

private:
    void takeOverAbandoned();
    QString whyNotMade() const;

    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};
