// One weapon of the game data as the code generator and the code reader take it: each
// parameter as the lookup of value "k" of [Weapons] answers it, defaults included.
#pragma once

#include <QString>

#include <array>

struct WeaponRow
{
    static constexpr int byteCount = 4;

    QString displayName; // parameter 1; empty when missing
    // Parameters 2 to 5, the bytes a changed slot writes, as written; "00" when missing.
    std::array<QString, byteCount> bytes{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"),
                                         QStringLiteral("00")};
    double flag = 1.0; // parameter 6 as the number lookup reads it: 1 when missing, -1 when no number
};
