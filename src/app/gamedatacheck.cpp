// The checks of a game-data file: its sections, the numbering of its values, the set
// addresses a code writes to, and the forms of numbers and bytes.
#include "app/gamedatacheck.h"

#include "app/gamedatafile.h"
#include "app/gamedataforms.h"
#include "codegen/codelayout.h"
#include "codegen/gamedatalayout.h"
#include "codegen/hexcodes.h"
#include "ini/clsini.h"
#include "ini/ininame.h"

#include <QStringBuilder>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;
using WrittenNumber = GameDataForms::WrittenNumber;

namespace {

// Every address a code writes to needs five hex digits for its address field.
constexpr qint64 lowestAddress = 0x10000;
constexpr qint64 highestAddress = 0xFFFFF;
constexpr qint16 lastSetParameter = SetFirstStandard + SlotCount - 1;

// Ordered by line, in the order found within a line. A count of the diagnostics of each
// line gives each its place, and each is moved once: no sort. The counts take a number per
// line of the file, where the reader's report of it already holds a record per line.
Diagnostics byLine(Diagnostics found)
{
    const auto lineOf = [](const Diagnostic &d) { return size_t(std::max(d.line, 0)); }; // lines count from 0
    size_t last = 0;
    for (const Diagnostic &d : found)
        last = std::max(last, lineOf(d));
    std::vector<qsizetype> place(last + 2, 0); // place[k + 1]: the diagnostics of line k
    for (const Diagnostic &d : found)
        ++place[lineOf(d) + 1];
    std::partial_sum(place.begin(), place.end(), place.begin()); // place[k]: where line k's diagnostics begin
    Diagnostics ordered(found.size());
    for (Diagnostic &d : found)
        ordered[place[lineOf(d)]++] = std::move(d);
    return ordered;
}

} // namespace

Diagnostics GameDataCheck::check(const QString &path)
{
    if (const QString problem = GameDataFile::whyUnreadable(path); !problem.isEmpty())
        return {{0, problem}};
    clsINI data;
    IniLineReport lines;
    const IniReadResult read = data.ReadFile(path, &lines);
    return check(data, lines, read.overflow); // what was read before the limit is still checked
}

Diagnostics GameDataCheck::check(const clsINI &data, const IniLineReport &lines, const QString &overflow)
{
    GameDataCheck checker(data, lines);
    if (lines.utf8) {
        checker.m_found.append({0, u"read as UTF-8 text: the file begins with the UTF-8 byte-order mark"_s,
                                Diagnostic::Note});
    }
    if (!overflow.isEmpty())
        checker.report(int(lines.overflowLine), overflow);
    checker.checkLines();
    checker.checkAll();
    checker.attachLineProblems();
    return byLine(std::move(checker.m_found));
}

GameDataCheck::GameDataCheck(const clsINI &data, const IniLineReport &lines)
    : m_data(data), m_lines(lines), m_where(data, lines)
{
    if (m_data.SectionExists(weaponsSection()))
        m_weaponCount = m_data.GetValueCount(weaponsSection());
    m_flagLines = anyWeaponWritesFlagLine();
}

// What the reader said of the lines, and headers that the lookups never reach.
void GameDataCheck::checkLines()
{
    for (qsizetype i = 0; i < m_lines.lines.size(); ++i) {
        const IniLine &line = m_lines.lines[i];
        for (const QString &problem : line.problems)
            report(int(i + 1), problem);
        if (line.kind != IniLine::Header)
            continue;
        const QString name = m_data.GetSectionName(qint16(line.section));
        const qint32 first = m_where.firstSlot(name, line.section);
        if (!name.isEmpty() && first != line.section) {
            report(int(i + 1), u"section [%1] appears again (first on line %2); only the first is read"_s
                                   .arg(name, QString::number(m_where.headerLineOfSlot(first))));
        }
    }
}

