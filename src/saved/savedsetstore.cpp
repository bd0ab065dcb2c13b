#include "savedsetstore.h"

#include "codegenerator.h"

#include "editor.h"
#include "gamedatalayout.h"
#include "ininame.h"
#include "notifier.h"
#include "randomtext.h"
#include "savedsetslots.h"
#include "wholenumber.h"
#include "windows1252.h"
#include "wseerror.h"

#include <QDir>

#include <vector>

using GameDataLayout::SlotCount;

namespace {

QString saveTitle() { return QStringLiteral("Save"); }
QString deleteTitle() { return QStringLiteral("Delete"); }
QString loadTitle() { return QStringLiteral("Load"); }

// Names match without regard to case; asking by the lower-case form spares lower-casing
// "Saved" again in each of the many lookups that a delete or a lookup by name makes.
const QString &savedKey()
{
    static const QString lowered = IniName::lower(SavedSetStore::section());
    return lowered;
}

QString key(qint32 position)
{
    return QString::number(position);
}

// A character named so that the user sees which one it is, blanks and controls included.
QString describeCharacter(const QString &name, qsizetype at)
{
    char32_t code = name.at(at).unicode();
    QString shown = name.mid(at, 1);
    if (name.at(at).isHighSurrogate() && at + 1 < name.size() && name.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(name.at(at), name.at(at + 1));
        shown = name.mid(at, 2);
    }
    return QStringLiteral("the character \"%1\" (U+%2)")
        .arg(shown, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

// Why savedWS.ini would read the name back changed, or empty when it would not.
QString nameProblem(const QString &name)
{
    if (name.startsWith(u' '))
        return QStringLiteral("it begins with a blank, which is lost when savedWS.ini is read back");
    for (qsizetype i = 0; i < name.size(); ++i) {
        switch (name.at(i).unicode()) {
        case u',':
            return QStringLiteral("it holds a comma (\",\"), which savedWS.ini reads as the end of the name");
        case u';':
            return QStringLiteral("it holds a semicolon (\";\"), which savedWS.ini reads as the start of a remark");
        case u'\t':
            return QStringLiteral("it holds a tab, which savedWS.ini reads as the start of a remark");
        case u'\r':
            return QStringLiteral("it holds a carriage return, which savedWS.ini reads as the end of a line");
        case u'\n':
            return QStringLiteral("it holds a line feed, which savedWS.ini reads as the end of a line");
        default:
            break;
        }
        if (!Windows1252::canEncode(name.at(i)))
            return QStringLiteral("it holds %1, which savedWS.ini cannot hold").arg(describeCharacter(name, i));
    }
    return QString();
}


} // namespace

SavedSetStore::SavedSetStore(Editor &editor) : m_editor(editor) {}

QString SavedSetStore::section()
{
    return QStringLiteral("Saved");
}

QString SavedSetStore::filePath() const
{
    return m_editor.savedFilePath();
}

QString SavedSetStore::shownPath() const
{
    return QDir::toNativeSeparators(filePath());
}

void SavedSetStore::tell(const QString &text, const QString &title) const
{
    m_editor.notifier().showMessage(text, Notifier::Error, title);
}

// Save and Delete are event handlers: an error stops the handler where it arose, the
// user is told, and the program goes on.
template <typename Body>
bool SavedSetStore::guarded(const QString &action, Body &&body) const
{
    try {
        return body();
    } catch (const WseError &e) {
        tell(QStringLiteral("%1 stopped: %2.").arg(action, e.describe()), action);
        return false;
    }
}

// ---- lookups -------------------------------------------------------------------------

qint16 SavedSetStore::count() const
{
    const clsINI &ini = m_editor.SavedINI();
    return ini.SectionExists(savedKey()) ? ini.GetValueCount(savedKey()) : qint16(0);
}

QString SavedSetStore::name(qint16 position) const
{
    return m_editor.SavedINI().INIGet(savedKey(), key(position), NameParameter, QString());
}

SavedSetSlots SavedSetStore::currentSlots() const
{
    return SavedSetSlots(m_editor.SavedINI(), savedKey(), count());
}

// One pass over the slots in the order they are stored finds the first set of that name, as
// the lookups by position would: the first value of each number is the set at that position.
// A hole (a position without a set, or one without a name) compares as a fresh random text,
// so that it practically never matches, not even the empty name; the text is drawn only for
// the holes before the set found, which gives the same answers cheaply.
qint32 SavedSetStore::WSExists(const QString &name) const
{
    const QList<IniValue> *values = m_editor.SavedINI().ValueSlots(savedKey());
    if (!values)
        return -1; // no section "Saved": no saved sets
    const qint16 n = count();
    enum Seen : quint8 { Unseen, Nameless, Named };
    std::vector<Seen> seen(size_t(n), Unseen);
    qint32 found = n;
    for (const IniValue &set : *values) {
        const qint32 position = SavedSetSlots::positionNamed(set.Name, n);
        if (position < 0 || seen[size_t(position)] != Unseen)
            continue;
        seen[size_t(position)] = set.storedParameters() >= NameParameter ? Named : Nameless;
        if (seen[size_t(position)] == Named && position < found && set.parameterView(NameParameter - 1) == name)
            found = position;
    }
    for (qint32 i = 0; i < found; ++i) {
        if (seen[size_t(i)] != Named && RandomText(8, 1, 1, 0) == name)
            return i;
    }
    return found < n ? found : -1;
}

// The count includes the free slots that lines starting with "=" leave, so when every
// name "0" to count-1 is there, each slot holds one of them exactly once.
QString SavedSetStore::gapProblem() const
{
    return gapProblem(currentSlots());
}

QString SavedSetStore::gapProblem(const SavedSetSlots &sets)
{
    const qint32 missing = sets.firstMissing();
    if (missing < 0)
        return QString();
    return QStringLiteral("section \"Saved\" counts %1 entries but has no saved set numbered %2 "
                          "(a gap in the numbers, a number used twice or a line that starts with \"=\")")
        .arg(sets.count())
        .arg(missing);
}

// ---- Save ----------------------------------------------------------------------------

// A store that could not be read is never overwritten: the file may hold sets we do not know.
QString SavedSetStore::unwritableReason() const
{
    const IniReadResult &read = m_editor.savedReadResult();
    if (read.status == IniReadResult::Unreadable)
        return QStringLiteral("it could not be read (%1)").arg(read.reason);
    if (read.status == IniReadResult::Read && read.bytes > 0 && m_editor.SavedINI().GetSectionCount() == 0)
        return QStringLiteral("it is not empty, but nothing in it could be read (is it in another encoding?)");
    return QString();
}

bool SavedSetStore::refuseUnwritable(const QString &title) const
{
    const QString why = unwritableReason();
    if (why.isEmpty())
        return false;
    tell(QStringLiteral("\"%1\" is left as it is: %2. Move it away to start a new store of saved sets.")
             .arg(shownPath(), why),
         title);
    return true;
}

bool SavedSetStore::refuseName(const QString &name) const
{
    const QString why = nameProblem(name);
    if (why.isEmpty())
        return false;
    tell(QStringLiteral("The name \"%1\" cannot be saved: %2. Nothing was changed.").arg(name, why), saveTitle());
    return true;
}

// A new set becomes value "n"; a full section or names with gaps would lose it.
bool SavedSetStore::refuseNewSet(const QString &name) const
{
    if (count() >= MaxSets) {
        tell(QStringLiteral("\"%1\" cannot be saved: \"%2\" already holds %3 saved sets, the most it can keep. "
                            "Delete a set first.")
                 .arg(name, shownPath())
                 .arg(MaxSets),
             saveTitle());
        return true;
    }
    const QString gap = gapProblem();
    if (gap.isEmpty())
        return false;
    tell(QStringLiteral("\"%1\" cannot be saved into \"%2\": %3. Nothing was changed; "
                        "number its sets from 0 without gaps to save again.")
             .arg(name, shownPath(), gap),
         saveTitle());
    return true;
}

bool SavedSetStore::saveClick()
{
    return guarded(saveTitle(), [this] {
        if (refuseUnwritable(saveTitle()))
            return false;
        const QString name = m_editor.name();
        if (refuseName(name))
            return false;
        const qint32 k = WSExists(name);
        if (k < 0 && refuseNewSet(name))
            return false;
        return store(name, k);
    });
}

// Stores the choice at position k (-1 for a new set), writes and tells the outcome.
bool SavedSetStore::store(const QString &name, qint32 position)
{
    clsINI &ini = m_editor.SavedINI();
    IniParameterList parameters{name, m_editor.setIndex()};
    for (int i = 0; i < SlotCount; ++i)
        parameters.append(m_editor.weaponIndex(i));

    QString tail = QStringLiteral("\" updated!");
    if (position < 0) {
        if (!ini.SectionExists(savedKey()))
            ini.AddSection(section()); // the name as it is written
        const qint16 n = count();
        ini.AddValue(savedKey(), key(n), parameters);
        if (count() == n) {
            tell(QStringLiteral("\"%1\" could not be saved: \"%2\" refused the new set %3. Nothing was changed.")
                     .arg(name, shownPath(), key(n)),
                 saveTitle());
            return false;
        }
        tail = QStringLiteral("\" saved!");
    } else {
        ini.INISet(savedKey(), key(position), parameters);
    }
    if (!written(saveTitle(), QStringLiteral("The saved set \"%1\"").arg(name)))
        return false;
    m_editor.notifier().showMessage(u'"' + name + tail, Notifier::Information, saveTitle());
    return true;
}

// Writes the whole document over savedWS.ini; a failure is told, the document stays as it is.
bool SavedSetStore::written(const QString &title, const QString &change) const
{
    const IoResult result = m_editor.SavedINI().WriteToFile(filePath(), true);
    if (result.ok)
        return true;
    tell(QStringLiteral("\"%1\" could not be written: %2. %3")
             .arg(shownPath(), result.reason, m_unwrittenNote.arg(change)),
         title);
    return false;
}

// ---- details and load ----------------------------------------------------------------

// The whole number a parameter holds, as a list position; nullopt when it is too large
// for one. Text that is no number reads as -1, as the number lookups give it.
std::optional<qint16> SavedSetStore::listPosition(qint16 position, qint16 parameter) const
{
    const double raw = m_editor.SavedINI().INIGetNumber(savedKey(), key(position), parameter, 0.0);
    try {
        return WholeNumber::round<qint16>(raw, QString());
    } catch (const WseError &) {
        return std::nullopt;
    }
}

QString SavedSetStore::numberText(qint16 position, qint16 parameter) const
{
    const std::optional<qint16> p = listPosition(position, parameter);
    return p ? QString::number(*p) : m_editor.SavedINI().INIGet(savedKey(), key(position), parameter);
}

// The text the list shows at the position the parameter names; -1 is a list without a
// selection where noneAllowed, and shows nothing.
QString SavedSetStore::itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                                const QString &kind) const
{
    const std::optional<qint16> p = listPosition(position, parameter);
    if (p && *p >= 0 && *p < items.size())
        return items.at(*p);
    if (p && *p == -1 && noneAllowed)
        return QString();
    return QStringLiteral("[%1 %2 is not in the list]").arg(kind, numberText(position, parameter));
}

QString SavedSetStore::details(qint16 position) const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Name: ") + name(position) + crlf;
    text += QStringLiteral("Replaces: ")
            + itemText(m_editor.setItems(), position, SetParameter, false, QStringLiteral("set")) + crlf;
    text += crlf;
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(FirstWeaponParameter + i);
        text += QStringLiteral("Weapon %1: ").arg(i + 1)
                + itemText(m_editor.weaponItems(), position, parameter, true, QStringLiteral("weapon")) + crlf;
    }
    return text;
}

