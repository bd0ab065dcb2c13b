// The 8-bit code page of the INI files. Every byte maps to one character and back,
// the five unassigned bytes included, so a file reads back byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class Windows1252
{
public:
    static QChar toChar(unsigned char byte) { return QChar(table()[byte]); }
    // Appends the decoded bytes [begin, end) to out.
    static void appendDecoded(QString &out, const char *begin, const char *end);
    static QString decode(QByteArrayView bytes);
    // A character the code page cannot hold becomes '?'.
    static QByteArray encode(QStringView text);
    // Writes text.size() bytes from out on and returns the end.
    static char *encodeInto(char *out, QStringView text)
    {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            // ASCII and Latin-1 keep their number; the rest goes through the table.
            *out++ = (u < 0x80 || (u >= 0xA0 && u < 0x100)) ? char(u) : encodeOther(c);
        }
        return out;
    }
    static bool canEncode(QChar c);

private:
    static const char16_t *table();
    static int byteOf(QChar c); // -1 when the code page cannot hold c
    static char encodeOther(QChar c);
};
