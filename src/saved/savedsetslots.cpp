#include "saved/savedsetslots.h"

#include "ini/clsini.h"

#include <algorithm>

SavedSetSlots::SavedSetSlots(const clsINI &ini, const QString &section, qint16 count, const Visit &visit)
    : m_slots(qMax<qint16>(count, 0), qint16(-1))
{
    const QList<IniValue> *values = ini.ValueSlots(section);
    if (!values)
        return;
    // The first slot of a position's name is the one the lookup by name finds. A delete
    // builds this table over every set, so the loop stays on plain pointers.
    qint16 *const table = m_slots.data();
    const qsizetype positions = m_slots.size();
    const IniValue *const first = values->constData();
    for (qsizetype slot = 0; slot < values->size(); ++slot) {
        const IniValue &set = first[slot];
        const qint32 position = positionNamed(set.Name, positions);
        if (position < 0 || table[position] >= 0)
            continue;
        table[position] = qint16(slot);
        if (visit)
            visit(position, set);
    }
}

qint32 SavedSetSlots::positionNamed(QStringView name, qsizetype count)
{
    // A position has at most five digits, and no leading zero.
    if (name.isEmpty() || name.size() > 5 || (name.size() > 1 && name.front() == u'0'))
        return -1;
    qint32 position = 0;
    for (QChar c : name) {
        const char16_t digit = c.unicode() - u'0';
        if (digit > 9)
            return -1;
        position = position * 10 + digit;
    }
    return position < count ? position : -1;
}

namespace {

// What makes a character of comma-joined numbers wrong, from it and the two before it: only
// digits, commas and a "-" that begins a number; no empty number, no lone "-", no "-0", no
// leading zero. Returns the fault bits; `comma` tells whether u ends a number.
unsigned faultAt(char16_t u, char16_t previous, char16_t beforeThat, unsigned &comma)
{
    const unsigned digit = char16_t(u - u'0') <= 9;
    const unsigned starts = previous == u',';
    const unsigned afterMinus = previous == u'-';
    comma = u == u',';
    unsigned fault = !(digit | comma | ((u == u'-') & starts));
    fault |= comma & (starts | afterMinus);
    fault |= afterMinus & (u == u'0');
    fault |= (previous == u'0') & digit & ((beforeThat == u',') | (beforeThat == u'-'));
    return fault;
}

// The most digits in a row.
qsizetype longestNumber(const char16_t *text, qsizetype size)
{
    qsizetype run = 0;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < size; ++i) {
        run = char16_t(text[i] - u'0') <= 9 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

bool SavedSetSlots::areDecimalTexts(QStringView text, qsizetype count)
{
    const char16_t *t = text.utf16();
    const qsizetype size = text.size();
    if (count < 1 || size < 2 * count - 1)
        return false;
    // The text starts as if after a ",", so the first two characters have a history of their own.
    unsigned comma = 0;
    qsizetype commas = 0;
    unsigned fault = faultAt(t[0], u',', u',', comma);
    commas += comma;
    if (size > 1) {
        fault |= faultAt(t[1], t[0], u',', comma);
        commas += comma;
    }
    for (qsizetype i = 2; i < size; ++i) { // vectorises: nothing carries from one character to the next
        fault |= faultAt(t[i], t[i - 1], t[i - 2], comma);
        commas += comma;
    }
    fault |= (t[size - 1] == u',') | (t[size - 1] == u'-');
    if (fault || commas != count - 1)
        return false;
    // Fifteen digits stay exact through a double; all the numbers together rarely have more.
    return size - commas <= 15 || longestNumber(t, size) <= 15;
}
