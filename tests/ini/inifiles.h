// File helpers for the INI tests: a document read from literal bytes through a file.
#pragma once

#include "ini/clsini.h"
#include "testfiles.h"

#include <QByteArray>
#include <QString>

// Reads bytes into the document through a file at path, as the program reads its files.
inline void readBytes(clsINI &ini, const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
    ini.ReadFile(path);
}