// The numbers of the set that name no item of the editor's current lists.
QStringList SavedSetStore::missingItems(qint16 position) const
{
    QStringList missing;
    const std::optional<qint16> set = listPosition(position, SetParameter);
    if (!set || *set < 0 || *set >= m_editor.setItems().size())
        missing.append(QStringLiteral("weapon set %1").arg(numberText(position, SetParameter)));
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(FirstWeaponParameter + i);
        const std::optional<qint16> w = listPosition(position, parameter);
        if (!w || *w < -1 || *w >= m_editor.weaponItems().size())
            missing.append(QStringLiteral("weapon %1 (slot %2)").arg(numberText(position, parameter)).arg(i + 1));
    }
    return missing;
}

bool SavedSetStore::load(qint16 position)
{
    const QStringList missing = missingItems(position);
    if (!missing.isEmpty()) {
        tell(QStringLiteral("Saved set %1 (\"%2\") cannot be loaded: %3 has no %4. Nothing was changed.")
                 .arg(key(position), name(position), m_editor.dataFileName(),
                      missing.join(QStringLiteral(" and no "))),
             loadTitle());
        return false;
    }
    return guarded(loadTitle(), [&] {
        putIntoEditor(position);
        return true;
    });
}

// As the saved-sets window loads: the set (its handling applies the set's name limit),
// then the replaced set's display name as the limit, the name, the weapons, the code.
void SavedSetStore::putIntoEditor(qint16 position)
{
    m_editor.setSetIndex(*listPosition(position, SetParameter));
    m_editor.setNameMaxLength(qint32(m_editor.setText().size()));
    m_editor.setName(name(position));
    for (int i = 0; i < SlotCount; ++i)
        m_editor.setWeaponIndex(i, *listPosition(position, qint16(FirstWeaponParameter + i)));
    m_editor.CreateCodeClick();
}

