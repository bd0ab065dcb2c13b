// What the main window holds when Create Code runs.
#pragma once

#include "codegen/gamedatalayout.h"

#include <QString>
#include <array>

struct CodeChoices
{
    qint16 set = -1;                                         // selection index of the set list; -1 for none
    QString setDisplayName;                                  // the set list's displayed text
    QString name;                                            // the new set name
    std::array<qint16, GameDataLayout::SlotCount> weapons{}; // selection index per slot; -1 for none
    bool threeParts = false;

    bool operator==(const CodeChoices &) const = default;
};
