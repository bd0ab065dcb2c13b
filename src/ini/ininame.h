// Case-blind matching of section and value names: both sides lower-cased by the user's locale.
#pragma once

#include <QString>

class IniName
{
public:
    // The form two names are compared in. Shares the text when it is already lower case.
    static QString lower(const QString &name);
    // lower(a) == lower(b), without a lower-cased copy when both names are ASCII.
    static bool matches(const QString &a, const QString &b);
};
