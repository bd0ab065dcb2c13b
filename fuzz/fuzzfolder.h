// A folder of this process's own in memory-backed storage (/dev/shm), where the harnesses
// put their input as the files the program reads. Folders of processes that have ended
// are removed.
#pragma once

#include <QByteArrayView>
#include <QStringList>

class FuzzFolder
{
public:
    static QString path();
    // Leaves the folder holding these bytes under each of the names and nothing else, so
    // that a run finds none of the files an earlier run left (lock files, the temporary
    // file of a write that stopped half-way, a file written in place of one of the names).
    // The names are one file: what the last run left of it untouched is written over in
    // place, through a descriptor kept open, which spares making and removing files on
    // every run; the folder, too, stays open between looks. The ordinary files named in
    // `alike` stay as well: files the program makes empty and never writes (a lock file),
    // which it treats the same whether it finds or makes them.
    static void hold(const QStringList &names, QByteArrayView bytes, const QStringList &alike = {});

private:
    static void removeEnded(const QString &base);
};
