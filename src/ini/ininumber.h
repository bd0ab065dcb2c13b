// The text-to-number conversion of the number lookups: a decimal number whose separator is ",".
#pragma once

#include <QStringView>

class IniNumber
{
public:
    enum Outcome { Number, NotANumber, TooLarge };
    struct Result
    {
        Outcome outcome;
        double value; // meaningful for Number only
    };

    // Accepts, between optional blanks: an optional sign, digits with at most one ",",
    // and an optional exponent (E or e, an optional sign, digits). Nothing else.
    static Result parse(QStringView text);
};
