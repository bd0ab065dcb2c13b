// Reads a code back: from code text in any form the program writes (the code box's plain
// text, a RetroArch .cht file, a Project64 / RMG block, a mupen64plus block, or several of
// them in one text) to the set, the eight weapons and the name that made it. Strict: a
// code is read only when Create Code, given what was read, makes exactly the same code
// lines again; a 16-bit line at an odd address may be written as its two byte lines, as
// the emulator formats write it. When several choices make the code, it reads the lowest
// set whose name limit holds the name, then in each slot the lowest weapon.
#pragma once

#include "codegen/codechoices.h"

#include <QList>
#include <QString>

#include <memory>

class CodeDecoder;
struct GameDataRows;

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
        int line = 0;    // from 1
        QString message; // quotes at most about 100 characters of a line
        // The weapon whose own line in the game data is broken, so that the slot's lines
        // match no weapon; -1 when the problem is not of the game data.
        qint16 weapon = -1;
    };
    struct Result
    {
        QList<Code> codes; // in the order of the text
        // One per code or line that could not be read, in the order of the text; past 1000
        // of them, one more that counts the rest.
        QList<Problem> problems;
    };

    // Lines end at CR LF, LF or CR; hex digits may be of either case, with blanks around
    // and between the fields. The parts "NAME - 1/N" to "NAME - N/N" of a code are one
    // code, whatever the name; threeParts is N == 3. In a text with an emulator's lines the
    // cheats that write to no set of the game data are passed over; in plain text every
    // line must belong to a code. A name limit that no set of the code's addresses can hold
    // still gives the lowest set whose code it is.
    static Result read(const GameDataRows &data, const QString &text);

    // A reader of codes of the rows, which must outlive it: it looks the sets and weapons
    // up once for every text it reads.
    explicit CodeReader(const GameDataRows &data);
    ~CodeReader();
    Result read(const QString &text) const;

    // The choices Create Code takes to make the code again. Raises WseError::OutOfRange for
    // a set that the data does not hold.
    static CodeChoices choices(const GameDataRows &data, const Code &code);

private:
    std::unique_ptr<const CodeDecoder> m_decoder;
};
