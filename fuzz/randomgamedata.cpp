#include "randomgamedata.h"

#include "codegen/gamedatalayout.h"
#include "codegen/hexcodes.h"
#include "fuzzbytes.h"
#include "ini/clsini.h"

#include <algorithm>
#include <charconv>
#include <string_view>

using namespace GameDataLayout;

namespace {

// Every run of a code harness starts here, so the file is written through a cursor into
// one buffer, with no text made for any piece. The draws bound what it holds: at most
// three sets and six weapons, no number of more than two digits, 299 bytes in all.
constexpr qsizetype mostBytes = 512;

void put(char *&at, std::string_view text)
{
    at = std::copy(text.begin(), text.end(), at);
}

void putNumber(char *&at, int n)
{
    at = std::to_chars(at, at + 12, n).ptr;
}

// Addresses that every code line can write with a full address field; close together,
// so that tables and name areas of different sets meet now and then. Five upper-case hex
// digits, as the highest is 0x103FF.
void putAddress(char *&at, FuzzBytes &bytes)
{
    const int address = 0x10000 + bytes.below(16) * 0x40 + bytes.below(64);
    for (int shift = 16; shift >= 0; shift -= 4)
        *at++ = char(hexDigit(unsigned(address >> shift)));
}

// Two hex digits; the second byte is drawn only when the first does not make the byte 0.
void putHexByte(char *&at, FuzzBytes &bytes, bool lowerCase)
{
    const unsigned value = bytes.byte() % 4 == 0 ? 0 : bytes.byte();
    const char *const digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    *at++ = digits[value >> 4];
    *at++ = digits[value & 0xF];
}

} // namespace

QByteArray RandomGameData::file(FuzzBytes &bytes)
{
    const int sets = 1 + bytes.below(3);
    const int weapons = 1 + bytes.below(6);
    const bool lowerCase = bytes.byte() % 8 == 0;
    QByteArray file(mostBytes, Qt::Uninitialized);
    char *at = file.data();
    put(at, "[WeaponSets]");
    for (int s = 0; s < sets; ++s) {
        put(at, "\r\n");
        putNumber(at, s);
        put(at, "=Set ");
        putNumber(at, s);
        // One draw after the other, in the order of the parameters.
        put(at, ",");
        putAddress(at, bytes);
        put(at, ",");
        putAddress(at, bytes);
        put(at, ",");
        putNumber(at, bytes.below(13));
        for (int slot = 0; slot < SlotCount; ++slot) {
            put(at, ",");
            putNumber(at, bytes.below(weapons + 1)); // the last is past the list
        }
    }
    put(at, "\r\n[Weapons]");
    for (int w = 0; w < weapons; ++w) {
        put(at, "\r\n");
        putNumber(at, w);
        put(at, "=Weapon ");
        putNumber(at, w);
        for (int b = 0; b < 4; ++b) {
            put(at, ",");
            putHexByte(at, bytes, lowerCase);
        }
        put(at, ",");
        putNumber(at, bytes.below(4));
    }
    file.truncate(at - file.constData());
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
