// The Create Code action: turns the chosen set, weapons and name into code lines.
#pragma once

#include "codegen/codechoices.h"

#include <QString>

class clsINI;

class CodeGenerator
{
public:
    // Appends the code for the choices to `code`, line by line. On a WseError the text
    // keeps exactly the lines appended so far, each with its CR LF; the error carries the
    // set, the parameter and the file at fault.
    static void create(const clsINI &DataINI, const CodeChoices &choices, QString &code);
    // The lines create writes for one slot (0 to 7) of the choices, each with its CR LF;
    // none for a slot at its standard weapon. Raises what create raises for that slot.
    // For a reader that tries weapon after weapon in one slot.
    static QString createSlot(const clsINI &DataINI, const CodeChoices &choices, int slot);

    // Hex(A): uppercase digits without leading zeros; a negative A gives its 8-digit two's complement.
    static QString hexAddress(qint32 address);
    // A number as the game-data file writes it: whole numbers without a fraction.
    static QString decimalText(double number);
};
