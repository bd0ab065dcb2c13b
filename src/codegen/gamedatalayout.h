// Where the game-data file keeps what: its name, section names and parameter numbers.
#pragma once

#include <QFileInfo>
#include <QString>

namespace GameDataLayout {

inline QString fileName()
{
    return QStringLiteral("dataWSE.ini");
}
// The game-data file as messages name it: the name of the file read, else fileName().
inline QString shownFileName(const QString &pathRead)
{
    const QString name = QFileInfo(pathRead).fileName();
    return name.isEmpty() ? fileName() : name;
}
inline QString setsSection()
{
    return QStringLiteral("WeaponSets");
}
inline QString weaponsSection()
{
    return QStringLiteral("Weapons");
}

// Parameters of a weapon set
constexpr qint16 SetDisplayName = 1;
constexpr qint16 SetTableAddress = 2;
constexpr qint16 SetNameAddress = 3;
constexpr qint16 SetNameLimit = 4;
constexpr qint16 SetFirstStandard = 5; // standard weapon of slot index i is parameter 5 + i

// Parameters of a weapon
constexpr qint16 WeaponDisplayName = 1;
constexpr qint16 WeaponFirstByte = 2; // bytes at offsets 0, 4, 12 and 16 are parameters 2 to 5
constexpr qint16 WeaponFlag = 6;

constexpr int SlotCount = 8;

} // namespace GameDataLayout
