#include "codegen/codeline.h"

#include "codegen/hexcodes.h"

#include <algorithm>

namespace {

// A lambda, so that the searches below inline it.
constexpr auto isBlank = [](QChar c) { return c.isSpace(); };

// The number the hex digits of a field stand for; nullopt when it holds any other character.
std::optional<quint64> hexField(QStringView field)
{
    quint64 value = 0;
    for (const QChar c : field) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + quint64(d);
    }
    return value;
}

} // namespace

CodeLine CodeLine::parse(QStringView text, int number)
{
    CodeLine line;
    line.raw = text.trimmed();
    line.number = number;
    const QStringView t = line.raw;
    const QChar *const end = std::find_if(t.begin(), t.end(), isBlank);
    const QChar *const second = std::find_if_not(end, t.end(), isBlank);
    const QStringView address(t.begin(), end);
    const QStringView value(second, t.end());
    if (second == end || address.size() < 4 || address.size() > 11 || value.size() != 4)
        return line;
    const std::optional<quint64> a = hexField(address);
    const std::optional<quint64> v = hexField(value);
    if (!a || !v)
        return line;
    line.valid = true;
    line.field = *a;
    line.digits = int(address.size());
    line.value = quint16(*v);
    return line;
}

QString CodeLine::text() const
{
    if (!valid)
        return raw.toString();
    return QString::number(field, 16).toUpper().rightJustified(digits, u'0') + u' '
           + QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

std::optional<std::pair<CodeLine, CodeLine>> CodeLine::byteLines() const
{
    if (!valid || digits != 8 || (field >> 24) != 0x81 || (field & 1) == 0)
        return std::nullopt;
    const auto byteLine = [this](quint64 at, quint16 byte) {
        CodeLine line = *this;
        line.field = 0x80000000u | (at & 0xFFFFFFu);
        line.value = byte;
        return line;
    };
    return std::pair{byteLine(field, value >> 8), byteLine(field + 1, value & 0xFF)};
}