// What the reader found wrong on the line of a set or weapon (a NUL byte, text that is not
// UTF-8) is a problem of that set or weapon, as the checks of its parameters are.
void GameDataCheck::attachLineProblems()
{
    // Both sections, looked up once for all the problems.
    struct Section
    {
        QString name;
        qint32 slot;
        const QList<IniValue> *values;
        QList<bool> foundByName;
    };
    const Section sections[] = {
        {setsSection(), m_where.firstSlot(setsSection()), m_data.ValueSlots(setsSection()),
         m_foundByName.value(setsSection())},
        {weaponsSection(), m_where.firstSlot(weaponsSection()), m_data.ValueSlots(weaponsSection()),
         m_foundByName.value(weaponsSection())},
    };
    for (Diagnostic &found : m_found) {
        if (!found.section.isEmpty() || found.line <= 0 || found.line > m_lines.lines.size())
            continue;
        const IniLine &line = m_lines.lines[found.line - 1];
        if (line.kind != IniLine::Value)
            continue;
        for (const Section &section : sections) {
            if (section.slot == line.section && line.value < section.foundByName.size()
                && section.foundByName[line.value]) {
                found.section = section.name;
                found.value = section.values->at(line.value).Name;
            }
        }
    }
}

void GameDataCheck::checkAll()
{
    // In the order of their numbers, as the lists show them.
    for (const IniValue *set : checkSection(setsSection(), u"set"_s)) {
        if (set)
            checkSet(*set);
    }
    for (const IniValue *weapon : checkSection(weaponsSection(), u"weapon"_s)) {
        if (weapon)
            checkWeapon(*weapon);
    }
}

// ---- sections and value names --------------------------------------------------------

QList<const IniValue *> GameDataCheck::checkSection(const QString &section, const QString &noun)
{
    if (!m_data.SectionExists(section)) {
        report(0, u"the file has no section [%1]"_s.arg(section));
        return {};
    }
    const qint16 count = m_data.GetValueCount(section);
    if (count == 0) {
        report(m_where.headerLine(section), u"section [%1] holds no values"_s.arg(section));
        return {};
    }
    const QList<int> lines = m_where.valueLines(section);
    const QList<IniValue> &values = *m_data.ValueSlots(section); // the section exists
    QHash<QString, int> &firstLines = m_firstLines[section];
    QList<bool> &foundByName = m_foundByName[section];
    foundByName.resize(count);
    QList<const IniValue *> numbered(count, nullptr);
    for (qint16 slot = 0; slot < count; ++slot) {
        const QString &name = slot < values.size() ? values[slot].Name : QString();
        const NameUse use = checkValueName(firstLines, name, lines.value(slot), count);
        foundByName[slot] = use.foundByName;
        if (use.number >= 0)
            numbered[use.number] = &values[slot];
    }
    checkRun(section, numbered, noun);
    return numbered;
}

// `firstLines`: the section's lower-cased value names so far -> their lines; this name joins
// them. Names of one number are the same digits, so a number's first name is its first slot.
GameDataCheck::NameUse GameDataCheck::checkValueName(QHash<QString, int> &firstLines, const QString &name, int line,
                                                     qint16 count)
{
    if (name.isEmpty()) {
        report(line, u"value line has no name before \"=\" and is never read"_s);
        return {};
    }
    const QString key = IniName::lower(name);
    if (const auto first = firstLines.constFind(key); first != firstLines.cend()) {
        // One arg for both: a name holding "%1" stays as it is.
        report(line, u"value \"%1\" appears again (first on line %2); only the first is read"_s
                         .arg(name, QString::number(*first)));
        return {};
    }
    int number = -1;
    if (!GameDataForms::isDigits(name)) {
        report(line, u"value name \"%1\" is not a plain number (\"0\", \"1\", \"2\", ...)"_s.arg(name));
    } else if (name.size() > 1 && name.startsWith(u'0')) {
        report(line, u"value name \"%1\" has a leading zero; the program asks for \"%2\""_s
                         .arg(name, GameDataForms::withoutLeadingZeros(name)));
    } else if (name.size() > 5 || name.toInt() >= count) {
        report(line, u"value \"%1\" is never shown: the names must run from 0 to %2, "
                     "one per value line"_s.arg(name, QString::number(count - 1)));
    } else {
        number = name.toInt();
    }
    firstLines.insert(key, line);
    return {true, number};
}

