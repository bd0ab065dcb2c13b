#include "codegen/slotweapons.h"

#include "codegen/cheatscanner.h"
#include "codegen/codedifference.h"
#include "codegen/codegenerator.h"
#include "codegen/codelayout.h"
#include "codegen/gamedatarows.h"
#include "codegen/hexcodes.h"
#include "ini/wseerror.h"

#include <algorithm>

using namespace GameDataLayout;
using namespace Qt::StringLiterals;

namespace {

using Problem = CodeReader::Problem;

// The two digits of a byte as a slot's line writes them ("00" and the byte); -1 for a text
// that is not two hex digits, which gives no code line.
int byteValue(QStringView text)
{
    if (text.size() != 2 || hexDigitValue(text[0]) < 0 || hexDigitValue(text[1]) < 0)
        return -1;
    return hexDigitValue(text[0]) * 16 + hexDigitValue(text[1]);
}

// A broken byte as the user most likely meant it ("7" for "07"); -1 when it cannot be told.
int meantByte(QStringView text)
{
    text = text.trimmed();
    if (text.size() == 1 && hexDigitValue(text[0]) >= 0)
        return hexDigitValue(text[0]);
    return byteValue(text);
}

// Orders the weapons by their bytes' key alone, for a search by key.
struct KeyOrder
{
    bool operator()(const std::pair<quint64, qint16> &weapon, quint64 key) const { return weapon.first < key; }
    bool operator()(quint64 key, const std::pair<quint64, qint16> &weapon) const { return key < weapon.first; }
};

constexpr std::array<qint32, 4> byteOffsets{CodeLayout::byteOffset(WeaponFirstByte),
                                            CodeLayout::byteOffset(WeaponFirstByte + 1),
                                            CodeLayout::byteOffset(WeaponFirstByte + 2),
                                            CodeLayout::byteOffset(WeaponFirstByte + 3)};

} // namespace

// A sorted list, not a hash of lists: the reader is made for every text read, and most
// game data has a few dozen weapons.
SlotWeapons::SlotWeapons(const GameDataRows &data) : m_data(data), m_weapons(qint16(data.weapons.size()))
{
    m_bytes.reserve(size_t(m_weapons));
    for (qint16 w = 0; w < m_weapons; ++w) {
        Bytes bytes{};
        for (int b = 0; b < byteCount; ++b)
            bytes[size_t(b)] = byteValue(m_data.weapons[w].bytes[size_t(b)]);
        m_bytes.push_back(bytes);
        if (std::find(bytes.begin(), bytes.end(), -1) == bytes.end())
            m_byBytes.emplace_back(keyOf(bytes), w);
    }
    std::sort(m_byBytes.begin(), m_byBytes.end());
}

quint64 SlotWeapons::keyOf(const Bytes &bytes)
{
    quint64 key = 0;
    for (const int b : bytes)
        key = key << 16 | quint16(b);
    return key;
}

SlotWeapons::Twins SlotWeapons::twinsOf(const Bytes &bytes) const
{
    const quint64 key = keyOf(bytes);
    const auto [from, to] = std::equal_range(m_byBytes.begin(), m_byBytes.end(), key, KeyOrder());
    return {from, to};
}

std::optional<qint16> SlotWeapons::standard(qint16 set, int slot) const
{
    const double w = m_data.sets[set].standards[size_t(slot)].value_or(-1.0);
    if (w < -1 || w >= m_weapons || w != double(qint16(w)))
        return qint16(-1);
    return qint16(w);
}

// The slot's byte lines, when it has each of them.
std::optional<SlotWeapons::Bytes> SlotWeapons::bytesOf(const Lines &lines, quint32 start) const
{
    Bytes bytes{};
    for (int b = 0; b < byteCount; ++b) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
            return l.prefix() == byteLine && l.address() - start == quint32(byteOffsets[size_t(b)]);
        });
        if (at == lines.end())
            return std::nullopt;
        bytes[size_t(b)] = at->value;
    }
    return bytes;
}

