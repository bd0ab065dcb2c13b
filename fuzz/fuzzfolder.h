// A folder of this process's own in memory-backed storage, for a harness that needs the
// two files side by side as the program finds them.
#pragma once

#include <QByteArrayView>
#include <QString>

class FuzzFolder
{
public:
    static QString path();
    // Replaces the file `name` in the folder with these bytes.
    static void put(const QString &name, QByteArrayView bytes);
};
