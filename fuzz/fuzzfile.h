// A file of this process's own in a memory-backed folder, so that the harnesses can read
// their input through clsINI::ReadFile, as start-up does, without wearing the disk.
#pragma once

#include <QByteArrayView>
#include <QString>

class FuzzFile
{
public:
    // The path holding these bytes; the same path on every call.
    static QString hold(QByteArrayView bytes);
};
