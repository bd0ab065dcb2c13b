// Test access to clsINI's slots and private finders, for tests and fuzz harnesses that hold
// its answers against a walk of the slots, and a one-line picture of a document that shows
// every slot, free ones included, with its counts.
#pragma once

#include "ini/clsini.h"

#include <QList>
#include <QString>

class IniTestAccess
{
public:
    static qint16 FindSection(const clsINI &ini, const QString &name) { return ini.FindSection(name); }
    static qint16 FindValue(const clsINI &ini, const QString &section, const QString &value)
    {
        return ini.FindValue(section, value);
    }
    static qint16 FindFreeSection(const clsINI &ini) { return ini.FindFreeSection(); }
    static qint16 FindFreeValue(const clsINI &ini, const QString &section) { return ini.FindFreeValue(section); }
    static const QList<IniSection> &Sections(const clsINI &ini) { return ini.Sections; }

    // "<SectionCount>" then per section slot "|[<Name>]<ValueCount>" and per value slot
    // " <Name>=(<p1>)(<p2>)"; "!<ParameterCount>" follows a value whose count disagrees.
    static QString dump(const clsINI &ini);
};
