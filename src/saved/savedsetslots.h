// Where the saved sets live among the value slots of section "Saved": the slot of value "k"
// for every position k, found in one pass over the slots, so that going through all saved
// sets costs no lookup by name. Valid until a value of the section is added or deleted.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class clsINI;
class IniValue;

class SavedSetSlots
{
public:
    // The positions 0 to count-1 of the section the lookups by name find.
    SavedSetSlots(const clsINI &ini, const QString &section, qint16 count);

    qint16 count() const { return qint16(m_slots.size()); }
    // The slot of the first value named "position", as a lookup by name finds it; -1 when none.
    qint16 slotOf(qint32 position) const { return m_slots.value(position, -1); }
    // The slots of the positions from position on, in order.
    QList<qint16> slotsFrom(qint32 position) const { return m_slots.mid(position); }
    // The value named "position", null when there is none.
    const IniValue *value(qint32 position) const;
    // The first position without a value, -1 when every position has one.
    qint32 firstMissing() const { return qint32(m_slots.indexOf(qint16(-1))); }

    // The number whose decimal text (no sign for 0 and up, no leading zeros) is exactly text.
    // Only such a name is found by asking for the decimal text of a position, and only such a
    // number comes back unchanged from a number lookup.
    static std::optional<qint64> decimalNumber(QStringView text);
    // Whether text is such a decimal text; asked for every weapon that a delete moves.
    static bool isDecimalText(QStringView text)
    {
        const qsizetype sign = !text.isEmpty() && text.front() == u'-';
        const qsizetype digits = text.size() - sign;
        // Fifteen digits stay exact through a double, as the number lookups read them.
        if (digits < 1 || digits > 15)
            return false;
        if (text[sign] == u'0')
            return digits == 1 && !sign; // "-0" comes back as "0"
        for (qsizetype i = sign; i < text.size(); ++i) {
            if (char16_t(text[i].unicode() - u'0') > 9)
                return false;
        }
        return true;
    }

    // Whether text is exactly `count` such decimal texts joined by ",". A delete asks this of
    // every set it moves, so it looks at all characters alike, without a branch for each.
    static bool areDecimalTexts(QStringView text, qsizetype count);

private:
    const QList<IniValue> *m_values = nullptr;
    QList<qint16> m_slots; // position -> slot, -1 for none
};
