#include "codegen/codedecoder.h"

#include "codegen/codedifference.h"
#include "codegen/codegenerator.h"
#include "codegen/codelayout.h"
#include "codegen/gamedatarows.h"
#include "codegen/hexcodes.h"
#include "codegen/wholenumber.h"
#include "ini/wseerror.h"

#include <algorithm>

using namespace GameDataLayout;
using namespace Qt::StringLiterals;

namespace {

using Problem = CodeReader::Problem;

// The address fields' first digits of the name's lines, 8-bit and 16-bit.
constexpr uint nameByte = 0x802;
constexpr uint nameWord = 0x812;

bool isNameLine(const CodeLine &line)
{
    return line.valid && (line.prefix() == nameByte || line.prefix() == nameWord);
}

} // namespace

CodeDecoder::CodeDecoder(const GameDataRows &data) : m_data(data), m_weapons(data)
{
    indexSets();
}

CodeDecoder::Outcome CodeDecoder::decode(const CheatScanner::Code &code, CodeReader::Code &found,
                                         Problem &problem) const
{
    const Lines &lines = code.lines;
    const QVarLengthArray<qint16, 8> sets = setsOf(lines);
    if (sets.isEmpty())
        return Outcome::NoSet;
    std::optional<CodeReader::Code> tooLong;
    std::optional<Problem> first;
    CodeReader::Code read;
    read.threeParts = code.threeParts;
    read.line = code.line;
    read.name = nameOf(lines);
    for (const qint16 set : sets) {
        Problem why;
        if (!this->read(code, lines, set, read, why)) {
            if (!first)
                first = why;
        } else if (holdsName(set, read.name)) {
            found = read;
            return Outcome::Read;
        } else if (!tooLong) {
            tooLong = read;
        }
    }
    if (tooLong) {
        found = *tooLong;
        return Outcome::Read;
    }
    problem = *first;
    return Outcome::Refused;
}

// Without raising: a reader is made for the game data of every text read, and a bad address
// thrown only to be caught costs far more than reading it.
std::optional<quint32> CodeDecoder::address(const QString &text)
{
    const HexNumber read = readHexNumber(text);
    if (read.fault != HexNumber::None)
        return std::nullopt;
    return quint32(read.value);
}

// Without a [WeaponSets] section the one row is all defaults: it has no address and is never found.
void CodeDecoder::indexSets()
{
    for (qint16 set = 0; set < m_data.sets.size(); ++set) {
        const SetRow &row = m_data.sets[set];
        const SetPlace place{address(row.tableAddress), address(row.nameAddress)};
        m_places.push_back(place);
        if (place.table)
            m_byTable.emplace_back(*place.table, set);
        if (place.name)
            m_byName.emplace_back(*place.name, set);
    }
    std::sort(m_byTable.begin(), m_byTable.end());
    std::sort(m_byName.begin(), m_byName.end());
}

// The sets whose table or name address a line of the code writes to, lowest first.
QVarLengthArray<qint16, 8> CodeDecoder::setsOf(const Lines &lines) const
{
    QVarLengthArray<bool, 8> seen(qsizetype(m_places.size()), false); // most data has a few sets
    for (const CodeLine &line : lines) {
        const quint32 at = line.address();
        if (isNameLine(line)) {
            auto it = std::lower_bound(m_byName.begin(), m_byName.end(), std::pair{at, qint16(-1)});
            for (; it != m_byName.end() && it->first == at; ++it)
                seen[it->second] = true;
        } else if (SlotWeapons::isTableLine(line)) {
            const quint32 from = at >= CodeLayout::tableBytes ? quint32(at - CodeLayout::tableBytes + 1) : 0;
            auto it = std::lower_bound(m_byTable.begin(), m_byTable.end(), std::pair{from, qint16(-1)});
            for (; it != m_byTable.end() && it->first <= at; ++it)
                seen[it->second] = true;
        }
    }
    QVarLengthArray<qint16, 8> sets;
    for (qsizetype set = 0; set < seen.size(); ++set) {
        if (seen[set])
            sets.append(qint16(set));
    }
    return sets;
}

