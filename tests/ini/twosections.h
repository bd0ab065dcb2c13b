// The small document the writer tests write: sections A (x=1) and B (y=2).
#pragma once

#include "ini/clsini.h"

#include <QString>

using namespace Qt::StringLiterals;

inline const QString A = u"A"_s;

inline void twoSections(clsINI &ini)
{
    ini.AddSection(A);
    ini.AddValue(A, u"x"_s, {1});
    ini.AddSection(u"B"_s);
    ini.AddValue(u"B"_s, u"y"_s, {2});
}
