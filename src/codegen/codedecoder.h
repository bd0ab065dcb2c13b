// Reads one cheat of a text as a code of the game data: the sets it writes to, lowest
// first, and for each the name and the weapon of every slot, until Create Code makes the
// very same lines again.
#pragma once

#include "codegen/cheatscanner.h"
#include "codegen/codereader.h"
#include "codegen/slotweapons.h"

#include <QVarLengthArray>

#include <optional>
#include <utility>
#include <vector>

struct GameDataRows;

class CodeDecoder
{
public:
    // The rows must outlive this.
    explicit CodeDecoder(const GameDataRows &data);

    enum class Outcome { Read, Refused, NoSet };

    // The lowest choice whose code the text is, or the problem of the lowest set it writes to.
    Outcome decode(const CheatScanner::Code &code, CodeReader::Code &found, CodeReader::Problem &problem) const;

private:
    struct SetPlace
    {
        std::optional<quint32> table;
        std::optional<quint32> name;
    };

    // The lines of one cheat in order, as the scan parsed them.
    using Lines = QList<CodeLine>;

    static std::optional<quint32> address(const QString &text);
    void indexSets();
    QVarLengthArray<qint16, 8> setsOf(const Lines &lines) const;
    bool holdsName(qint16 set, const QString &name) const;
    static QString nameOf(const Lines &lines);
    bool read(const CheatScanner::Code &code, const Lines &lines, qint16 set, CodeReader::Code &found,
              CodeReader::Problem &why) const;
    bool madeAgain(const CheatScanner::Code &code, const Lines &lines, const CodeChoices &choices,
                   CodeReader::Problem &why) const;

    const GameDataRows &m_data;
    const SlotWeapons m_weapons;
    std::vector<SetPlace> m_places;
    std::vector<std::pair<quint32, qint16>> m_byTable; // sorted
    std::vector<std::pair<quint32, qint16>> m_byName;  // sorted
    mutable QString m_made;                            // the code madeAgain makes, kept for its room
};
