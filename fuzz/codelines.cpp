#include "codelines.h"

#include "codegen/cheatformats.h"
#include "codegen/codeline.h"
#include "codegen/hexcodes.h"
#include "codegen/linewalker.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QStringList CodeLines::ofCode(const QString &code)
{
    QStringList lines;
    for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(code))
        lines += cheat.lines;
    return CheatFormats::byteExact(lines);
}

qsizetype CodeLines::InText::from(int line) const
{
    const qsizetype k = qMax(line, 1) - 1;
    return k < starts.size() ? starts[k] : lines.size();
}

namespace {

// Lambdas rather than functions, so that the searches that take them inline them.
constexpr auto isHex = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
};

constexpr auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };

constexpr CodeLines::Pair noPair = ~CodeLines::Pair(0); // above any pair of 12 digits

CodeLines::Pair hexOf(const QChar *digits, qsizetype count)
{
    CodeLines::Pair value = 0;
    for (qsizetype k = 0; k < count; ++k)
        value = value * 16 + CodeLines::Pair(hexDigitValue(digits[k]));
    return value;
}

CodeLines::Pair pair(quint64 field, quint64 value)
{
    return field << 16 | value;
}

// A pair as CheatFormats::byteExact writes it: a 16-bit line at an odd address becomes the
// two byte lines that do the same, as CodeLine::byteLines makes them.
void addByteExact(quint64 field, quint64 value, QList<CodeLines::Pair> &into)
{
    if ((field >> 24) != 0x81 || (field & 1) == 0) {
        into.append(pair(field, value));
        return;
    }
    into.append(pair(0x80000000u | (field & 0xFFFFFFu), value >> 8));
    into.append(pair(0x80000000u | ((field + 1) & 0xFFFFFFu), value & 0xFF));
}

// The field pairs of one line: eight hex digits, blanks or tabs, four hex digits, with no
// hex digit either side; the search goes on after each one found. So an address field is a
// whole run of exactly eight hex digits, and the search leaps from run to run.
void fieldsOf(QStringView line, QList<CodeLines::Pair> &into)
{
    const QChar *const end = line.end();
    const QChar *at = line.begin();
    while (end - at > 8) {
        const QChar *const field = std::find_if(at, end, isHex);
        at = std::find_if_not(field, end, isHex);
        if (at - field != 8)
            continue;
        const QChar *const value = std::find_if_not(at, end, isBlank);
        if (value == at || end - value < 4 || !std::all_of(value, value + 4, isHex)
            || (end - value > 4 && isHex(value[4])))
            continue;
        addByteExact(hexOf(field, 8), hexOf(value, 4), into);
        at = value + 4;
    }
}

// The pair of a line written exactly "XXXXXXXX YYYY" in upper case, as a text's pairs
// are; for any other line one that no text holds.
CodeLines::Pair pairOf(QStringView line)
{
    const auto isUpperHex = [](QChar c) { return isHex(c) && !(c >= u'a' && c <= u'f'); };
    if (line.size() != 13 || line[8] != u' ' || !std::all_of(line.begin(), line.begin() + 8, isUpperHex)
        || !std::all_of(line.begin() + 9, line.end(), isUpperHex))
        return noPair;
    return pair(hexOf(line.begin(), 8), hexOf(line.begin() + 9, 4));
}

} // namespace

CodeLines::InText CodeLines::inText(const QString &text)
{
    InText found;
    const QChar *const end = text.end();
    const QChar *start = text.begin();
    for (const QChar *at = start;; ++at) {
        if (at != end && *at != u'\r' && *at != u'\n')
            continue;
        found.starts.append(found.lines.size());
        fieldsOf(QStringView(start, at), found.lines);
        if (at == end)
            return found;
        if (*at == u'\r' && at + 1 != end && at[1] == u'\n')
            ++at;
        start = at + 1;
    }
}

// The lines CheatFormats::cheats takes, split as byteExact splits them: only a field pair
// can be a 16-bit line at an odd address. A line that parses with an address field of
// eight digits is a field pair as cheats() writes it (blanks collapsed, upper case), so only
// the other lines need that text.
QList<CodeLines::Pair> CodeLines::pairsOfCode(const QString &code)
{
    QList<Pair> pairs;
    for (LineWalker lines(code); lines.next();) {
        const QStringView trimmed = lines.line().trimmed();
        const bool header = trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"');
        if (trimmed.isEmpty() || header)
            continue;
        const CodeLine line = CodeLine::parse(trimmed, 0);
        const Pair p = line.valid && line.digits == 8 ? pair(line.field, line.value)
                                                      : pairOf(trimmed.toString().simplified().toUpper());
        if (p == noPair)
            pairs.append(p);
        else
            addByteExact(p >> 16, p & 0xFFFF, pairs);
    }
    return pairs;
}

qsizetype CodeLines::firstMissing(const QList<Pair> &lines, const QList<Pair> &text, qsizetype from)
{
    qsizetype at = from;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        while (at < text.size() && text[at] != lines[k])
            ++at;
        if (at == text.size())
            return k;
        ++at;
    }
    return -1;
}
