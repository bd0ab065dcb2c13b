#include "randomgamedata.h"

#include "codegen/gamedatalayout.h"
#include "fuzzbytes.h"
#include "ini/clsini.h"

using namespace GameDataLayout;

namespace {

// Addresses that every code line can write with a full address field; close together,
// so that tables and name areas of different sets meet now and then.
QByteArray address(FuzzBytes &bytes)
{
    const int at = 0x10000 + bytes.below(16) * 0x40 + bytes.below(64);
    return QByteArray::number(at, 16).toUpper();
}

QByteArray hexByte(FuzzBytes &bytes, bool lowerCase)
{
    const QByteArray digits = QByteArray::number(bytes.byte() % 4 == 0 ? 0 : bytes.byte(), 16).rightJustified(2, '0');
    return lowerCase ? digits : digits.toUpper();
}

} // namespace

// Written as bytes straight away: every run of a code harness starts here.
QByteArray RandomGameData::file(FuzzBytes &bytes)
{
    const int sets = 1 + bytes.below(3);
    const int weapons = 1 + bytes.below(6);
    const bool lowerCase = bytes.byte() % 8 == 0;
    QByteArray file = "[WeaponSets]";
    for (int s = 0; s < sets; ++s) {
        const QByteArray number = QByteArray::number(s);
        file += "\r\n" + number + "=Set " + number;
        // One draw after the other, in the order of the parameters.
        file += ',';
        file += address(bytes);
        file += ',';
        file += address(bytes);
        file += ',';
        file += QByteArray::number(bytes.below(13));
        for (int slot = 0; slot < SlotCount; ++slot) {
            file += ',';
            file += QByteArray::number(bytes.below(weapons + 1)); // the last is past the list
        }
    }
    file += "\r\n[Weapons]";
    for (int w = 0; w < weapons; ++w) {
        file += "\r\n" + QByteArray::number(w) + "=Weapon " + QByteArray::number(w);
        for (int b = 0; b < 4; ++b) {
            file += ',';
            file += hexByte(bytes, lowerCase);
        }
        file += ',';
        file += QByteArray::number(bytes.below(4));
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
