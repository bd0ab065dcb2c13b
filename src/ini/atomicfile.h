// Replaces a file's content all at once: the new bytes go to a temporary file in the
// same folder, are synced to disk, and only then renamed over the old file. On any
// failure the old file stays whole and the result says why.
#pragma once

#include "ioresult.h"

#include <QByteArray>
#include <QString>

class AtomicFile
{
public:
    static IoResult write(const QString &path, const QByteArray &bytes);
};
