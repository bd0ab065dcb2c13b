// Turns the bytes of an INI file into section slots. Lenient: lines it does not
// recognise are skipped. Stops at the first section, value or parameter past 32767.
#pragma once

#include "inisection.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

class IniReader
{
public:
    struct Outcome
    {
        QList<IniSection> sections; // counts already set to the slots read
        QString overflow;           // what passed the 16-bit limit; empty when nothing did
    };

    static Outcome parse(QByteArrayView bytes);
};
