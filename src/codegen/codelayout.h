// Where a code writes. A changed slot gives the lines below, at offsets from the slot's
// start in the set's weapon table; the name gives one line for each two characters from
// the set's name address. The code generator writes from this table, and the game-data
// check derives from it every address range a code can reach.
#pragma once

#include "codegen/gamedatalayout.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace CodeLayout {

enum class SlotContent {
    Byte,       // "00" and the weapon's byte in `parameter`
    OneFlag,    // "3F80", when the weapon's flag number is 1
    FlagNumber, // "000" and the weapon's flag number, when the standard weapon's differs
};

struct SlotLine
{
    qint32 offset;      // from the slot's start
    const char *prefix; // the address field's first digits
    SlotContent content;
    qint16 parameter = 0; // Byte: the weapon's parameter that holds it
};

constexpr qint32 slotStride = 24; // slot i starts at the table address + 24 i
constexpr SlotLine slotLines[] = {
    {0, "800", SlotContent::Byte, GameDataLayout::WeaponFirstByte},
    {4, "800", SlotContent::Byte, GameDataLayout::WeaponFirstByte + 1},
    {5, "810", SlotContent::OneFlag},
    {12, "800", SlotContent::Byte, GameDataLayout::WeaponFirstByte + 2},
    {16, "800", SlotContent::Byte, GameDataLayout::WeaponFirstByte + 3},
    {20, "800", SlotContent::FlagNumber},
};
constexpr qint32 lastSlotOffset = slotLines[std::size(slotLines) - 1].offset;

constexpr const char *namePrefix = "812";
constexpr qint32 nameCharactersPerLine = 2;

// The bytes of the weapon table that the lines of all eight slots reach.
constexpr qint64 tableBytes = qint64(GameDataLayout::SlotCount - 1) * slotStride + lastSlotOffset + 1;

// The offset at which a slot writes the byte of a weapon parameter; -1 for none.
constexpr qint32 byteOffset(qint16 parameter)
{
    const auto *line = std::find_if(std::begin(slotLines), std::end(slotLines), [parameter](const SlotLine &l) {
        return l.content == SlotContent::Byte && l.parameter == parameter;
    });
    return line == std::end(slotLines) ? -1 : line->offset;
}

} // namespace CodeLayout