void GameDataCheck::checkRun(const QString &section, const QList<const IniValue *> &numbered, const QString &noun)
{
    const int headerLine = m_where.headerLine(section);
    for (qsizetype number = 0; number < numbered.size(); ++number) {
        if (numbered[number])
            continue;
        const QString name = QString::number(number);
        // A problem of the missing one, which an answer may still come from. Joined, not
        // formatted: a file may lack hundreds of them.
        Diagnostic found{headerLine, QString(u"section ["_s % section % u"] has no value \""_s % name % u"\"; "_s
                                             % noun % u' ' % name % u" shows as an empty item"_s)};
        found.section = section;
        found.value = name;
        m_found.append(std::move(found));
    }
}

// ---- weapon sets ---------------------------------------------------------------------

void GameDataCheck::checkSet(const IniValue &set)
{
    const SetAddresses addresses = checkSetAddresses(set, checkedNameLimit(set));
    for (int slot = 0; slot < SlotCount; ++slot)
        checkStandard(set, slot);
    checkParameterCount(setsSection(), set, u"set"_s, lastSetParameter, GameDataForms::missingSetParts);
    noteOddLines(set.Name, addresses);
}

// Checks the name limit of the set and returns the limit the name box gets; 0 (the
// display name decides) when it is unusable.
qint64 GameDataCheck::checkedNameLimit(const IniValue &set)
{
    if (!set.holdsParameter(SetNameLimit))
        return 7; // the default of the set-chosen handling
    const QString text = clsINI::ParameterOf(&set, SetNameLimit);
    const std::optional<qint64> limit = GameDataForms::wholeNumber(text);
    if (limit && *limit <= std::numeric_limits<qint32>::max())
        return *limit;
    const std::optional<WrittenNumber> read = GameDataForms::writtenNumber(text);
    if (read && read->rounded >= 0 && read->rounded <= std::numeric_limits<qint32>::max()) {
        reportWritten(setsSection(), set.Name, u"name limit of set %1"_s.arg(set.Name), text, read->rounded,
                      read->whole() ? Diagnostic::Note : Diagnostic::Problem);
        return read->rounded;
    }
    reportAt(setsSection(), set.Name,
             u"name limit of set %1 is not a whole number from 0 up (\"%2\")"_s.arg(set.Name, text));
    return 0;
}

GameDataCheck::SetAddresses GameDataCheck::checkSetAddresses(const IniValue &set, qint64 nameLimit)
{
    SetAddresses addresses;
    qint64 table = 0;
    if (readAddress(set, SetTableAddress, u"table address"_s, table)) {
        checkRange(set.Name, u"weapon table"_s, table, CodeLayout::tableBytes);
        addresses.table = table;
    }
    qint64 name = 0;
    if (readAddress(set, SetNameAddress, u"name address"_s, name)) {
        const qint64 displayLength = clsINI::ParameterOf(&set, SetDisplayName).size();
        addresses.nameBytes = GameDataForms::nameBytes(nameLimit, displayLength);
        if (addresses.nameBytes > 0)
            checkRange(set.Name, u"name"_s, name, addresses.nameBytes);
        addresses.name = name;
    }
    return addresses;
}

// Emulators store a 16-bit line at an odd address elsewhere, so the emulator formats write
// such a line as two byte lines: worth knowing when comparing them with the plain code.
// A slot's 3F80 line lies at the table address + 24·i + 5, the name lines at the name
// address + 0, + 2, ...
void GameDataCheck::noteOddLines(const QString &set, const SetAddresses &addresses)
{
    const bool flagLines = addresses.table && *addresses.table % 2 == 0 && m_flagLines;
    const bool nameLines = addresses.name && *addresses.name % 2 != 0 && addresses.nameBytes > 0;
    if (!flagLines && !nameLines)
        return;
    const QString which = flagLines && nameLines ? u"the 3F80 and name lines"_s
                          : flagLines            ? u"the 3F80 lines"_s
                                                 : u"the name lines"_s;
    reportAt(setsSection(), set,
             u"16-bit lines of set %1 (%2) lie at odd addresses; the emulator formats write each as two "
             "byte lines"_s.arg(set, which),
             Diagnostic::Note);
}

