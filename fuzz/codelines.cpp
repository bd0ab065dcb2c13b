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

bool allHex(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isHex);
}

// The field pairs of one line: eight hex digits, blanks or tabs, four hex digits, with no
// hex digit either side; the search goes on after each one found.
void fieldsOf(QStringView line, QStringList &into)
{
    const qsizetype size = line.size();
    qsizetype at = 0;
    while (at + 8 < size) {
        if ((at > 0 && isHex(line[at - 1])) || !allHex(line.sliced(at, 8))) {
            ++at;
            continue;
        }
        qsizetype value = at + 8;
        while (value < size && (line[value] == u' ' || line[value] == u'\t'))
            ++value;
        const qsizetype end = value + 4;
        if (value == at + 8 || end > size || !allHex(line.sliced(value, 4)) || (end < size && isHex(line[end]))) {
            ++at;
            continue;
        }
        QString field = line.sliced(at, 8).toString();
        field += u' ';
        field += line.sliced(value, 4);
        into.append(field.toUpper());
        at = end;
    }
}

} // namespace

CodeLines::InText CodeLines::inText(const QString &text)
{
    InText found;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u'\r' && text[at] != u'\n')
            continue;
        QStringList fields;
        fieldsOf(QStringView(text).sliced(start, at - start), fields);
        found.starts.append(found.lines.size());
        // Line by line: byteExact turns one line into one or two, never joins lines.
        found.lines += CheatFormats::byteExact(fields);
        if (at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    return found;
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
