#include "codegen/codeline.h"

#include "codegen/hexcodes.h"

#include <algorithm>

namespace {

// A lambda, so that the searches below inline it.
constexpr auto isBlank = [](QChar c) { return c.isSpace(); };

} // namespace

// One walk along the line, each digit read as it is met: every line of every text read
// passes here.
CodeLine CodeLine::parse(QStringView text, int number)
{
    // Most lines have no blank at either end (Create Code writes none): those need no trim.
    // Printable ASCII is never a blank; any other end character is left to trimmed().
    const auto printable = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    if (text.isEmpty() || (printable(text.front()) && printable(text.back())))
        return parseTrimmed(text, number);
    return parseTrimmed(text.trimmed(), number);
}

CodeLine CodeLine::parseTrimmed(QStringView trimmed, int number)
{
    CodeLine line;
    line.raw = trimmed;
    line.number = number;
    const QChar *at = line.raw.begin();
    const QChar *const end = line.raw.end();
    quint64 field = 0;
    int digits = 0;
    for (int d; at != end && (d = hexDigitValue(*at)) >= 0; ++at) {
        if (++digits > 11)
            return line;
        field = field * 16 + quint64(d);
    }
    // The address field ends at a blank.
    if (digits < 4 || at == end || !isBlank(*at))
        return line;
    at = std::find_if_not(at, end, isBlank);
    if (end - at != 4)
        return line;
    quint16 value = 0;
    for (; at != end; ++at) {
        const int d = hexDigitValue(*at);
        if (d < 0)
            return line;
        value = quint16(value * 16 + d);
    }
    line.valid = true;
    line.field = field;
    line.digits = digits;
    line.value = value;
    return line;
}

namespace {

// The digits of `value` written backwards from `end`; what is left before them stays '0'.
void writeHexBefore(QChar *end, quint64 value)
{
    for (; value != 0; value >>= 4)
        *--end = QChar(hexDigit(unsigned(value)));
}

} // namespace

// One text, written in place: the emulator forms write every line of a code through here.
QString CodeLine::text() const
{
    if (!valid)
        return raw.toString();
    Q_ASSERT(field >> (4 * digits) == 0); // parse reads no more digits than it counts
    QString text(digits + 5, u'0');
    QChar *const begin = text.data();
    writeHexBefore(begin + digits, field);
    begin[digits] = u' ';
    writeHexBefore(begin + digits + 5, value);
    return text;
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