// Whether a weapon of the lists has the flag number 1 that writes the 3F80 line, read as
// the code generator reads it (a missing weapon or flag counts as 1).
bool GameDataCheck::anyWeaponWritesFlagLine() const
{
    for (qint16 weapon = 0; weapon < qMax<qint16>(m_weaponCount, 1); ++weapon) {
        if (m_data.INIGetNumber(weaponsSection(), QString::number(weapon), WeaponFlag, 1.0) == 1.0)
            return true;
    }
    return false;
}

bool GameDataCheck::readAddress(const IniValue &set, qint16 parameter, const QString &what, qint64 &address)
{
    if (!set.holdsParameter(parameter))
        return false; // told with the parameters the line lacks
    const QString text = clsINI::ParameterOf(&set, parameter);
    if (text.trimmed().isEmpty()) {
        reportAt(setsSection(), set.Name, u"%1 of set %2 is missing"_s.arg(what, set.Name));
        return false;
    }
    // Read as HexToLong reads it, without an exception for a bad address.
    const HexNumber read = readHexNumber(text);
    if (read.fault == HexNumber::None) {
        address = read.value;
        return true;
    }
    const QString fault = read.fault == HexNumber::TooLarge ? u"does not fit in 32 bits"_s : u"is not hexadecimal"_s;
    reportAt(setsSection(), set.Name, u"%1 of set %2 %3 (\"%4\")"_s.arg(what, set.Name, fault, text));
    return false;
}

void GameDataCheck::checkRange(const QString &set, const QString &what, qint64 first, qint64 size)
{
    const qint64 last = first + size - 1;
    if (first >= lowestAddress && last <= highestAddress)
        return;
    reportAt(setsSection(), set,
             u"codes for set %1 write its %2 at %3 to %4, outside %5 to %6 "
             "(address fields need five hex digits)"_s.arg(set, what, GameDataForms::hexText(first),
                                                           GameDataForms::hexText(last),
                                                           GameDataForms::hexText(lowestAddress),
                                                           GameDataForms::hexText(highestAddress)));
}

void GameDataCheck::checkStandard(const IniValue &set, int slot)
{
    const qint16 parameter = qint16(SetFirstStandard + slot);
    if (!set.holdsParameter(parameter))
        return;
    const QString text = clsINI::ParameterOf(&set, parameter);
    // Made only for a problem: most slots have none.
    const auto what = [&] {
        return u"standard weapon of slot %1 in set %2"_s.arg(QString::number(slot + 1), set.Name);
    };
    const std::optional<qint64> plain = GameDataForms::wholeNumber(text);
    const std::optional<WrittenNumber> read = plain ? WrittenNumber{double(*plain), *plain}
                                                    : GameDataForms::writtenNumber(text);
    if (!read || read->rounded < 0) {
        reportAt(setsSection(), set.Name, u"%1 is not a weapon number (\"%2\")"_s.arg(what(), text));
    } else if (m_weaponCount > 0 && read->rounded >= m_weaponCount) {
        reportAt(setsSection(), set.Name,
                 u"%1 is weapon %2, but the weapons run from 0 to %3"_s.arg(what(), QString::number(read->rounded),
                                                                            QString::number(m_weaponCount - 1)));
    } else if (!read->whole()) {
        // Standards rounds it, but a code compares the weapon with the number as written.
        reportAt(setsSection(), set.Name,
                 u"%1 is written %2: Standards reads it as %3, but a code writes the slot's lines "
                 "for every weapon"_s.arg(what(), text.trimmed(), QString::number(read->rounded)));
    } else if (!plain) {
        reportWritten(setsSection(), set.Name, what(), text, read->rounded, Diagnostic::Note);
    }
}

// ---- weapons -------------------------------------------------------------------------

void GameDataCheck::checkWeapon(const IniValue &weapon)
{
    for (qint16 parameter = WeaponFirstByte; parameter < WeaponFlag; ++parameter)
        checkWeaponByte(weapon, parameter);
    checkFlag(weapon);
    checkParameterCount(weaponsSection(), weapon, u"weapon"_s, WeaponFlag, GameDataForms::missingWeaponParts);
}

