// Turning the doubles of the number lookups into integers: rounded to the nearest whole
// number, halves to the even neighbour; a result outside the type raises WseError::Overflow.
#pragma once

#include "ini/wseerror.h"

#include <QString>
#include <cmath>
#include <limits>

class WholeNumber
{
public:
    template <typename Int>
    static Int round(double value, const QString &what)
    {
        const double r = std::nearbyint(value); // the default rounding mode sends halves to even
        if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
            throw WseError(WseError::Overflow, QStringLiteral("%1 is out of range (%2)").arg(what).arg(value));
        return Int(r);
    }
};