bool SlotWeapons::slotMadeAs(CodeChoices &choices, int slot, qint16 weapon, const Lines &lines) const
{
    choices.weapons[size_t(slot)] = weapon;
    // One text for every slot made: its room stays, and no slot needs a new one.
    QString &made = m_made;
    made.resize(0);
    try {
        CodeGenerator::createSlot(m_data, choices, slot, made);
    } catch (const WseError &) {
        return false;
    }
    return !CodeDifference::ofMade(lines, made);
}

// Twins write the same bytes: the slot made for one differs from another's only by the
// flag number, and the standard weapon makes none. Twins of one kind make the same slot, so
// only the first of each kind is tried; and when all are of one kind (a weapon without
// twins among them), the first is the slot's whether its other lines fit or not (the check
// of the whole code names a line that differs): no slot to make for it.
qint16 SlotWeapons::twinIn(CodeChoices &choices, int slot, Twins twins, const Lines &lines) const
{
    const std::optional<qint16> standardWeapon = standard(choices.set, slot);
    const auto kindOf = [&](qint16 w) { return std::pair{m_data.weapons[w].flag, w == standardWeapon}; };
    QVarLengthArray<qint16, 8> firstOfKind;
    for (const auto &twin : twins) {
        if (std::none_of(firstOfKind.begin(), firstOfKind.end(),
                         [&](qint16 w) { return kindOf(w) == kindOf(twin.second); }))
            firstOfKind.append(twin.second);
    }
    if (firstOfKind.size() > 1) {
        for (const qint16 w : firstOfKind) {
            // The standard weapon's slot has no lines, and these are some: not made to tell.
            if (w != standardWeapon && slotMadeAs(choices, slot, w, lines))
                return w;
        }
    }
    return twins.front().second;
}

std::optional<qint16> SlotWeapons::weaponIn(CodeChoices &choices, quint32 table, int slot, const Lines &lines,
                                            Problem &why) const
{
    if (lines.isEmpty())
        return standard(choices.set, slot);
    const quint32 start = table + quint32(slot * CodeLayout::slotStride);
    const std::optional<Bytes> bytes = bytesOf(lines, start);
    const Twins twins = bytes ? twinsOf(*bytes) : Twins();
    if (!twins.empty())
        return twinIn(choices, slot, twins, lines);
    const int number = lines.first().number;
    if (const std::optional<Problem> broken = brokenWeaponOf(lines, start, slot)) {
        why = *broken;
        return std::nullopt;
    }
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
        return l.prefix() == byteLine && l.address() == start;
    });
    if (first != lines.end()) {
        for (qint16 w = 0; w < m_weapons; ++w) {
            if (m_bytes[size_t(w)][0] == first->value)
                return w;
        }
    }
    why = {number, u"line %1: the lines of slot %2 match no weapon of the game data"_s.arg(number).arg(slot + 1)};
    return std::nullopt;
}

// A weapon whose line in the game data holds a byte that is not two hex digits, and
// whose other bytes are the slot's: the slot's lines were most likely made for it.
std::optional<CodeReader::Problem> SlotWeapons::brokenWeaponOf(const Lines &lines, quint32 start, int slot) const
{
    for (qint16 w = 0; w < m_weapons; ++w) {
        const Bytes &bytes = m_bytes[size_t(w)];
        if (std::find(bytes.begin(), bytes.end(), -1) == bytes.end())
            continue;
        bool fits = true;
        QString broken;
        for (int b = 0; b < byteCount && fits; ++b) {
            const QString &text = m_data.weapons[w].bytes[size_t(b)];
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
                return l.prefix() == byteLine && l.address() - start == quint32(byteOffsets[size_t(b)]);
            });
            if (bytes[size_t(b)] < 0 && broken.isEmpty())
                broken = text;
            // A broken byte's line may be missing: its text made no code line.
            fits = at == lines.end() ? bytes[size_t(b)] < 0 : at->value == meantByte(text);
        }
        if (!fits)
            continue;
        const int number = lines.first().number;
        return Problem{number,
                       u"line %1: the lines of slot %2 match no weapon of the game data; weapon %3 would, but "
                       "its line in %4 has the byte \"%5\", which is not two hex digits"_s.arg(number)
                           .arg(slot + 1)
                           .arg(w)
                           .arg(m_data.fileName, CheatScanner::quoted(broken)),
                       w};
    }
    return std::nullopt;
}
