/*
 * Turns name characters into pairs of hex digits, and hex text into 32-bit numbers. Each direction
 * has one function that does the work and a wrapper around it: CharToHex returns as a string what
 * writeCharHex puts in a buffer, and HexToLong raises the faults that readHexNumber only reports.
 */
#include "codegen/hexcodes.h"

#include "ini/wseerror.h"

using namespace Qt::StringLiterals;

QString CharToHex(QStringView text)
{
    char16_t hex[2];
    writeCharHex(hex, text);
    return QString(reinterpret_cast<const QChar *>(hex), 2);
}

// `out` needs room for two characters; no terminator is written. "A" is 0x41, so it gives '4' and
// then '1'.
void writeCharHex(char16_t *out, QStringView text)
{
    char16_t u = text.size() == 1 ? text[0].unicode() : u'\0';
    if (u == 0x00B4) // the acute accent stands for the apostrophe
        u = '\'';
    if (u < 0x20 || u > 0x7E || u == '\\')
        u = 0;
    out[0] = hexDigit(u >> 4);
    out[1] = hexDigit(u);
}

HexNumber readHexNumber(QStringView text)
{
    QStringView digits = text;
    while (!digits.isEmpty() && digits.front() == u' ')
        digits = digits.sliced(1);
    while (!digits.isEmpty() && digits.back() == u' ')
        digits.chop(1);
    if (digits.isEmpty())
        return {0, HexNumber::Empty};
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return {0, HexNumber::NotHex};
        value = value * 16 + quint64(d);
        // Tested after each digit, so the 64-bit value never wraps, however long the text is. The
        // number is limited, not the count of digits: "000000001" reads as 1.
        if (value > 0xFFFFFFFFull)
            return {0, HexNumber::TooLarge};
    }
    return {qint32(quint32(value)), HexNumber::None}; // eight digits with the top bit set read as negative
}

qint32 HexToLong(QStringView text)
{
    const HexNumber read = readHexNumber(text);
    switch (read.fault) {
    case HexNumber::None:
        break;
    case HexNumber::Empty:
        throw WseError(WseError::TypeMismatch, u"an empty text is not a hexadecimal number"_s);
    case HexNumber::NotHex:
        throw WseError(WseError::TypeMismatch, u"\"%1\" is not a hexadecimal number"_s.arg(text));
    case HexNumber::TooLarge:
        throw WseError(WseError::Overflow, u"\"%1\" does not fit in 32 bits"_s.arg(text));
    }
    return read.value;
}
