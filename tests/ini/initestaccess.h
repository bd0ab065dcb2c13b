// Test access to clsINI's private finders and slots, and a one-line picture of a document
// that shows every slot, free ones included, with its counts.
#pragma once

#include "clsini.h"

#include <QString>

using namespace Qt::StringLiterals;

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
    static QString dump(const clsINI &ini)
    {
        QString out = QString::number(ini.GetSectionCount());
        for (const IniSection &section : ini.Sections) {
            out += u"|["_s + section.Name + u']' + QString::number(section.ValueCount);
            for (const IniValue &value : section.Values) {
                out += u' ' + value.Name + u'=';
                for (const QString &p : value.Parameters())
                    out += u'(' + p + u')';
                if (value.ParameterCount != value.storedParameters())
                    out += u'!' + QString::number(value.ParameterCount);
            }
        }
        return out;
    }
};
