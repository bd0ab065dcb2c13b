// Which weapon a slot of a code holds: the weapons of the game data by the four bytes a
// changed slot writes, tried one after another until Create Code makes the slot's lines
// again; and, when none does, the weapon whose own broken line is the likely cause.
#pragma once

#include "codegen/codechoices.h"
#include "codegen/codeline.h"
#include "codegen/codereader.h"

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct GameDataRows;

class SlotWeapons
{
public:
    // The lines of one slot of a code, in the order of the text. A slot of Create Code has at
    // most seven (six, one written as two byte lines); more are not kept, as no weapon has them.
    using Lines = QVarLengthArray<CodeLine, 8>;
    static constexpr qsizetype mostLines = 16;

    // The address fields' first digits of the weapon table's lines, 8-bit and 16-bit.
    static constexpr uint byteLine = 0x800;
    static constexpr uint wordLine = 0x810;
    static bool isTableLine(const CodeLine &line)
    {
        return line.valid && (line.prefix() == byteLine || line.prefix() == wordLine);
    }

    // The rows must outlive this.
    explicit SlotWeapons(const GameDataRows &data);

    // The lowest weapon whose lines in the slot of set choices.set, whose table starts at
    // `table`, are these, the other slots as `choices` holds them; the slot's standard
    // weapon for a slot without lines. When none has them, a weapon near them, so that the
    // check against the whole code names the line that differs; none, with the problem,
    // when none is near.
    std::optional<qint16> weaponIn(CodeChoices &choices, quint32 table, int slot, const Lines &lines,
                                   CodeReader::Problem &why) const;

private:
    static constexpr int byteCount = 4;
    using Bytes = std::array<int, byteCount>;

    // The weapons of some bytes, lowest first.
    using Twins = std::span<const std::pair<quint64, qint16>>;

    static quint64 keyOf(const Bytes &bytes);
    Twins twinsOf(const Bytes &bytes) const;
    // The weapon among twins (at least one) whose slot the lines are.
    qint16 twinIn(CodeChoices &choices, int slot, Twins twins, const Lines &lines) const;
    std::optional<qint16> standard(qint16 set, int slot) const;
    std::optional<Bytes> bytesOf(const Lines &lines, quint32 start) const;
    bool slotMadeAs(CodeChoices &choices, int slot, qint16 weapon, const Lines &lines) const;
    std::optional<CodeReader::Problem> brokenWeaponOf(const Lines &lines, quint32 start, int slot) const;

    const GameDataRows &m_data;
    const qint16 m_weapons;
    std::vector<Bytes> m_bytes;                        // per weapon; -1 for a byte that gives no code line
    std::vector<std::pair<quint64, qint16>> m_byBytes; // each weapon by its four bytes, sorted
    mutable QString m_made;                            // the slot slotMadeAs makes, kept for its room
};
