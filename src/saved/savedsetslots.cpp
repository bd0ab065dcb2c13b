#include "savedsetslots.h"

#include "clsini.h"

SavedSetSlots::SavedSetSlots(const clsINI &ini, const QString &section, qint16 count)
    : m_values(ini.ValueSlots(section)), m_slots(qMax<qint16>(count, 0), qint16(-1))
{
    if (!m_values)
        return;
    // Digits have no letter case, so a name is found by a position's decimal text only when
    // it is that text; the first such slot is the one the lookup by name finds.
    for (qsizetype slot = 0; slot < m_values->size(); ++slot) {
        const std::optional<qint64> position = decimalNumber(m_values->at(slot).Name);
        if (position && *position >= 0 && *position < m_slots.size() && m_slots[*position] < 0)
            m_slots[*position] = qint16(slot);
    }
}

const IniValue *SavedSetSlots::value(qint32 position) const
{
    const qint16 slot = slotOf(position);
    return slot < 0 ? nullptr : &m_values->at(slot);
}

std::optional<qint64> SavedSetSlots::decimalNumber(QStringView text)
{
    if (!isDecimalText(text))
        return std::nullopt;
    const bool negative = text.front() == u'-';
    qint64 number = 0;
    for (QChar c : text.mid(negative ? 1 : 0))
        number = number * 10 + (c.unicode() - u'0');
    return negative ? -number : number;
}
