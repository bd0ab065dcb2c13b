// The Create Code action: turns the chosen set, weapons and name into code lines.
#pragma once

#include "codegen/codechoices.h"

#include <QString>

struct GameDataRows;

class CodeGenerator
{
public:
    // Appends the code for the choices to `code`, line by line. On a WseError the text
    // keeps exactly the lines appended so far, each with its CR LF; the error carries the
    // set, the parameter and the file at fault. A set or weapon index that no list of the
    // data holds (other than -1) raises WseError::OutOfRange, the set's before any line.
    static void create(const GameDataRows &data, const CodeChoices &choices, QString &code);
    // Appends the lines create writes for one slot (0 to 7) of the choices, each with its
    // CR LF; none for a slot at its standard weapon. Raises what create raises for that
    // slot. For a reader that tries weapon after weapon in one slot, into one text.
    static void createSlot(const GameDataRows &data, const CodeChoices &choices, int slot, QString &code);

    // Hex(A): uppercase digits without leading zeros; a negative A gives its 8-digit two's complement.
    static QString hexAddress(qint32 address);
    // A number as the game-data file writes it: whole numbers without a fraction.
    static QString decimalText(double number);
};