// ---- Delete --------------------------------------------------------------------------

bool SavedSetStore::mayDelete() const
{
    return mayDelete(currentSlots());
}

bool SavedSetStore::mayDelete(const SavedSetSlots &sets) const
{
    if (refuseUnwritable(deleteTitle()))
        return false;
    const QString gap = gapProblem(sets);
    if (gap.isEmpty())
        return true;
    tell(QStringLiteral("Nothing was deleted: in \"%1\", %2. Deleting would move the wrong sets; "
                        "number its sets from 0 without gaps first.")
             .arg(shownPath(), gap),
         deleteTitle());
    return false;
}

bool SavedSetStore::remove(qint16 position)
{
    const qint16 n = count();
    if (position < 0 || position >= n)
        return false;
    // A set that moves down keeps its name and set as the text they are; its weapons pass
    // through a number and back to text. That changes nothing for a set of ten parameters
    // whose weapons are already the decimal text of their numbers: only the others are
    // rewritten, in place, before every later set moves down one position.
    QList<qint32> rewrite;
    const SavedSetSlots sets(m_editor.SavedINI(), savedKey(), n, [&](qint32 at, const IniValue &set) {
        if (at > position && !keepsItsText(set))
            rewrite.append(at);
    });
    if (!mayDelete(sets))
        return false;
    return guarded(deleteTitle(), [&] {
        clsINI &ini = m_editor.SavedINI();
        for (const qint32 at : rewrite)
            giveWeaponsTheirNumbers(at);
        ini.ShiftParameters(savedKey(), sets.slotsFrom(position));
        ini.DelValue(savedKey(), key(n - 1));
        written(deleteTitle(), QStringLiteral("The delete"));
        return true;
    });
}

void SavedSetStore::giveWeaponsTheirNumbers(qint32 position)
{
    clsINI &ini = m_editor.SavedINI();
    const QString k = key(position);
    IniParameterList parameters{ini.INIGet(savedKey(), k, NameParameter, QString()),
                                ini.INIGet(savedKey(), k, SetParameter, QString())};
    for (int j = 0; j < SlotCount; ++j)
        parameters.append(CodeGenerator::decimalText(ini.INIGetNumber(savedKey(), k, qint16(FirstWeaponParameter + j), 0.0)));
    ini.INISet(savedKey(), k, parameters);
}

// Ten parameters, the last eight decimal texts: then no parameter holds a "," of its own
// and the weapons come back from a number as they are.
bool SavedSetStore::keepsItsText(const IniValue &set)
{
    if (set.storedParameters() != FirstWeaponParameter - 1 + SlotCount)
        return false;
    const QStringView text = set.joinedParameters();
    qsizetype weapons = 0; // where the weapons begin: after the name and the set
    for (int commas = 0; commas < FirstWeaponParameter - 1; ++weapons) {
        if (weapons == text.size())
            return false;
        commas += text[weapons] == u',';
    }
    return SavedSetSlots::areDecimalTexts(text.mid(weapons), SlotCount);
}
