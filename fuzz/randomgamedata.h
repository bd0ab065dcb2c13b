// Game data and choices drawn from fuzz input: a few sets and weapons whose addresses,
// bytes, flags, name limits and standard weapons vary (tables that overlap, weapons that
// look alike, standards past the list), written as a dataWSE.ini is, and a choice of set,
// weapons, name and parts as the window would make it.
#pragma once

#include "codegen/codechoices.h"

#include <QByteArray>

class clsINI;
class FuzzBytes;

class RandomGameData
{
public:
    static QByteArray file(FuzzBytes &bytes);
    // The name holds characters a code can write (printable ASCII but the backslash).
    static CodeChoices choices(const clsINI &data, FuzzBytes &bytes);
};
