#include "codegen/codereader.h"

#include "codegen/cheatscanner.h"
#include "codegen/codegenerator.h"
#include "codegen/codelayout.h"
#include "codegen/gamedatalayout.h"
#include "codegen/gamedatarows.h"
#include "codegen/hexcodes.h"
#include "codegen/wholenumber.h"
#include "ini/wseerror.h"

#include <QHash>
#include <QMultiHash>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <vector>

using namespace GameDataLayout;
using namespace Qt::StringLiterals;

namespace {

using Problem = CodeReader::Problem;
using Lines = CheatScanner::Lines;

// The address fields' first digits: the table's lines and the name's, 8-bit and 16-bit.
constexpr uint tableByte = 0x800;
constexpr uint tableWord = 0x810;
constexpr uint nameByte = 0x802;
constexpr uint nameWord = 0x812;

bool isTableLine(const CodeLine &line)
{
    return line.valid && (line.prefix() == tableByte || line.prefix() == tableWord);
}

bool isNameLine(const CodeLine &line)
{
    return line.valid && (line.prefix() == nameByte || line.prefix() == nameWord);
}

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

constexpr int byteLineCount = 4;
constexpr std::array<qint32, byteLineCount> byteOffsets{CodeLayout::byteOffset(WeaponFirstByte),
                                                        CodeLayout::byteOffset(WeaponFirstByte + 1),
                                                        CodeLayout::byteOffset(WeaponFirstByte + 2),
                                                        CodeLayout::byteOffset(WeaponFirstByte + 3)};
using Bytes = std::array<int, byteLineCount>;

quint64 keyOf(const Bytes &bytes)
{
    quint64 key = 0;
    for (const int b : bytes)
        key = key << 16 | quint16(b);
    return key;
}

// The lines that differ first between a text and the code made for it.
struct Difference
{
    enum Kind { Differs, Short, Extra } kind = Differs;
    CodeLine text; // Differs, Extra: the text's line; Short: its last line
    CodeLine made; // Differs, Short: the line the code holds there
};

// Walks both; a 16-bit line of the made code at an odd address may stand in the text as
// its two byte lines.
template <typename Text, typename Made>
std::optional<Difference> differenceOf(Text nextText, Made nextMade)
{
    CodeLine text;
    CodeLine made;
    CodeLine last;
    bool haveText = nextText(text);
    while (nextMade(made)) {
        if (!haveText)
            return Difference{Difference::Short, last, made};
        if (!text.sameAs(made)) {
            const auto bytes = made.byteLines();
            if (!bytes || !text.sameAs(bytes->first))
                return Difference{Difference::Differs, text, made};
            last = text;
            if (!nextText(text))
                return Difference{Difference::Short, last, bytes->second};
            if (!text.sameAs(bytes->second))
                return Difference{Difference::Differs, text, bytes->second};
        }
        last = text;
        haveText = nextText(text);
    }
    if (haveText)
        return Difference{Difference::Extra, text, {}};
    return std::nullopt;
}

// The lines of one slot of a code, in the order of the text. A slot of Create Code has at
// most seven (six, one written as two byte lines); more are not kept, as no weapon has them.
using SlotLines = QVarLengthArray<CodeLine, 8>;
constexpr qsizetype mostSlotLines = 16;

class Decoder
{
public:
    explicit Decoder(const GameDataRows &data) : m_data(data), m_weapons(qint16(data.weapons.size()))
    {
        indexSets();
        indexWeapons();
    }

    enum class Outcome { Read, Refused, NoSet };

