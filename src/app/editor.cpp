#include "app/editor.h"

#include "app/gamedatacheck.h"
#include "app/key.h"
#include "app/messagetext.h"
#include "app/notifier.h"
#include "app/programinfo.h"
#include "app/workingfolder.h"
#include "codegen/codegenerator.h"
#include "codegen/hexcodes.h"
#include "codegen/wholenumber.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

namespace {

WseError invalidValue(const QString &what)
{
    return WseError(WseError::InvalidValue, what);
}

} // namespace

Editor::Editor(Notifier &notifier, QObject *parent) : QObject(parent), m_notifier(notifier)
{
    m_weaponIndex.fill(-1);
}

void Editor::tell(const QString &text) const
{
    m_notifier.showMessage(text, Notifier::Error, ProgramInfo::title());
}

QString Editor::dataFileName() const
{
    return GameDataLayout::shownFileName(m_data.FileName);
}

// ---- start-up ------------------------------------------------------------------------

void Editor::Load(const QString &folder)
{
    m_folder = folder;
    readData();
    m_boundary.run(u"Start-up"_s, [this] { FillLists(); });
}

void Editor::readData()
{
    const QString path = WorkingFolder::dataFile(m_folder);
    const QString shown = QDir::toNativeSeparators(path);
    IniReadResult read;
    IniLineReport lines;
    m_hasGameData = false;
    m_dataProblems.clear();
    m_dataProblemsTold = false;
    m_uncheckedLines.reset();
    m_dataCutIn.clear();
    // Past 32767 entries the reader keeps what it read: told, then start-up goes on with it.
    read = m_data.ReadFile(path, &lines);
    if (!read.overflow.isEmpty()) {
        tell(u"Reading the game data stopped: %1."_s.arg(WseError(WseError::Overflow, read.overflow).describe()));
        m_dataCutIn = IniName::lower(m_data.GetSectionName(qint16(m_data.GetSectionCount() - 1)));
    }
    if (read.status == IniReadResult::Absent && QFileInfo::exists(path)) {
        tell(u"The game data file \"%1\" is not an ordinary file. Each list holds one empty item."_s.arg(shown));
    } else if (read.status == IniReadResult::Absent) {
        tell(u"The game data file %1 was not found in \"%2\". "
             "Each list holds one empty item until it is there."_s.arg(fileName(),
                                                                       QDir::toNativeSeparators(m_folder)));
    } else if (read.status == IniReadResult::Unreadable) {
        tell(u"The game data file \"%1\" could not be read: %2."_s.arg(shown, read.reason));
    } else {
        checkSections(shown);
        if (m_hasGameData)
            m_uncheckedLines = std::move(lines);
    }
}

// The problems of single lines; a missing file or section has been told already.
const Diagnostics &Editor::gameDataProblems()
{
    if (m_uncheckedLines) {
        for (const Diagnostic &problem : GameDataCheck::check(m_data, *m_uncheckedLines)) {
            if (problem.line > 0 && problem.kind == Diagnostic::Problem)
                m_dataProblems.append(problem);
        }
        m_uncheckedLines.reset();
    }
    return m_dataProblems;
}

bool Editor::readWhole(const QString &section) const
{
    return m_data.SectionExists(section) && m_data.GetValueCount(section) > 0
           && (m_dataCutIn.isEmpty() || IniName::lower(section) != m_dataCutIn);
}

void Editor::tellGameDataProblems()
{
    if (gameDataProblems().isEmpty() || m_dataProblemsTold)
        return;
    m_dataProblemsTold = true;
    constexpr qsizetype shownAtMost = 10;
    const qsizetype n = m_dataProblems.size();
    QString text = u"The game data file \"%1\" has %2. Codes for the sets and weapons named here "
                   "may be wrong:\n"_s.arg(QDir::toNativeSeparators(m_data.FileName),
                                           n == 1 ? u"a problem"_s : u"%1 problems"_s.arg(n));
    for (qsizetype i = 0; i < qMin(n, shownAtMost); ++i)
        text += u"\nline %1: %2"_s.arg(m_dataProblems[i].line).arg(m_dataProblems[i].message);
    if (n > shownAtMost)
        text += u"\n\n... and %1 more; wse-cli check lists them all."_s.arg(n - shownAtMost);
    m_notifier.showMessage(text, Notifier::Warning, u"Game data"_s);
}

