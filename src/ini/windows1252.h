// The 8-bit code page of the INI files. Every byte maps to one character and back,
// the five unassigned bytes included, so a file reads back byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class Windows1252
{
public:
    static QChar toChar(unsigned char byte)
    {
        return QChar(byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte));
    }
    static QString decode(QByteArrayView bytes);
    // Writes bytes.size() characters from out on.
    static void decodeInto(char16_t *out, QByteArrayView bytes)
    {
        // Most text is ASCII, which keeps its number: both loops vectorise.
        const char *in = bytes.data();
        const qsizetype n = bytes.size();
        unsigned char bits = 0;
        for (qsizetype i = 0; i < n; ++i)
            bits |= static_cast<unsigned char>(in[i]);
        if (bits < 0x80) {
            for (qsizetype i = 0; i < n; ++i)
                out[i] = static_cast<char16_t>(in[i]);
            return;
        }
        for (qsizetype i = 0; i < n; ++i)
            out[i] = toChar(static_cast<unsigned char>(in[i])).unicode();
    }
    // A character the code page cannot hold becomes '?'.
    static QByteArray encode(QStringView text);
    // Writes text.size() bytes from out on and returns the end.
    static char *encodeInto(char *out, QStringView text)
    {
        // Most text is ASCII, which keeps its number: one vectorised pass writes it and
        // tells whether it was; only text that was not is written again.
        const char16_t *in = text.utf16();
        const qsizetype n = text.size();
        char16_t bits = 0;
        for (qsizetype i = 0; i < n; ++i) {
            out[i] = static_cast<char>(in[i]);
            bits |= in[i];
        }
        if (bits < 0x80)
            return out + n;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            // Latin-1 keeps its number too; the rest goes through the table.
            *out++ = (u < 0x80 || (u >= 0xA0 && u < 0x100)) ? static_cast<char>(u) : encodeOther(c);
        }
        return out;
    }
    static bool canEncode(QChar c);

private:
    // Bytes 0x80 to 0x9F; every other byte is the same number in Unicode.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };

    static int byteOf(QChar c); // -1 when the code page cannot hold c
    static char encodeOther(QChar c);
};
