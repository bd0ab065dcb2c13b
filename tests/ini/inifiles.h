// File helpers for the INI tests: fixtures written from literal bytes, and the bytes of a file.
#pragma once

#include "clsini.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads bytes into the document through a file at path, as the program reads its files.
inline void readBytes(clsINI &ini, const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
    ini.ReadFile(path);
}