void GameDataCheck::checkWeaponByte(const IniValue &weapon, qint16 parameter)
{
    if (!weapon.holdsParameter(parameter))
        return; // the code writes "00"
    const QString text = clsINI::ParameterOf(&weapon, parameter);
    if (text.size() == 2 && hexDigitValue(text[0]) >= 0 && hexDigitValue(text[1]) >= 0)
        return;
    reportAt(weaponsSection(), weapon.Name,
             u"byte at offset %1 (parameter %2) of weapon %3 is not two hexadecimal digits (\"%4\")"_s
                 .arg(QString::number(CodeLayout::byteOffset(parameter)), QString::number(parameter), weapon.Name,
                      text));
}

void GameDataCheck::checkFlag(const IniValue &weapon)
{
    if (!weapon.holdsParameter(WeaponFlag))
        return; // counts as flag number 1
    const QString text = clsINI::ParameterOf(&weapon, WeaponFlag);
    const std::optional<qint64> flag = GameDataForms::wholeNumber(text);
    if (flag && *flag <= 9)
        return;
    // A code writes the number as the lookup reads it: whole, it is the flag it says.
    const std::optional<WrittenNumber> read = GameDataForms::writtenNumber(text);
    if (!flag && read && read->whole() && read->rounded >= 0 && read->rounded <= 9) {
        reportWritten(weaponsSection(), weapon.Name, u"flag number of weapon %1"_s.arg(weapon.Name), text,
                      read->rounded, Diagnostic::Note);
        return;
    }
    reportAt(weaponsSection(), weapon.Name,
             u"flag number of weapon %1 is not a whole number from 0 to 9 (\"%2\")"_s.arg(weapon.Name, text));
}

// ---- shared --------------------------------------------------------------------------

// A line short of the layout's parameters says what it lacks (and what cut it short); a
// longer one says that the rest is never read.
void GameDataCheck::checkParameterCount(const QString &section, const IniValue &value, const QString &noun,
                                        qint16 readParameters, QString (*missing)(qint16 count))
{
    const qint16 count = value.ParameterCount;
    const QString &name = value.Name;
    if (count < readParameters) {
        reportAt(section, name,
                 u"%1 %2 has %3 (%4 of %5 parameters)%6"_s.arg(noun, name, missing(count), QString::number(count),
                                                               QString::number(readParameters),
                                                               cutNote(section, name)));
    } else if (count > readParameters) {
        reportAt(section, name,
                 u"%1 %2 has %3 parameters, of which only the first %4 are read; is there a comma too many?"_s
                     .arg(noun, name, QString::number(count), QString::number(readParameters)));
    }
}

// The value's parameters end where the reader cut its line: the rest is not read.
QString GameDataCheck::cutNote(const QString &section, const QString &value) const
{
    const int line = lineOf(section, value);
    const IniLine::Cut cut = line > 0 && line <= m_lines.lines.size() ? m_lines.lines[line - 1].cut : IniLine::NotCut;
    if (cut == IniLine::AtRemark)
        return u"; the text after \";\" is a remark and is ignored"_s;
    if (cut == IniLine::AtTab)
        return u"; the text after the tab is ignored"_s;
    return QString();
}

int GameDataCheck::lineOf(const QString &section, const QString &value) const
{
    const auto lines = m_firstLines.constFind(section);
    return lines == m_firstLines.cend() ? 0 : lines->value(IniName::lower(value));
}

void GameDataCheck::report(int line, const QString &message)
{
    m_found.append({line, message});
}

// A number written with a fraction, or otherwise than in plain digits: how the editor reads
// it. One that is whole reads as that number everywhere: the callers make it a note.
void GameDataCheck::reportWritten(const QString &section, const QString &value, const QString &what,
                                  const QString &text, qint64 readAs, Diagnostic::Kind kind)
{
    reportAt(section, value, u"%1 is written %2, read as %3"_s.arg(what, text.trimmed(), QString::number(readAs)),
             kind);
}

void GameDataCheck::reportAt(const QString &section, const QString &value, const QString &message,
                             Diagnostic::Kind kind)
{
    Diagnostic found{lineOf(section, value), message, kind};
    found.section = section;
    found.value = value;
    m_found.append(found);
}