QString Editor::whyNoSections() const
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
void Editor::checkSections(const QString &shown)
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

void Editor::FillLists()
{
    const qint16 sets = m_data.GetValueCount(setsSection());
    m_setItems.clear();
    for (qint32 k = 0; k <= qint32(sets) - 1; ++k)
        m_setItems.insert(k, m_data.INIGet(setsSection(), QString::number(k), SetDisplayName));
    emit setItemsChanged();
    // A section without values leaves its lists without a selection: told, and the rest still fills.
    m_boundary.run(u"Start-up"_s, [this] { setSetIndex(0); });

    fillWeaponList();
    m_boundary.run(u"Start-up"_s, [this] {
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, 0);
    });
}

void Editor::fillWeaponList()
{
    const qint16 weapons = m_data.GetValueCount(weaponsSection());
    m_weaponItems.clear();
    for (qint32 k = 0; k <= qint32(weapons) - 1; ++k)
        m_weaponItems.insert(k, m_data.INIGet(weaponsSection(), QString::number(k), WeaponDisplayName));
    emit weaponItemsChanged();
}

// ---- the set list --------------------------------------------------------------------

QString Editor::setText() const
{
    return m_setIndex >= 0 ? m_setItems[m_setIndex] : QString();
}

bool Editor::setSetIndex(qint16 index)
{
    if (index < -1 || index >= m_setItems.size()) {
        throw invalidValue(u"the set list has no item %1 (it holds %2)"_s.arg(index).arg(m_setItems.size()));
    }
    m_setIndex = index;
    emit setIndexChanged();
    choicesChanged();
    return setChosen();
}

bool Editor::setChosen()
{
    return m_boundary.run(u"Choosing the weapon set"_s, [this] { applyNameLimit(); });
}

void Editor::applyNameLimit()
{
    const qint32 limit = nameLimitOf(m_setIndex);
    setNameMaxLength(limit);
    setName(m_name.left(limit));
    updateCounter();
}

// Raises an error naming the set for a limit that is not a whole number from 0 up.
qint32 Editor::nameLimitOf(qint16 index) const
{
    const QString set = QString::number(index);
    const double raw = m_data.INIGetNumber(setsSection(), set, SetNameLimit, 7.0);
    const QString what = u"the name limit of set %1 in %2"_s.arg(set, dataFileName());
    const qint32 limit = WholeNumber::round<qint32>(raw, what);
    if (limit < 0) {
        const QString text = m_data.INIGet(setsSection(), set, SetNameLimit);
        throw invalidValue(u"%1 is not a whole number from 0 up (\"%2\")"_s.arg(what, text));
    }
    return limit;
}

// ---- the name box --------------------------------------------------------------------

void Editor::setName(const QString &text)
{
    m_name = m_nameMaxLength > 0 ? text.left(m_nameMaxLength) : text;
    updateCounter();
}

void Editor::setNameMaxLength(qint32 length)
{
    if (length < 0)
        throw invalidValue(u"a maximum length of %1 for the name"_s.arg(length));
    m_nameMaxLength = length;
    emit nameChanged();
}

void Editor::updateCounter()
{
    m_counter = u"%1/%2"_s.arg(m_name.size()).arg(m_nameMaxLength);
    emit nameChanged();
    choicesChanged();
}

// A code made before stands for other choices, until they are put back as they were; an
// empty box stands for none.
void Editor::choicesChanged()
{
    setCodeStale(!m_code.isEmpty() && choices() != m_codeMadeFrom);
}

void Editor::setCodeStale(bool stale)
{
    if (m_codeStale == stale)
        return;
    m_codeStale = stale;
    emit codeStaleChanged();
}

void Editor::setCodeIncomplete(bool incomplete)
{
    if (m_codeIncomplete == incomplete)
        return;
    m_codeIncomplete = incomplete;
    emit codeIncompleteChanged();
}

// ---- weapons, flag and code ----------------------------------------------------------

