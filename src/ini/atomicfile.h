// Replaces a file's content all at once: the new bytes go to a temporary file in the
// same folder, are synced to disk, and only then renamed over the old file. On any
// failure the old file stays whole and the result says why.
#pragma once

#include "ioresult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

class AtomicFile
{
public:
    // Writes the content into the temporary file; false when a write to it failed.
    using Content = std::function<bool(QIODevice &file)>;

    static IoResult write(const QString &path, const QByteArray &bytes);
    // For content made while it is written, so that it never has to be in memory whole.
    static IoResult write(const QString &path, const Content &content);
};
