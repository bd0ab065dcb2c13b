#include "windows1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the others are the same number in Unicode.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : char16_t(b);
    return t;
}

constexpr std::array<char16_t, 256> decodeTable = makeTable();

} // namespace

const char16_t *Windows1252::table()
{
    return decodeTable.data();
}

void Windows1252::appendDecoded(QString &out, const char *begin, const char *end)
{
    const qsizetype start = out.size();
    out.resize(start + (end - begin));
    QChar *dst = out.data() + start;
    for (const char *p = begin; p != end; ++p)
        *dst++ = QChar(decodeTable[static_cast<unsigned char>(*p)]);
}

QString Windows1252::decode(QByteArrayView bytes)
{
    QString out;
    appendDecoded(out, bytes.data(), bytes.data() + bytes.size());
    return out;
}

int Windows1252::byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (high[i] == u)
            return 0x80 + i;
    }
    return -1;
}

bool Windows1252::canEncode(QChar c)
{
    return byteOf(c) >= 0;
}

QByteArray Windows1252::encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeInto(out.data(), text);
    return out;
}

char Windows1252::encodeOther(QChar c)
{
    const int b = byteOf(c);
    return char(b < 0 ? '?' : b);
}
