// A second, deliberately plain reading of the INI syntax, line by line on decoded text,
// to hold the real reader's answers against. Slow and simple on purpose.
#pragma once

#include "iniview.h"

#include <QByteArrayView>

class ReferenceReader
{
public:
    struct Outcome
    {
        IniView view;
        bool overflow = false; // a section, value or parameter past 32767 stopped the reading
    };

    static Outcome parse(QByteArrayView bytes);
};
