// One section slot of a document: a name and its ordered value slots.
#pragma once

#include "ini/inivalue.h"
#include "ini/slotindex.h"

#include <QList>
#include <QString>

struct IniSection
{
    QString Name;          // empty marks a free slot
    qint16 ValueCount = 0; // maintained by the operations, never recounted on demand
    QList<IniValue> Values;
    SlotIndex<IniValue> valueIndex;
    // While the section holds what the reader made of the file, and every one of its value
    // slots is named: its value lines as the writer writes them, each ended by CR LF, in one
    // text, which the writer streams instead of going through the slots. Null otherwise;
    // every change of the section's values drops it.
    QString valueLines;
};
