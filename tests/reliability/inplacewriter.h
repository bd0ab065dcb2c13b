// A deliberately unsafe writer for the tests only: it truncates the file and writes the
// new bytes into it in small pieces, as a plain sequential writer does. A crash in between
// leaves a cut-off file, which the kill test must catch.
#pragma once

#include "ini/ioresult.h"

#include <QByteArray>
#include <QString>

class InPlaceWriter
{
public:
    static IoResult write(const QString &path, const QByteArray &bytes);
};
