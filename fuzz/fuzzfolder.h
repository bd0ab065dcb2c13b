// A folder of this process's own in memory-backed storage (/dev/shm), where the harnesses
// put their input as the files the program reads. Folders of processes that have ended
// are removed.
#pragma once

#include <QByteArrayView>
#include <QString>

class FuzzFolder
{
public:
    static QString path();
    // Replaces the file `name` in the folder with these bytes; returns its path.
    static QString put(const QString &name, QByteArrayView bytes);
    // Gives the file `name` a second name, `alias`: the same bytes without a second write.
    static void alias(const QString &name, const QString &alias);
    // Empties the folder, so that a run finds none of the files an earlier run left
    // (lock files, the temporary file of a write that stopped half-way).
    static void reset();

private:
    static void removeEnded(const QString &base);
};
