// The game data as rows, made once from dataWSE.ini: what the code generator and the code
// reader read of it, with the answers and defaults the lookups by value name give. Plain
// data: whoever reads the file fills it (GameData), and nothing here reads a file.
#pragma once

#include "codegen/gamedatalayout.h"
#include "codegen/setrow.h"
#include "codegen/weaponrow.h"

#include <QHash>
#include <QList>
#include <QString>

struct GameDataRows
{
    QString fileName = GameDataLayout::fileName(); // the data file as messages name it
    QList<SetRow> sets;       // row k: value "k" of [WeaponSets], k from 0 to its value count - 1
    QList<WeaponRow> weapons; // row k: value "k" of [Weapons], likewise
    // Value "-1" of each section: what a list without a selection looks up.
    SetRow unselectedSet;
    WeaponRow unselectedWeapon;
    // The flag numbers of the [Weapons] values named other than "-1" to "count - 1" ("1.5",
    // "07", a number past the list), by lower-cased name, the first of a name winning: a
    // standard weapon written so is looked up by the text of its number.
    QHash<QString, double> otherWeaponFlags;

    // The row of a list's selection, -1 giving the unselected row. Raises
    // WseError::OutOfRange for an index no list of this data holds.
    const SetRow &set(qint16 index) const;
    const WeaponRow &weapon(qint16 index) const;
    // The flag number of the weapon value whose name is the number as decimal text (1.0 for
    // "1"), 1 when there is none: the flag a slot's standard weapon has.
    double flagOfWeaponNamed(double number) const;
};
