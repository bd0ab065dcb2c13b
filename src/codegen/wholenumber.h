// Turning the doubles of the number lookups into integers: rounded to the nearest whole
// number, halves to the even neighbour; a result outside the type raises WseError::Overflow.
#pragma once

#include "ini/wseerror.h"

#include <QString>
#include <cmath>
#include <limits>
#include <type_traits>

class WholeNumber
{
public:
    template <typename Int>
    static Int round(double value, const QString &what)
    {
        return round<Int>(value, [&what] { return what; });
    }

    // The same, with `describe()` giving the words for the number only when it is told:
    // for the lookups made on every choice, whose number nearly always fits.
    template <typename Int, typename Describe>
    requires std::is_invocable_r_v<QString, const Describe &>
    static Int round(double value, const Describe &describe)
    {
        const double r = std::nearbyint(value); // the default rounding mode sends halves to even
        if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
            // One arg for both: the words may quote a file name that holds a "%1".
            throw WseError(WseError::Overflow,
                           QStringLiteral("%1 is out of range (%2)").arg(describe(), QStringLiteral("%1").arg(value)));
        return Int(r);
    }
};
