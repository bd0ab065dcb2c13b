// The base of the INI suites that read their documents from literal bytes, each through a
// file of its own temporary folder.
#pragma once

#include "ini/clsini.h"
#include "inifiles.h"

#include <QObject>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class IniReadSuite : public QObject
{
protected:
    clsINI read(const QByteArray &bytes)
    {
        clsINI ini;
        readBytes(ini, m_dir.filePath(u"fixture.ini"_s), bytes);
        return ini;
    }

    QTemporaryDir m_dir;
};
