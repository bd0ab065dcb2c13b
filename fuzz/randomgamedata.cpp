#include "randomgamedata.h"

#include "codegen/gamedatalayout.h"
#include "codegen/hexcodes.h"
#include "fuzzbytes.h"
#include "ini/clsini.h"

#include <charconv>

using namespace GameDataLayout;

namespace {

// Every run of a code harness starts here, so the file is appended to one buffer with no
// text of its own for any number.
void appendNumber(QByteArray &out, int n)
{
    char digits[12];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, r.ptr - digits);
}

// Addresses that every code line can write with a full address field; close together,
// so that tables and name areas of different sets meet now and then. Five upper-case hex
// digits, as the highest is 0x103FF.
void appendAddress(QByteArray &out, FuzzBytes &bytes)
{
    const int at = 0x10000 + bytes.below(16) * 0x40 + bytes.below(64);
    for (int shift = 16; shift >= 0; shift -= 4)
        out.append(char(hexDigit(unsigned(at >> shift))));
}

// Two hex digits; the second byte is drawn only when the first does not make the byte 0.
void appendHexByte(QByteArray &out, FuzzBytes &bytes, bool lowerCase)
{
    const unsigned value = bytes.byte() % 4 == 0 ? 0 : bytes.byte();
    const char *const digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    out.append(digits[value >> 4]);
    out.append(digits[value & 0xF]);
}

} // namespace

QByteArray RandomGameData::file(FuzzBytes &bytes)
{
    const int sets = 1 + bytes.below(3);
    const int weapons = 1 + bytes.below(6);
    const bool lowerCase = bytes.byte() % 8 == 0;
    QByteArray file;
    file.reserve(512); // the most the draws can write is about 300 bytes
    file.append("[WeaponSets]");
    for (int s = 0; s < sets; ++s) {
        file.append("\r\n");
        appendNumber(file, s);
        file.append("=Set ");
        appendNumber(file, s);
        // One draw after the other, in the order of the parameters.
        file.append(',');
        appendAddress(file, bytes);
        file.append(',');
        appendAddress(file, bytes);
        file.append(',');
        appendNumber(file, bytes.below(13));
        for (int slot = 0; slot < SlotCount; ++slot) {
            file.append(',');
            appendNumber(file, bytes.below(weapons + 1)); // the last is past the list
        }
    }
    file.append("\r\n[Weapons]");
    for (int w = 0; w < weapons; ++w) {
        file.append("\r\n");
        appendNumber(file, w);
        file.append("=Weapon ");
        appendNumber(file, w);
        for (int b = 0; b < 4; ++b) {
            file.append(',');
            appendHexByte(file, bytes, lowerCase);
        }
        file.append(',');
        appendNumber(file, bytes.below(4));
    }
    return file;
}

CodeChoices RandomGameData::choices(const clsINI &data, FuzzBytes &bytes)
{
    CodeChoices c;
    c.set = qint16(bytes.below(data.GetValueCount(setsSection())));
    c.setDisplayName = data.INIGet(setsSection(), QString::number(c.set), SetDisplayName);
    const int weapons = data.GetValueCount(weaponsSection());
    for (qint16 &weapon : c.weapons)
        weapon = qint16(bytes.below(weapons));
    const int length = bytes.below(16);
    for (int k = 0; k < length; ++k) {
        const char character = char(0x20 + bytes.below(0x5F));
        c.name += QLatin1Char(character == '\\' ? '/' : character);
    }
    c.threeParts = bytes.flag();
    return c;
}