bool CodeDecoder::holdsName(qint16 set, const QString &name) const
{
    const double raw = m_data.sets[set].nameLimit;
    try {
        const qint32 limit = WholeNumber::round<qint32>(raw, QString());
        return limit == 0 || (limit > 0 && name.size() <= limit);
    } catch (const WseError &) {
        return false;
    }
}

// The characters of the name lines up to the first 00, which ends the name (a character
// the table does not hold is written as 00 too).
QString CodeDecoder::nameOf(const Lines &lines)
{
    QString name;
    for (const CodeLine &line : lines) {
        if (!isNameLine(line))
            continue;
        QVarLengthArray<int, 2> bytes;
        if (line.prefix() == nameWord)
            bytes.append(line.value >> 8);
        bytes.append(line.value & 0xFF);
        for (const int byte : bytes) {
            if (byte == 0)
                return name;
            name += QChar(byte);
        }
    }
    return name;
}

// `found` comes with the name, the parts and the line; this fills in the set and the weapons.
bool CodeDecoder::read(const CheatScanner::Code &code, const Lines &lines, qint16 set, CodeReader::Code &found,
                       Problem &why) const
{
    found.set = set;
    found.weapons = {};
    if (!m_places[size_t(set)].table) // Create Code names what is wrong with it
        return madeAgain(code, lines, CodeReader::choices(m_data, found), why);
    std::array<SlotWeapons::Lines, SlotCount> bySlot;
    const quint32 table = *m_places[size_t(set)].table;
    for (const CodeLine &line : lines) {
        const quint32 offset = line.address() - table;
        if (SlotWeapons::isTableLine(line) && offset < CodeLayout::tableBytes) {
            SlotWeapons::Lines &slot = bySlot[offset / CodeLayout::slotStride];
            if (slot.size() < SlotWeapons::mostLines)
                slot.append(line);
        }
    }
    CodeChoices choices = CodeReader::choices(m_data, found);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::optional<qint16> weapon = m_weapons.weaponIn(choices, table, slot, bySlot[size_t(slot)], why);
        if (!weapon)
            return false;
        choices.weapons[size_t(slot)] = found.weapons[size_t(slot)] = *weapon;
    }
    return madeAgain(code, lines, choices, why);
}

// Strict: Create Code, given what was read, must make exactly these lines again.
bool CodeDecoder::madeAgain(const CheatScanner::Code &code, const Lines &lines, const CodeChoices &choices,
                            Problem &why) const
{
    // One text for every code made again: its room stays, and no code needs a new one.
    QString &made = m_made;
    made.resize(0);
    try {
        CodeGenerator::create(m_data, choices, made);
    } catch (const WseError &e) {
        why = {code.line, u"line %1: the code cannot be made again: %2"_s.arg(code.line).arg(e.describe())};
        return false;
    }
    const std::optional<CodeDifference> d = CodeDifference::ofMade(lines, made);
    if (!d)
        return true;
    const QString set = QString::number(choices.set);
    switch (d->kind) {
    case CodeDifference::Short: {
        const int last = d->text.number > 0 ? d->text.number : code.line;
        why = {last, u"line %1: the code ends here, short of its line \"%2\""_s.arg(last).arg(d->made.text())};
        break;
    }
    case CodeDifference::Extra:
        why = {d->text.number, u"line %1 (\"%2\") is more than the code of set %3 holds"_s.arg(d->text.number)
                                   .arg(CheatScanner::quoted(d->text.raw), set)};
        break;
    case CodeDifference::Differs:
        why = {d->text.number,
               u"line %1 (\"%2\") is not what the code of set %3 holds there (\"%4\")"_s.arg(d->text.number)
                   .arg(CheatScanner::quoted(d->text.raw), set, d->made.text())};
        break;
    }
    return false;
}
