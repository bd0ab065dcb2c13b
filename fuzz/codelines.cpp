#include "codelines.h"

#include "codegen/cheatformats.h"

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

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The field pairs of one line: eight hex digits, blanks or tabs, four hex digits, with no
// hex digit either side; the search goes on after each one found.
void fieldsOf(QStringView line, QStringList &into)
{
    const QChar *const begin = line.begin();
    const QChar *const end = line.end();
    const QChar *at = begin;
    while (end - at > 8) {
        const QChar *const notHex = std::find_if_not(at, at + 8, isHex);
        if (notHex != at + 8) { // no field starts before it either
            at = notHex + 1;
            continue;
        }
        const QChar *const value = std::find_if_not(at + 8, end, isBlank);
        const bool field = (at == begin || !isHex(at[-1])) && value != at + 8 && end - value >= 4
                           && std::all_of(value, value + 4, isHex) && (end - value == 4 || !isHex(value[4]));
        if (!field) {
            ++at;
            continue;
        }
        QString pair = QStringView(at, 8).toString();
        pair += u' ';
        pair += QStringView(value, 4);
        into.append(pair.toUpper());
        at = value + 4;
    }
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
        QStringList fields;
        fieldsOf(QStringView(start, at), fields);
        found.starts.append(found.lines.size());
        // Line by line: byteExact turns one line into one or two, never joins lines.
        if (!fields.isEmpty())
            found.lines += CheatFormats::byteExact(fields);
        if (at == end)
            return found;
        if (*at == u'\r' && at + 1 != end && at[1] == u'\n')
            ++at;
        start = at + 1;
    }
}

QString CodeLines::firstMissing(const QStringList &lines, const QStringList &text, qsizetype from)
{
    qsizetype at = from;
    for (const QString &line : lines) {
        while (at < text.size() && text[at] != line)
            ++at;
        if (at == text.size())
            return line;
        ++at;
    }
    return QString();
}
