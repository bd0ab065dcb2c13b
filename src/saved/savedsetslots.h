// Where the saved sets live among the value slots of section "Saved": the slot of value "k"
// for every position k, found in one pass over the slots, so that going through all saved
// sets costs no lookup by name. Valid until a value of the section is added or deleted.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class clsINI;
class IniValue;

class SavedSetSlots
{
public:
    // Called with each position's set while the table is built, in the order of the slots,
    // so that a caller that looks at every set does so in the same pass.
    using Visit = std::function<void(qint32 position, const IniValue &set)>;

    // The positions 0 to count-1 of the section the lookups by name find.
    SavedSetSlots(const clsINI &ini, const QString &section, qint16 count, const Visit &visit = {});

    qint16 count() const { return qint16(m_slots.size()); }
    // The slot of the position, -1 when it has no value.
    qint16 slotOf(qint32 position) const { return m_slots.value(position, qint16(-1)); }
    // The slots of the positions from position on, in order.
    QList<qint16> slotsFrom(qint32 position) const { return m_slots.mid(position); }
    // The first position without a value, -1 when every position has one.
    qint32 firstMissing() const { return qint32(m_slots.indexOf(qint16(-1))); }

    // Whether text is exactly `count` decimal texts of whole numbers joined by ",": no sign
    // for 0 and up, no leading zeros, at most fifteen digits. Only such a number comes back
    // unchanged from a number lookup. A delete asks this of every set it moves, so it looks
    // at all characters alike, without a branch for each.
    static bool areDecimalTexts(QStringView text, qsizetype count);

    // The position whose decimal text name is, -1 for none of 0 to count-1. Digits have no
    // letter case, so only such a name is found by asking for a position's decimal text.
    static qint32 positionNamed(QStringView name, qsizetype count);

private:
    QList<qint16> m_slots; // position -> the slot of the first value named so, -1 for none
};
