// The fuzz harnesses' view into clsINI: its slots and private finders, so that every
// answer of the name index can be held against a walk of the slots.
#pragma once

#include "clsini.h"

class IniTestAccess
{
public:
    static const QList<IniSection> &Sections(const clsINI &ini) { return ini.Sections; }
    static qint16 FindSection(const clsINI &ini, const QString &name) { return ini.FindSection(name); }
    static qint16 FindValue(const clsINI &ini, const QString &section, const QString &value)
    {
        return ini.FindValue(section, value);
    }
    static qint16 FindFreeSection(const clsINI &ini) { return ini.FindFreeSection(); }
    static qint16 FindFreeValue(const clsINI &ini, const QString &section) { return ini.FindFreeValue(section); }
};