void Editor::setWeaponIndex(int slot, qint16 index)
{
    if (index < -1 || index >= m_weaponItems.size()) {
        const qsizetype held = m_weaponItems.size();
        throw invalidValue(u"weapon list %1 has no item %2 (it holds %3)"_s.arg(slot + 1).arg(index).arg(held));
    }
    m_weaponIndex[static_cast<std::size_t>(slot)] = index;
    emit weaponIndexChanged(slot);
    choicesChanged();
}

void Editor::setThreeParts(bool on)
{
    m_threeParts = on;
    emit threePartsChanged();
    choicesChanged();
}

void Editor::setCode(const QString &text)
{
    m_code = text;
    emit codeChanged();
}

bool Editor::standardsClick()
{
    return m_boundary.run(u"Standards"_s, [this] {
        setName(setText());
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, standardWeapon(i));
    });
}

qint16 Editor::standardWeapon(int slot) const
{
    const QString set = QString::number(m_setIndex);
    const qint16 parameter = qint16(SetFirstStandard + slot);
    const QString what = u"the standard weapon of slot %1 of set %2 in %3"_s.arg(slot + 1).arg(set, dataFileName());
    const qint16 weapon = WholeNumber::round<qint16>(m_data.INIGetNumber(setsSection(), set, parameter, 0.0), what);
    if (weapon < -1 || weapon >= m_weaponItems.size()) {
        throw invalidValue(u"%1 names no weapon (\"%2\")"_s.arg(what, m_data.INIGet(setsSection(), set, parameter)));
    }
    return weapon;
}

QString Editor::putCode(const CodeChoices &choices)
{
    QString refused;
    const std::optional<qint32> loaded = readBackLimit(choices, refused);
    if (!refused.isEmpty())
        return refused;
    m_boundary.run(u"Read code back"_s, [&] {
        setSetIndex(choices.set); // the set's own limit, as choosing it applies it
        if (loaded)
            setNameMaxLength(*loaded);
        setName(choices.name);
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, choices.weapons[size_t(i)]);
        setThreeParts(choices.threeParts);
    });
    CreateCodeClick();
    return QString();
}

// The limit Load gives the set, when the name needs it; a set whose own limit is broken is
// told when it is chosen, and its name is not checked here.
std::optional<qint32> Editor::readBackLimit(const CodeChoices &choices, QString &refused) const
{
    qint32 own = 0;
    try {
        own = nameLimitOf(choices.set);
    } catch (const WseError &) {
        return std::nullopt;
    }
    if (own == 0 || choices.name.size() <= own)
        return std::nullopt;
    const auto loaded = qint32(m_setItems.value(choices.set).size());
    if (choices.name.size() <= loaded)
        return loaded;
    refused = u"the name \"%1\" has %2 characters; set %3 (%4) takes at most %5"_s
                  .arg(MessageText::quoted(choices.name), QString::number(choices.name.size()),
                       QString::number(choices.set), MessageText::quoted(m_setItems.value(choices.set)),
                       QString::number(std::max(own, loaded)));
    return std::nullopt;
}

void Editor::keyPress(int keyAscii)
{
    if (keyAscii == Key::Enter)
        CreateCodeClick();
}

bool Editor::CreateCodeClick()
{
    m_code.clear();
    m_codeMadeFrom = choices();
    const bool whole = m_boundary.run(u"Create Code"_s,
                                      [this] { CodeGenerator::create(m_data, m_codeMadeFrom, m_code); });
    setCodeStale(false);
    setCodeIncomplete(!whole);
    emit codeChanged();
    emit codeCreated();
    return whole;
}

// The game reads a name up to its first 00, which a character outside its table writes.
QString Editor::nameCutNote() const
{
    for (qsizetype k = 0; k < m_name.size(); ++k) {
        if (CharToHex(QStringView(m_name).mid(k, 1)) == u"00") {
            return u"the game shows \"%1\", since %2 is not among the game's characters"_s.arg(m_name.left(k),
                                                                                               m_name.mid(k, 1));
        }
    }
    return QString();
}

CodeChoices Editor::choices() const
{
    CodeChoices c;
    c.set = m_setIndex;
    c.setDisplayName = setText();
    c.name = m_name;
    c.weapons = m_weaponIndex;
    c.threeParts = m_threeParts;
    return c;
}
