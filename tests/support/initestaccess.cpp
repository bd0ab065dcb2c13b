/*
 * Walks the slots of Sections and of each section's Values in stored order and sets them beside
 * the document's own counts, so two documents can be compared as two strings.
 */
#include "initestaccess.h"

using namespace Qt::StringLiterals;

QString IniTestAccess::dump(const clsINI &ini)
{
    QString out = QString::number(ini.GetSectionCount());
    for (const IniSection &section : ini.Sections) {
        out += u"|["_s + section.Name + u']' + QString::number(section.ValueCount);
        for (const IniValue &value : section.Values) {
            out += u' ' + value.Name + u'=';
            for (const QString &p : value.Parameters())
                out += u'(' + p + u')';
            // A count of 3 over 2 stored parameters adds "!3".
            if (value.ParameterCount != value.storedParameters())
                out += u'!' + QString::number(value.ParameterCount);
        }
    }
    return out;
}
