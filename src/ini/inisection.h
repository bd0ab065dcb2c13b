// One section slot of a document: a name and its ordered value slots.
#pragma once

#include "inivalue.h"
#include "slotindex.h"

#include <QList>
#include <QString>

struct IniSection
{
    QString Name;          // empty marks a free slot
    qint16 ValueCount = 0; // maintained by the operations, never recounted on demand
    QList<IniValue> Values;
    SlotIndex<IniValue> valueIndex;
};
