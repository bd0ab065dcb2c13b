// One weapon set of the game data as the code generator and the code reader take it: each
// parameter as the lookup of value "k" of [WeaponSets] answers it, defaults included.
#pragma once

#include "codegen/gamedatalayout.h"

#include <QString>

#include <array>
#include <optional>

struct SetRow
{
    QString displayName;    // parameter 1; empty when missing
    QString tableAddress;   // parameter 2 as written (hexadecimal); empty when missing
    QString nameAddress;    // parameter 3 as written (hexadecimal); empty when missing
    double nameLimit = 7.0; // parameter 4 as the number lookup reads it: 7 when missing, -1 when no number
    // Parameters 5 to 12, the standard weapon of each slot, as the number lookup reads them:
    // none when missing (each reader has its own default for that), -1 when no number.
    std::array<std::optional<double>, GameDataLayout::SlotCount> standards{};
};
