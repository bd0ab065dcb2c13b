// Moving between name characters, address texts and the hexadecimal notation of the codes.
#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The two uppercase hex digits of the byte a code writes for one name character:
// printable ASCII gives its code (the acute accent counts as the apostrophe),
// the backslash, the empty text, longer texts and every other character give "00".
QString CharToHex(QStringView text);
// Writes the two digits CharToHex gives to `out`, without making a text of its own: a
// code writes them for every character of a name.
void writeCharHex(char16_t *out, QStringView text);

namespace HexDigits {
// The value of each ASCII character as a hex digit, -1 for none.
constexpr std::array<qint8, 128> values = [] {
    std::array<qint8, 128> v{};
    v.fill(-1);
    for (int d = 0; d < 10; ++d)
        v[size_t('0' + d)] = qint8(d);
    for (int d = 0; d < 6; ++d)
        v[size_t('A' + d)] = v[size_t('a' + d)] = qint8(10 + d);
    return v;
}();
} // namespace HexDigits

// The value of one hex digit (either case), -1 for any other character. Inline, and one
// look-up rather than three ranges: the code reader asks it for every character of every
// line it reads.
inline int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    return u < HexDigits::values.size() ? HexDigits::values[u] : -1;
}

// The upper-case hex digit of the low four bits: every code line is written with these.
inline char16_t hexDigit(unsigned value)
{
    return u"0123456789ABCDEF"[value & 0xF];
}

// Reads up to eight hex digits (either case, blanks around them allowed) as a 32-bit
// number; eight digits with the top bit set read as two's complement (FFFFFFFF is -1).
// Raises WseError::TypeMismatch for empty or non-hex text, Overflow past 32 bits.
qint32 HexToLong(QStringView text);

// What HexToLong reads, or why it would raise, without raising: for a caller that tells a
// bad address in its own words (an exception thrown only to be caught costs far more).
struct HexNumber
{
    enum Fault { None, Empty, NotHex, TooLarge }; // TooLarge is HexToLong's Overflow
    qint32 value = 0;
    Fault fault = None;
};
HexNumber readHexNumber(QStringView text);
