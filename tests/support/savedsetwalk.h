// The saved-set store's lookups and delete as plain walks of lookups by name, one position
// at a time, for checking the store's own one-pass versions against them.
#pragma once

#include "codegen/codegenerator.h"
#include "ini/clsini.h"

#include <QString>

namespace SavedSetWalk {

inline QString section()
{
    return QStringLiteral("Saved");
}

// The first position whose set has that name; a position without one compares as `hole`.
inline qint32 exists(const clsINI &ini, qint16 count, const QString &name, const QString &hole)
{
    for (qint32 i = 0; i < count; ++i) {
        const QString k = QString::number(i);
        const bool stored = ini.ValueExists(section(), k) && ini.ParameterExists(section(), k, 1);
        if ((stored ? ini.INIGet(section(), k, 1) : hole) == name)
            return i;
    }
    return -1;
}

// Each later set moves down with INIGet of its name and set and INIGetNumber of each
// weapon, then the last value goes.
inline void remove(clsINI &ini, qint16 position)
{
    const qint16 count = ini.GetValueCount(section());
    for (qint32 i = position; i <= count - 2; ++i) {
        const QString from = QString::number(i + 1);
        IniParameterList parameters{ini.INIGet(section(), from, 1, QString()),
                                    ini.INIGet(section(), from, 2, QString())};
        for (qint16 j = 0; j < 8; ++j)
            parameters.append(CodeGenerator::decimalText(ini.INIGetNumber(section(), from, qint16(3 + j), 0.0)));
        ini.INISet(section(), QString::number(i), parameters);
    }
    ini.DelValue(section(), QString::number(count - 1));
}

} // namespace SavedSetWalk
