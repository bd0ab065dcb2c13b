/*
 * Wraps the header's inline loops in calls that allocate the result, and looks up the characters
 * those loops cannot copy by number.
 */
#include "ini/windows1252.h"

QString Windows1252::decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeInto(out.data_ptr().data(), bytes);
    return out;
}

int Windows1252::byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100))
        return u;
    // U+20AC matches entry 0 and gives 0x80; U+0080 matches none and gives -1.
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
