// Replaces a file's content all at once: the new bytes go to a temporary file in the
// same folder, are synced to disk, and only then renamed over the old file. On any
// failure the old file stays whole and the result says why, in the words of the system
// call that failed. The new file keeps the old one's mode, owner and group, and its
// modification time is later than the old one's, so that each version of the file has a
// time of its own even when the clock is coarser than the writes.
#pragma once

#include "ini/ioresult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
struct stat;

class AtomicFile
{
public:
    // Writes the content into the temporary file; false when a write to it failed.
    using Content = std::function<bool(QIODevice &file)>;

    static IoResult write(const QString &path, const QByteArray &bytes);
    // For content made while it is written, so that it never has to be in memory whole.
    // `written`, when given, receives the status of the file renamed into place, taken on
    // its own descriptor: a change another program makes right after is not taken for it.
    static IoResult write(const QString &path, const Content &content, struct stat *written = nullptr);

    // Writes all the bytes, asking again after a short write, so that a failure carries
    // the system's reason (a disk that fills up first takes part of a write without error).
    static bool writeAll(QIODevice &file, const char *data, qint64 size);
};
