// A folder of this process's own in memory-backed storage, where the harnesses put their
// input as the files the program reads. Folders of processes that have ended are removed.
#pragma once

#include <QByteArrayView>
#include <QString>

class FuzzFolder
{
public:
    static QString path();
    // Replaces the file `name` in the folder with these bytes; returns its path.
    static QString put(const QString &name, QByteArrayView bytes);

private:
    static void removeEnded(const QString &base);
};
