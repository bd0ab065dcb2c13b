// Reads a code back: from code text in any form the program writes (the code box's plain
// text, a RetroArch .cht file, a Project64 / RMG block, a mupen64plus block) to the set,
// the eight weapons and the name that made it. Strict: a code is read only when Create
// Code, given what was read, makes exactly the same code lines again.
#pragma once

#include "codechoices.h"

#include <QList>
#include <QString>

class clsINI;

class CodeReader
{
public:
    struct Code
    {
        qint16 set = -1;
        std::array<qint16, GameDataLayout::SlotCount> weapons{};
        QString name;
        bool threeParts = false;
        int line = 0; // where the code starts in the text, from 1
    };
    struct Problem
    {
        int line = 0; // from 1
        QString message;
    };
    struct Result
    {
        QList<Code> codes;       // in the order of the text
        QList<Problem> problems; // one per code that could not be read, in the order of the text
    };

    // Lines end at CR LF, LF or CR; hex digits may be of either case, with blanks around
    // and between the fields. The three parts of a three-part code are one code. In an
    // emulator's file the cheats that write to no set of the game data are passed over;
    // in plain text every line must belong to a code.
    static Result read(const clsINI &data, const QString &text);

    // The choices Create Code takes to make the code again.
    static CodeChoices choices(const clsINI &data, const Code &code);
};
