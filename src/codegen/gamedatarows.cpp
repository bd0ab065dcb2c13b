/*
 * Answers lookups of sets, weapons and flag numbers from rows already in memory. Sets and weapons
 * share one bounds check, in which -1 stands for no selection; a flag is sought by number among
 * the weapon rows first, then by text among the values with other names.
 */
#include "codegen/gamedatarows.h"

#include "codegen/codegenerator.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"

using namespace Qt::StringLiterals;

namespace {

template <typename Row>
const Row &rowOf(const QList<Row> &rows, const Row &unselected, qint16 index, const QString &section)
{
    if (index == -1)
        return unselected;
    if (index < 0 || index >= rows.size()) {
        throw WseError(WseError::OutOfRange,
                       u"section [%1] has no item %2 (it holds %3)"_s.arg(section).arg(index).arg(rows.size()));
    }
    return rows[index];
}

} // namespace

const SetRow &GameDataRows::set(qint16 index) const
{
    return rowOf(sets, unselectedSet, index, GameDataLayout::setsSection());
}

const WeaponRow &GameDataRows::weapon(qint16 index) const
{
    return rowOf(weapons, unselectedWeapon, index, GameDataLayout::weaponsSection());
}

double GameDataRows::flagOfWeaponNamed(double number) const
{
    if (number == -1)
        return unselectedWeapon.flag;
    // The range is tested before the row is indexed. A fraction fails the last test: 1.5 casts to
    // 1, differs from it, and goes on to the lookup by name.
    if (number >= 0 && number < double(weapons.size()) && number == double(qint16(number)))
        return weapons[qint16(number)].flag;
    if (otherWeaponFlags.isEmpty()) // as most data files are: no name to write for the lookup
        return 1.0;
    return otherWeaponFlags.value(IniName::lower(CodeGenerator::decimalText(number)), 1.0);
}
