#include "randomgamedata.h"

#include "codegen/gamedatalayout.h"
#include "fuzzbytes.h"
#include "ini/clsini.h"

#include <QStringList>

using namespace GameDataLayout;
using namespace Qt::StringLiterals;

namespace {

// Addresses that every code line can write with a full address field; close together,
// so that tables and name areas of different sets meet now and then.
QString address(FuzzBytes &bytes)
{
    const int at = 0x10000 + bytes.below(16) * 0x40 + bytes.below(64);
    return QString::number(at, 16).toUpper();
}

QString hexByte(FuzzBytes &bytes, bool lowerCase)
{
    const QString digits = u"%1"_s.arg(bytes.byte() % 4 == 0 ? 0 : bytes.byte(), 2, 16, QChar(u'0'));
    return lowerCase ? digits : digits.toUpper();
}

} // namespace

QByteArray RandomGameData::file(FuzzBytes &bytes)
{
    const int sets = 1 + bytes.below(3);
    const int weapons = 1 + bytes.below(6);
    const bool lowerCase = bytes.byte() % 8 == 0;
    QStringList lines{u"[WeaponSets]"_s};
    for (int s = 0; s < sets; ++s) {
        QStringList set{u"Set %1"_s.arg(s), address(bytes), address(bytes), QString::number(bytes.below(13))};
        for (int slot = 0; slot < SlotCount; ++slot)
            set.append(QString::number(bytes.below(weapons + 1))); // the last is past the list
        lines.append(u"%1=%2"_s.arg(s).arg(set.join(u',')));
    }
    lines.append(u"[Weapons]"_s);
    for (int w = 0; w < weapons; ++w) {
        QStringList weapon{u"Weapon %1"_s.arg(w)};
        for (int b = 0; b < 4; ++b)
            weapon.append(hexByte(bytes, lowerCase));
        weapon.append(QString::number(bytes.below(4)));
        lines.append(u"%1=%2"_s.arg(w).arg(weapon.join(u',')));
    }
    return lines.join(u"\r\n"_s).toLatin1();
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
