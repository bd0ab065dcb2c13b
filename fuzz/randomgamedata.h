// Game data and choices drawn from fuzz input: a few sets and weapons whose addresses,
// bytes, flags, name limits and standard weapons vary (tables that overlap, weapons that
// look alike, standards past the list), written as a dataWSE.ini is, and a choice of set,
// weapons, name and parts as the window would make it.
#pragma once

#include "codechoices.h"

#include <QByteArray>

class clsINI;
class FuzzBytes;

class RandomGameData
{
public:
    static QByteArray file(FuzzBytes &bytes);
    // The name holds characters a code can write (printable ASCII but the backslash).
    static CodeChoices choices(const clsINI &data, FuzzBytes &bytes);
    // Whether no two weapons write the same bytes. Weapons alike in their bytes differ in
    // the code by their flag lines at most, which a slot writes only now and then (the flag
    // number only when it is not the standard weapon's), so such a code may leave the weapon
    // in doubt.
    static bool weaponsDistinct(const clsINI &data);
    // Whether a code of these choices keeps its parts in every format: the emulators' cheat
    // names lose the blanks at their ends, so a part of a blank name, " - 2/3", comes out
    // as "- 2/3", which names no part.
    static bool partsNamed(const QString &name, bool threeParts);
};