    // The lowest choice whose code the text is, or the problem of the lowest set it writes to.
    Outcome decode(const CheatScanner::Code &code, CodeReader::Code &found, Problem &problem) const
    {
        const QVarLengthArray<qint16, 8> sets = setsOf(code);
        if (sets.isEmpty())
            return Outcome::NoSet;
        std::optional<CodeReader::Code> tooLong;
        std::optional<Problem> first;
        for (const qint16 set : sets) {
            CodeReader::Code read;
            Problem why;
            if (!this->read(code, set, read, why)) {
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

private:
    struct SetPlace
    {
        std::optional<quint32> table;
        std::optional<quint32> name;
    };

    static std::optional<quint32> address(const QString &text)
    {
        try {
            return quint32(HexToLong(text));
        } catch (const WseError &) {
            return std::nullopt;
        }
    }

    // Without a [WeaponSets] section the one row is all defaults: it has no address and is never found.
    void indexSets()
    {
        for (qint16 set = 0; set < m_data.sets.size(); ++set) {
            const SetRow &row = m_data.sets[set];
            const SetPlace place{address(row.tableAddress), address(row.nameAddress)};
            m_places.push_back(place);
            if (place.table)
                m_byTable.emplace_back(*place.table, set);
            if (place.name)
                m_byName.insert(*place.name, set);
        }
        std::sort(m_byTable.begin(), m_byTable.end());
    }

    void indexWeapons()
    {
        for (qint16 w = 0; w < m_weapons; ++w) {
            Bytes bytes{};
            for (int b = 0; b < byteLineCount; ++b)
                bytes[size_t(b)] = byteValue(m_data.weapons[w].bytes[size_t(b)]);
            m_bytes.push_back(bytes);
            if (std::find(bytes.begin(), bytes.end(), -1) == bytes.end())
                m_byBytes[keyOf(bytes)].append(w);
        }
    }

    // The sets whose table or name address a line of the code writes to, lowest first.
    QVarLengthArray<qint16, 8> setsOf(const CheatScanner::Code &code) const
    {
        std::vector<bool> seen(m_places.size());
        Lines lines(code.parts);
        for (CodeLine line; lines.next(line);) {
            const quint32 at = line.address();
            if (isNameLine(line)) {
                for (auto it = m_byName.constFind(at); it != m_byName.cend() && it.key() == at; ++it)
                    seen[size_t(*it)] = true;
            } else if (isTableLine(line)) {
                const quint32 from = at >= CodeLayout::tableBytes ? quint32(at - CodeLayout::tableBytes + 1) : 0;
                auto it = std::lower_bound(m_byTable.begin(), m_byTable.end(), std::pair{from, qint16(-1)});
                for (; it != m_byTable.end() && it->first <= at; ++it)
                    seen[size_t(it->second)] = true;
            }
        }
        QVarLengthArray<qint16, 8> sets;
        for (size_t set = 0; set < seen.size(); ++set) {
            if (seen[set])
                sets.append(qint16(set));
        }
        return sets;
    }

    bool holdsName(qint16 set, const QString &name) const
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
    static QString nameOf(const CheatScanner::Code &code)
    {
        QString name;
        Lines lines(code.parts);
        for (CodeLine line; lines.next(line);) {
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

    bool read(const CheatScanner::Code &code, qint16 set, CodeReader::Code &found, Problem &why) const
    {
        found.set = set;
        found.threeParts = code.threeParts;
        found.line = code.line;
        found.name = nameOf(code);
        if (!m_places[size_t(set)].table) // Create Code names what is wrong with it
            return madeAgain(code, CodeReader::choices(m_data, found), why);
        std::array<SlotLines, SlotCount> bySlot;
        const quint32 table = *m_places[size_t(set)].table;
        Lines lines(code.parts);
        for (CodeLine line; lines.next(line);) {
            const quint32 offset = line.address() - table;
            if (isTableLine(line) && offset < CodeLayout::tableBytes) {
                SlotLines &slot = bySlot[offset / CodeLayout::slotStride];
                if (slot.size() < mostSlotLines)
                    slot.append(line);
            }
        }
        CodeChoices choices = CodeReader::choices(m_data, found);
        for (int slot = 0; slot < SlotCount; ++slot) {
            const std::optional<qint16> weapon = weaponIn(choices, slot, bySlot[size_t(slot)], why);
            if (!weapon)
                return false;
            choices.weapons[size_t(slot)] = found.weapons[size_t(slot)] = *weapon;
        }
        return madeAgain(code, choices, why);
    }

    std::optional<qint16> standard(qint16 set, int slot) const
    {
        const double w = m_data.sets[set].standards[size_t(slot)].value_or(-1.0);
        if (w < -1 || w >= m_weapons || w != double(qint16(w)))
            return qint16(-1);
        return qint16(w);
    }

    // The slot's byte lines, when it has each of them.
    std::optional<Bytes> bytesOf(const SlotLines &lines, quint32 start) const
    {
        Bytes bytes{};
        for (int b = 0; b < byteLineCount; ++b) {
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
                return l.prefix() == tableByte && l.address() - start == quint32(byteOffsets[size_t(b)]);
            });
            if (at == lines.end())
                return std::nullopt;
            bytes[size_t(b)] = at->value;
        }
        return bytes;
    }

    bool slotMadeAs(CodeChoices &choices, int slot, qint16 weapon, const SlotLines &lines) const
    {
        choices.weapons[size_t(slot)] = weapon;
        QString made;
        try {
            made = CodeGenerator::createSlot(m_data, choices, slot);
        } catch (const WseError &) {
            return false;
        }
        const QList<CheatScanner::Part> parts{{made, 1, CheatScanner::Body::Made}};
        Lines madeLines(parts);
        qsizetype at = 0;
        return !differenceOf(
            [&](CodeLine &l) {
                if (at == lines.size())
                    return false;
                l = lines[at++];
                return true;
            },
            [&](CodeLine &l) { return madeLines.next(l); });
    }

    // The lowest weapon whose lines in the slot are these. When none has them, a weapon
    // near them, so that the check against the whole code names the line that differs;
    // nullopt with the problem when none is near.
    std::optional<qint16> weaponIn(CodeChoices &choices, int slot, const SlotLines &lines, Problem &why) const
    {
        if (lines.isEmpty())
            return standard(choices.set, slot);
        const quint32 start = *m_places[size_t(choices.set)].table + quint32(slot * CodeLayout::slotStride);
        const std::optional<Bytes> bytes = bytesOf(lines, start);
        const QList<qint16> twins = bytes ? m_byBytes.value(keyOf(*bytes)) : QList<qint16>();
        for (const qint16 w : twins) {
            if (slotMadeAs(choices, slot, w, lines))
                return w;
        }
        if (!twins.isEmpty())
            return twins.first();
        const int number = lines.first().number;
        if (const std::optional<Problem> broken = brokenWeaponOf(lines, start, slot)) {
            why = *broken;
            return std::nullopt;
        }
        const auto first = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
            return l.prefix() == tableByte && l.address() == start;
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
    std::optional<Problem> brokenWeaponOf(const SlotLines &lines, quint32 start, int slot) const
    {
        for (qint16 w = 0; w < m_weapons; ++w) {
            const Bytes &bytes = m_bytes[size_t(w)];
            if (std::find(bytes.begin(), bytes.end(), -1) == bytes.end())
                continue;
            bool fits = true;
            QString broken;
            for (int b = 0; b < byteLineCount && fits; ++b) {
                const QString &text = m_data.weapons[w].bytes[size_t(b)];
                const auto at = std::find_if(lines.begin(), lines.end(), [&](const CodeLine &l) {
                    return l.prefix() == tableByte && l.address() - start == quint32(byteOffsets[size_t(b)]);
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
                               .arg(dataFileName(), CheatScanner::quoted(broken)),
                           w};
        }
        return std::nullopt;
    }

    QString dataFileName() const { return m_data.fileName; }

    // Strict: Create Code, given what was read, must make exactly these lines again.
    bool madeAgain(const CheatScanner::Code &code, const CodeChoices &choices, Problem &why) const
    {
        QString made;
        try {
            CodeGenerator::create(m_data, choices, made);
        } catch (const WseError &e) {
            why = {code.line, u"line %1: the code cannot be made again: %2"_s.arg(code.line).arg(e.describe())};
            return false;
        }
        const QList<CheatScanner::Part> parts{{made, 1, CheatScanner::Body::Made}};
        Lines textLines(code.parts);
        Lines madeLines(parts);
        const std::optional<Difference> d = differenceOf([&](CodeLine &l) { return textLines.next(l); },
                                                         [&](CodeLine &l) { return madeLines.next(l); });
        if (!d)
            return true;
        const QString set = QString::number(choices.set);
        switch (d->kind) {
        case Difference::Short: {
            const int last = d->text.number > 0 ? d->text.number : code.line;
            why = {last, u"line %1: the code ends here, short of its line \"%2\""_s.arg(last).arg(d->made.text())};
            break;
        }
        case Difference::Extra:
            why = {d->text.number, u"line %1 (\"%2\") is more than the code of set %3 holds"_s.arg(d->text.number)
                                       .arg(CheatScanner::quoted(d->text.raw), set)};
            break;
        case Difference::Differs:
            why = {d->text.number,
                   u"line %1 (\"%2\") is not what the code of set %3 holds there (\"%4\")"_s.arg(d->text.number)
                       .arg(CheatScanner::quoted(d->text.raw), set, d->made.text())};
            break;
        }
        return false;
    }

    const GameDataRows &m_data;
    const qint16 m_weapons;
    std::vector<SetPlace> m_places;
    std::vector<std::pair<quint32, qint16>> m_byTable; // sorted
    QMultiHash<quint32, qint16> m_byName;
    std::vector<Bytes> m_bytes;              // per weapon; -1 for a byte that gives no code line
    QHash<quint64, QList<qint16>> m_byBytes; // the weapons of each four bytes, lowest first
};

} // namespace

CodeChoices CodeReader::choices(const GameDataRows &data, const Code &code)
{
    CodeChoices c;
    c.set = code.set;
    c.setDisplayName = data.set(code.set).displayName;
    c.name = code.name;
    c.weapons = code.weapons;
    c.threeParts = code.threeParts;
    return c;
}

namespace {

// A text of nothing but broken lines would otherwise give a message for each of millions.
constexpr qsizetype mostProblems = 1000;

class ProblemList
{
public:
    explicit ProblemList(QList<Problem> &problems) : m_problems(problems) {}

    void add(const Problem &problem)
    {
        if (m_problems.size() < mostProblems) {
            m_problems.append(problem);
        } else if (m_unlisted++ == 0) {
            m_firstUnlisted = problem.line;
        }
    }

    // In the order of the text; the problems not listed are counted at the end.
    void finish()
    {
        std::stable_sort(m_problems.begin(), m_problems.end(),
                         [](const Problem &a, const Problem &b) { return a.line < b.line; });
        if (m_unlisted > 0) {
            m_problems.append({m_firstUnlisted,
                               u"line %1: %2 more problems from this line on are not listed"_s.arg(m_firstUnlisted)
                                   .arg(m_unlisted)});
        }
    }

private:
    QList<Problem> &m_problems;
    qint64 m_unlisted = 0;
    int m_firstUnlisted = 0;
};

} // namespace

CodeReader::Result CodeReader::read(const GameDataRows &data, const QString &text)
{
    Result result;
    ProblemList problems(result.problems);
    const Decoder decoder(data);
    const CheatScanner scanner(text);
    scanner.scan(
        [&](const CheatScanner::Code &cheat) {
            Code code;
            Problem problem;
            switch (decoder.decode(cheat, code, problem)) {
            case Decoder::Outcome::Read:
                result.codes.append(code);
                break;
            case Decoder::Outcome::Refused:
                problems.add(problem);
                break;
            case Decoder::Outcome::NoSet:
                if (scanner.plainText()) {
                    problems.add({cheat.line,
                                  u"line %1: the code \"%2\" writes to no set of the game data"_s.arg(cheat.line)
                                      .arg(CheatScanner::quoted(cheat.name))});
                }
                break;
            }
        },
        [&](const CheatScanner::Problem &p) {
            problems.add({p.line, p.message});
        });
    problems.finish();
    return result;
}
