#include "app/gamedata.h"

#include "app/gamedatacheck.h"
#include "app/notifier.h"
#include "app/programinfo.h"
#include "app/workingfolder.h"
#include "codegen/wholenumber.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

namespace {

// A row's parameters are read from its value found once: the rows are made for every
// game data read, and a lookup by name per parameter was most of that.
SetRow setRow(const IniValue *found)
{
    SetRow row;
    row.displayName = clsINI::ParameterOf(found, SetDisplayName);
    row.tableAddress = clsINI::ParameterOf(found, SetTableAddress);
    row.nameAddress = clsINI::ParameterOf(found, SetNameAddress);
    row.nameLimit = clsINI::NumberOf(found, SetNameLimit, 7.0);
    // A number lookup never reads NaN from a file: it stands for a missing parameter.
    constexpr double missing = std::numeric_limits<double>::quiet_NaN();
    for (int slot = 0; slot < SlotCount; ++slot) {
        const double standard = clsINI::NumberOf(found, qint16(SetFirstStandard + slot), missing);
        if (!std::isnan(standard))
            row.standards[size_t(slot)] = standard;
    }
    return row;
}

WeaponRow weaponRow(const IniValue *found)
{
    WeaponRow row;
    row.displayName = clsINI::ParameterOf(found, WeaponDisplayName);
    for (int b = 0; b < WeaponRow::byteCount; ++b)
        row.bytes[size_t(b)] = clsINI::ParameterOf(found, qint16(WeaponFirstByte + b), row.bytes[size_t(b)]);
    row.flag = clsINI::NumberOf(found, WeaponFlag, 1.0);
    return row;
}

constexpr qsizetype noRow = -2;

// The row a value name stands for: "-1", or "0" to "count - 1" as QString::number writes
// them (no sign, blank or leading zero); noRow for any other name. Lower-casing never
// makes or unmakes such a name, so it is asked of the name as written.
qsizetype rowNumber(QStringView name, qsizetype count)
{
    if (name == u"-1")
        return -1;
    constexpr qsizetype longest = 5; // count is 16-bit
    if (name.isEmpty() || name.size() > longest || (name.size() > 1 && name.front() == u'0'))
        return noRow;
    qsizetype number = 0;
    for (QChar c : name) {
        if (c < u'0' || c > u'9')
            return noRow;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number < count ? number : noRow;
}

// The value of each row, "-1" at index 0 and row k at k + 1, null where there is none: the
// first slot so named, as the lookup by name finds it. A slot matches a row name only when
// named exactly so (digits have no case), so one walk over the slots finds them all, with
// no name made or looked up per row.
QList<const IniValue *> rowValues(const QList<IniValue> *values, qsizetype count)
{
    QList<const IniValue *> found(count + 1, nullptr);
    if (!values)
        return found;
    for (const IniValue &slot : *values) {
        const qsizetype row = rowNumber(slot.Name, count);
        if (row != noRow && !found[row + 1])
            found[row + 1] = &slot;
    }
    return found;
}

QStringList itemsOf(const clsINI &data, const QString &section, qint16 displayName)
{
    const qint16 count = data.GetValueCount(section);
    QStringList items;
    items.reserve(count);
    for (qint16 k = 0; k < count; ++k)
        items.append(data.INIGet(section, QString::number(k), displayName));
    return items;
}

WseError invalidValue(const QString &what)
{
    return WseError(WseError::InvalidValue, what);
}

} // namespace

GameData::GameData(Notifier &notifier) : m_notifier(notifier) {}

void GameData::tell(const QString &text) const
{
    m_notifier.showMessage(text, Notifier::Error, ProgramInfo::title());
}

void GameData::read(const QString &folder)
{
    readFile(folder);
    makeLists();
}

void GameData::readFile(const QString &folder)
{
    const QString path = WorkingFolder::dataFile(folder);
    const QString shown = QDir::toNativeSeparators(path);
    IniLineReport lines;
    m_hasGameData = false;
    m_problems.clear();
    m_problemsTold = false;
    m_uncheckedLines.reset();
    m_cutIn.clear();
    // Past 32767 entries the reader keeps what it read: told, then start-up goes on with it.
    const IniReadResult read = m_data.ReadFile(path, &lines);
    if (!read.overflow.isEmpty()) {
        tell(u"Reading the game data stopped: %1."_s.arg(WseError(WseError::Overflow, read.overflow).describe()));
        m_cutIn = IniName::lower(m_data.GetSectionName(qint16(m_data.GetSectionCount() - 1)));
    }
    if (read.status == IniReadResult::Absent && QFileInfo::exists(path)) {
        tell(u"The game data file \"%1\" is not an ordinary file. Each list holds one empty item."_s.arg(shown));
    } else if (read.status == IniReadResult::Absent) {
        tell(u"The game data file %1 was not found in \"%2\". "
             "Each list holds one empty item until it is there."_s.arg(GameDataLayout::fileName(),
                                                                       QDir::toNativeSeparators(folder)));
    } else if (read.status == IniReadResult::Unreadable) {
        tell(u"The game data file \"%1\" could not be read: %2."_s.arg(shown, read.reason));
    } else {
        checkSections(shown);
        if (m_hasGameData)
            m_uncheckedLines = std::move(lines);
    }
}

QString GameData::whyNoSections() const
{
    if (QFileInfo(m_data.FileName).size() == 0)
        return u" (it is empty)"_s;
    if (m_data.GetSectionCount() == 0) {
        return u" (nothing in it could be read: is it saved in another encoding, such as UTF-16? "
               "It is read as Windows-1252 text, or as UTF-8 after the UTF-8 byte-order mark)"_s;
    }
    return QString();
}

// A file without its sections, whatever cut them off (an unterminated "[", another
// encoding), is told rather than shown as silently empty lists.
void GameData::checkSections(const QString &shown)
{
    const bool sets = m_data.SectionExists(setsSection());
    const bool weapons = m_data.SectionExists(weaponsSection());
    m_hasGameData = sets || weapons;
    if (sets && weapons)
        return;
    if (!m_hasGameData) {
        tell(u"The game data file \"%1\" holds no section [%2] and no section [%3]%4. "
             "Each list holds one empty item."_s.arg(shown, setsSection(), weaponsSection(), whyNoSections()));
        return;
    }
    tell(u"The game data file \"%1\" holds no section [%2], so %3 one empty item."_s
             .arg(shown, sets ? weaponsSection() : setsSection(),
                  sets ? u"every weapon list holds"_s : u"the set list holds"_s));
}

void GameData::makeLists()
{
    m_rows.reset();
    m_setItems = itemsOf(m_data, setsSection(), SetDisplayName);
    m_weaponItems = itemsOf(m_data, weaponsSection(), WeaponDisplayName);
}

QString GameData::fileName() const
{
    return shownFileName(m_data.FileName);
}

const GameDataRows &GameData::rows() const
{
    if (!m_rows)
        m_rows = rowsOf(m_data);
    return *m_rows;
}

GameDataRows GameData::rowsOf(const clsINI &data)
{
    GameDataRows rows;
    rows.fileName = shownFileName(data.FileName);
    const qint16 sets = data.GetValueCount(setsSection());
    const QList<const IniValue *> setValues = rowValues(data.ValueSlots(setsSection()), sets);
    rows.sets.reserve(sets);
    for (qint16 k = 0; k < sets; ++k)
        rows.sets.append(setRow(setValues[k + 1]));
    rows.unselectedSet = setRow(setValues[0]);
    const qint16 weapons = data.GetValueCount(weaponsSection());
    const QList<IniValue> *weaponSlots = data.ValueSlots(weaponsSection());
    const QList<const IniValue *> weaponValues = rowValues(weaponSlots, weapons);
    rows.weapons.reserve(weapons);
    for (qint16 k = 0; k < weapons; ++k)
        rows.weapons.append(weaponRow(weaponValues[k + 1]));
    rows.unselectedWeapon = weaponRow(weaponValues[0]);
    if (!weaponSlots)
        return rows;
    for (const IniValue &slot : *weaponSlots) {
        if (slot.Name.isEmpty() || rowNumber(slot.Name, weapons) != noRow)
            continue;
        // The first slot of a lower-cased name is the one the lookup by that name finds.
        const QString name = IniName::lower(slot.Name);
        if (!rows.otherWeaponFlags.contains(name))
            rows.otherWeaponFlags.insert(name, clsINI::NumberOf(&slot, WeaponFlag, 1.0));
    }
    return rows;
}

bool GameData::readWhole(const QString &section) const
{
    return m_data.SectionExists(section) && m_data.GetValueCount(section) > 0
           && (m_cutIn.isEmpty() || IniName::lower(section) != m_cutIn);
}

// The problems of single lines; a missing file or section has been told already.
const Diagnostics &GameData::problems()
{
    if (m_uncheckedLines) {
        for (const Diagnostic &problem : GameDataCheck::check(m_data, *m_uncheckedLines)) {
            if (problem.line > 0 && problem.kind == Diagnostic::Problem)
                m_problems.append(problem);
        }
        m_uncheckedLines.reset();
    }
    return m_problems;
}

void GameData::tellProblems()
{
    if (problems().isEmpty() || m_problemsTold)
        return;
    m_problemsTold = true;
    constexpr qsizetype shownAtMost = 10;
    const qsizetype n = m_problems.size();
    QString text = u"The game data file \"%1\" has %2. Codes for the sets and weapons named here "
                   "may be wrong:\n"_s.arg(QDir::toNativeSeparators(m_data.FileName),
                                           n == 1 ? u"a problem"_s : u"%1 problems"_s.arg(n));
    for (qsizetype i = 0; i < qMin(n, shownAtMost); ++i)
        text += u"\nline %1: %2"_s.arg(m_problems[i].line).arg(m_problems[i].message);
    if (n > shownAtMost)
        text += u"\n\n... and %1 more; wse-cli check lists them all."_s.arg(n - shownAtMost);
    m_notifier.showMessage(text, Notifier::Warning, u"Game data"_s);
}

void GameData::requireSetItem(qint16 index) const
{
    if (index < -1 || index >= m_setItems.size())
        throw invalidValue(u"the set list has no item %1 (it holds %2)"_s.arg(index).arg(m_setItems.size()));
}

void GameData::requireWeaponItem(int slot, qint16 index) const
{
    if (index < -1 || index >= m_weaponItems.size()) {
        const qsizetype held = m_weaponItems.size();
        throw invalidValue(u"weapon list %1 has no item %2 (it holds %3)"_s.arg(slot + 1).arg(index).arg(held));
    }
}

qint32 GameData::nameLimit(qint16 set) const
{
    const QString value = QString::number(set);
    // Worded only when told: every choice of a set asks for its limit.
    const auto what = [&] { return u"the name limit of set %1 in %2"_s.arg(value, fileName()); };
    // One lookup, not the rows: start-up chooses set 0 before its first paint.
    const double raw = m_data.INIGetNumber(setsSection(), value, SetNameLimit, 7.0);
    const qint32 limit = WholeNumber::round<qint32>(raw, what);
    if (limit < 0) {
        const QString text = m_data.INIGet(setsSection(), value, SetNameLimit);
        throw invalidValue(u"%1 is not a whole number from 0 up (\"%2\")"_s.arg(what(), text));
    }
    return limit;
}

qint16 GameData::standardWeapon(qint16 set, int slot) const
{
    // Worded only when told: "Standards" asks for every slot's.
    const auto what = [set, slot, this] {
        return u"the standard weapon of slot %1 of set %2 in %3"_s.arg(slot + 1).arg(QString::number(set), fileName());
    };
    const double standard = rows().set(set).standards[size_t(slot)].value_or(0.0);
    const qint16 weapon = WholeNumber::round<qint16>(standard, what);
    if (weapon < -1 || weapon >= m_weaponItems.size()) {
        const QString text = m_data.INIGet(setsSection(), QString::number(set), qint16(SetFirstStandard + slot));
        throw invalidValue(u"%1 names no weapon (\"%2\")"_s.arg(what(), text));
    }
    return weapon;
}
