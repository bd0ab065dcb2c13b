#include "saved/savedsettransaction.h"

#include "codegen/codegenerator.h"
#include "codegen/gamedatalayout.h"
#include "ini/wseerror.h"
#include "saved/savedfilelock.h"
#include "saved/savedsetfile.h"
#include "saved/savedsetrules.h"
#include "saved/savedsetslots.h"
#include "saved/stalecopies.h"

#include <QCryptographicHash>

#include <algorithm>

using namespace Qt::StringLiterals;

using GameDataLayout::SlotCount;
using NamesChange = SavedSetFile::NamesChange;

namespace {

const QString &key()
{
    return SavedSetFile::sectionKey();
}

QString saveTitle()
{
    return u"Save"_s;
}

QString deleteTitle()
{
    return u"Delete"_s;
}

} // namespace

SavedSetTransaction::SavedSetTransaction(SavedSetFile &file, QList<SavedSetAction> &unwritten, StaleCopies &copies,
                                         std::chrono::milliseconds lockWait, const QString &unwrittenNote)
    : m_file(file), m_unwritten(unwritten), m_copies(copies), m_lockWait(lockWait), m_unwrittenNote(unwrittenNote)
{
}

SavedSetOutcome SavedSetTransaction::run(const QString &title, const QList<SavedSetAction> &actions)
{
    m_outcome = SavedSetOutcome();
    m_outcome.kind = runLocked(title, actions);
    return m_outcome;
}

void SavedSetTransaction::tell(const QString &text, const QString &title)
{
    m_outcome.notes.append({text, title});
}

void SavedSetTransaction::tellNotWritten(const QString &title, const QString &reason, const QString &change)
{
    tell(u"\"%1\" could not be written: %2. %3"_s.arg(m_file.shownPath(), reason, m_unwrittenNote.arg(change)), title);
}

// Under the lock, the file as it is now, the actions that could not be written before and
// then these applied to it in order, the whole written back. A failed write reads the file
// back and keeps the applied actions, so that a stale document is never written.
SavedSetOutcome::Kind SavedSetTransaction::runLocked(const QString &title, const QList<SavedSetAction> &actions)
{
    QString linkProblem;
    const QString written = m_file.writtenPath(&linkProblem);
    if (written.isEmpty()) {
        tell(u"Nothing was changed: \"%1\" %2."_s.arg(m_file.shownPath(), linkProblem), title);
        return SavedSetOutcome::Refused;
    }
    SavedFileLock lock(written);
    switch (lock.acquire(m_lockWait)) {
    case SavedFileLock::Outcome::Locked:
        break;
    case SavedFileLock::Outcome::Busy:
        tell(u"Nothing was changed: %1."_s.arg(lock.problem()), title);
        return SavedSetOutcome::Refused;
    case SavedFileLock::Outcome::Failed:
        // As a write that failed: the actions wait for the next change.
        m_unwritten += actions;
        if (m_unwritten.isEmpty())
            return SavedSetOutcome::Stored;
        tellNotWritten(title, lock.problem(), changeText(m_unwritten.last()));
        return SavedSetOutcome::Waiting;
    }
    m_file.pause(SavedSetFile::Moment::Locked);
    m_copies.removeBeside(written);
    // The document the list shows, kept only when the file is read again: a copy kept while
    // the document is edited would cost every change a deep copy.
    std::optional<clsINI> shown = m_file.document();
    const bool readAgain = m_file.readIfChanged();
    if (!readAgain)
        shown.reset();
    m_outcome.changed = readAgain;
    m_outcome.namesChange = NamesChange{};
    if (const QString refusal = SavedSetRules::unwritableRefusal(m_file); !refusal.isEmpty()) {
        tell(refusal, title);
        return SavedSetOutcome::Refused;
    }
    return applyAndWrite(title, actions, written, !readAgain && m_unwritten.isEmpty(), shown);
}

SavedSetOutcome::Kind SavedSetTransaction::applyAndWrite(const QString &title, const QList<SavedSetAction> &actions,
                                                         const QString &written, bool onlyTheseActions,
                                                         const std::optional<clsINI> &shown)
{
    QList<SavedSetAction> applied;
    bool done = true;
    indexNamesFor(actions);
    try {
        for (const SavedSetAction &waiting : std::as_const(m_unwritten)) {
            if (apply(waiting, false))
                applied.append(waiting);
        }
        // The user's change is all or nothing: its first refusal is enough to tell.
        for (qsizetype i = 0; done && i < actions.size(); ++i)
            done = apply(actions[i], true);
    } catch (const WseError &e) {
        // Nothing of a change that stopped half-way is written; what waited still waits.
        tell(u"%1 stopped: %2."_s.arg(title, e.describe()), title);
        m_file.read();
        m_outcome.changed = true;
        return SavedSetOutcome::Refused;
    }
    m_names.reset();
    if (!done) {
        // A refused part leaves the file as it is.
        m_file.read();
        m_outcome.changed = true;
        return SavedSetOutcome::Refused;
    }
    m_unwritten.clear(); // one that no longer applies has been told, and goes
    const qsizetype waited = applied.size();
    applied += actions;
    if (!applied.isEmpty()) {
        const IoResult result = m_file.write(written);
        if (result.ok) {
            m_outcome.changed = true;
            m_outcome.waitingWritten = waited;
            if (applied.last().kind == SavedSetAction::Delete)
                m_outcome.undo = m_deleteUndo; // undoable once on disk
            if (onlyTheseActions && applied.size() == 1)
                m_outcome.namesChange = m_actionChange;
            else if (shown)
                m_outcome.namesChange = SavedSetFile::namesChange(*shown, m_file.document());
        } else {
            tellNotWritten(title, result.reason, changeText(applied.last()));
            m_file.read(); // as the file still is (a copy kept instead would cost every change a deep copy)
            m_unwritten = applied;
            m_outcome.changed = true;
        }
    }
    return m_unwritten.isEmpty() ? SavedSetOutcome::Stored : SavedSetOutcome::Waiting;
}

// A change of many saves finds their names in an index built once; one save scans the
// sets once, which costs less than building it.
void SavedSetTransaction::indexNamesFor(const QList<SavedSetAction> &actions)
{
    m_addedHere = 0;
    m_countBefore = m_file.count();
    m_names.reset();
    const auto isSave = [](const SavedSetAction &a) { return a.kind == SavedSetAction::Save; };
    if (std::count_if(m_unwritten.begin(), m_unwritten.end(), isSave)
            + std::count_if(actions.begin(), actions.end(), isSave)
        > 1)
        m_names.emplace(m_file.document(), key(), m_file.count());
}

qint32 SavedSetTransaction::positionOf(const QString &name) const
{
    return m_names ? m_names->find(name) : m_file.WSExists(name);
}

QString SavedSetTransaction::changeText(const SavedSetAction &action)
{
    if (action.kind == SavedSetAction::Save)
        return u"The saved set \"%1\""_s.arg(action.name);
    if (action.kind == SavedSetAction::Restore)
        return u"The undo of the delete of \"%1\""_s.arg(action.name);
    return action.shown ? u"The delete of \"%1\""_s.arg(action.name)
                        : u"The delete of saved set %1"_s.arg(action.position);
}

// Applies one action to the document, telling why when it cannot be; `current` is the
// action the user has just asked for, the others waited after a failed write.
bool SavedSetTransaction::apply(const SavedSetAction &action, bool current)
{
    switch (action.kind) {
    case SavedSetAction::Save:
        return applySave(action, current);
    case SavedSetAction::Delete:
        return applyDelete(action);
    case SavedSetAction::Restore:
        return applyRestore(action);
    }
    return false;
}

// A set by its name: updated when the file holds it, else added as the next position.
bool SavedSetTransaction::applySave(const SavedSetAction &action, bool current)
{
    clsINI &saved = m_file.document();
    const qint32 k = positionOf(action.name);
    if (k >= 0) {
        saved.INISet(key(), SavedSetFile::key(k), action.parameters);
        forgetKeptText(k);
        m_actionChange = {NamesChange::None, -1};
        if (current)
            m_outcome.done.append(u'"' + action.name + u"\" updated!"_s);
        return true;
    }
    if (refuseNewSet(action.name))
        return false;
    if (!saved.SectionExists(key()))
        saved.AddSection(SavedSetFile::section()); // the name as it is written
    const qint16 n = m_file.count();
    if (const IniRefusal refused = saved.AddValue(key(), SavedSetFile::key(n), action.parameters))
        tell(refused.message, QString());
    if (m_file.count() == n) {
        tell(u"\"%1\" could not be saved: \"%2\" refused the new set %3. Nothing was changed."_s
                 .arg(action.name, m_file.shownPath(), SavedSetFile::key(n)),
             saveTitle());
        return false;
    }
    std::vector<SavedSetFile::KeptText> &kept = m_file.keptText();
    if (kept.size() == size_t(n))
        kept.push_back(SavedSetFile::KeptText::Unknown);
    else
        kept.clear();
    ++m_addedHere;
    if (m_names)
        m_names->added(action.name);
    m_actionChange = {NamesChange::Inserted, n};
    if (current)
        m_outcome.done.append(u'"' + action.name + u"\" saved!"_s);
    return true;
}

// A new set becomes value "n"; a full section or names with gaps would lose it.
bool SavedSetTransaction::refuseNewSet(const QString &name)
{
    QString gap;
    if (m_file.count() < SavedSetFile::MaxSets)
        gap = m_names ? SavedSetFile::gapProblem(m_names->firstMissing(), m_names->count()) : m_file.gapProblem();
    const QString refusal = SavedSetRules::newSetRefusal(name, m_file, gap, m_addedHere, m_countBefore);
    if (refusal.isEmpty())
        return false;
    tell(refusal, saveTitle());
    return true;
}

bool SavedSetTransaction::applyDelete(const SavedSetAction &action)
{
    const SavedSetSlots sets = m_file.currentSlots();
    if (const QString refusal = SavedSetRules::deleteRefusal(m_file, sets); !refusal.isEmpty()) {
        tell(refusal, deleteTitle());
        return false;
    }
    const std::optional<qint16> at = m_file.placeOf(action, sets);
    if (!at && !action.shown) {
        tell(u"Nothing was deleted: \"%1\" holds no saved set %2 now."_s.arg(m_file.shownPath()).arg(action.position),
             deleteTitle());
        return false;
    }
    if (!at) {
        tell(u"Nothing was deleted: \"%1\" was changed or deleted by another program since it was shown; "
             "the list now shows the sets as they are."_s.arg(action.name),
             deleteTitle());
        return false;
    }
    m_outcome.deletedName = m_file.name(*at);
    m_deleteUndo = restoreAction(*at, sets);
    m_actionChange = {NamesChange::Removed, *at};
    m_names.reset(); // the later sets move: the saves after it scan again
    deleteAt(*at, sets);
    return true;
}

// The set at position as stored, its place and the sets above it: what puts it back.
SavedSetAction SavedSetTransaction::restoreAction(qint16 position, const SavedSetSlots &sets) const
{
    SavedSetAction action;
    action.kind = SavedSetAction::Restore;
    action.position = position;
    action.name = m_file.name(position);
    action.above = digestAbove(position, sets);
    if (const std::optional<SavedSetAction::Identity> set = m_file.identityAt(position); set && set->parameters > 0) {
        for (const QString &parameter : set->joined.split(u','))
            action.parameters.append(parameter);
    }
    return action;
}

// The stored text of the sets at positions 0 to position-1, in one digest.
QByteArray SavedSetTransaction::digestAbove(qint16 position, const SavedSetSlots &sets) const
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const QList<IniValue> *values = m_file.document().ValueSlots(key());
    for (qint32 at = 0; at < position && values; ++at) {
        const qint16 slot = sets.slotOf(at);
        const QString text = slot >= 0 ? values->at(slot).joinedParameters().toString() : QString();
        digest.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        digest.addData(QByteArrayView("\n", 1));
    }
    return digest.result();
}

// Back at its position when the sets above it are as they were, the later sets moving up
// one; else after the last set.
bool SavedSetTransaction::applyRestore(const SavedSetAction &action)
{
    if (refuseNewSet(action.name))
        return false;
    clsINI &saved = m_file.document();
    const qint16 n = m_file.count();
    m_outcome.restoredInPlace = action.position <= n
                                && digestAbove(action.position, m_file.currentSlots()) == action.above;
    const qint16 at = m_outcome.restoredInPlace ? action.position : n;
    if (!saved.SectionExists(key()))
        saved.AddSection(SavedSetFile::section());
    if (const IniRefusal refused = saved.AddValue(key(), SavedSetFile::key(n), action.parameters))
        tell(refused.message, QString());
    if (m_file.count() == n) {
        tell(u"\"%1\" could not be put back: \"%2\" refused the set %3. Nothing was changed."_s
                 .arg(action.name, m_file.shownPath(), SavedSetFile::key(n)),
             u"Undo"_s);
        return false;
    }
    if (at < n) {
        QList<qint16> upward = SavedSetSlots(saved, key(), m_file.count()).slotsFrom(at);
        std::reverse(upward.begin(), upward.end());
        saved.ShiftParameters(key(), upward);
        saved.INISet(key(), SavedSetFile::key(at), action.parameters);
    }
    m_actionChange = {NamesChange::Inserted, at};
    return true;
}

// A set that moves down keeps its name and set as the text they are; its weapons pass
// through a number and back to text. That changes nothing for a set of ten parameters
// whose weapons are already the decimal text of their numbers: only the others are
// rewritten, in place, before every later set moves down one position.
// `sets` is the table of the document as it is: the one pass over the slots serves all.
void SavedSetTransaction::deleteAt(qint16 position, const SavedSetSlots &sets)
{
    using KeptText = SavedSetFile::KeptText;
    clsINI &saved = m_file.document();
    std::vector<KeptText> &keptText = m_file.keptText();
    const qint16 n = m_file.count();
    if (keptText.size() != size_t(n))
        keptText.assign(size_t(n), KeptText::Unknown);
    QList<qint32> rewrite;
    const QList<IniValue> &values = *saved.ValueSlots(key());
    for (qint32 at = position + 1; at < n; ++at) {
        KeptText &kept = keptText[size_t(at)];
        if (kept == KeptText::Unknown)
            kept = keepsItsText(values.at(sets.slotOf(at))) ? KeptText::Keeps : KeptText::Rewritten;
        if (kept == KeptText::Rewritten)
            rewrite.append(at);
    }
    for (const qint32 at : rewrite) {
        giveWeaponsTheirNumbers(at);
        forgetKeptText(at);
    }
    saved.ShiftParameters(key(), sets.slotsFrom(position));
    saved.DelValue(key(), SavedSetFile::key(n - 1));
    keptText.erase(keptText.begin() + position);
}

// The set at position got new parameters: the next delete that moves it looks at them again.
void SavedSetTransaction::forgetKeptText(qint32 position)
{
    std::vector<SavedSetFile::KeptText> &kept = m_file.keptText();
    if (position >= 0 && size_t(position) < kept.size())
        kept[size_t(position)] = SavedSetFile::KeptText::Unknown;
}

void SavedSetTransaction::giveWeaponsTheirNumbers(qint32 position)
{
    clsINI &saved = m_file.document();
    const QString k = SavedSetFile::key(position);
    IniParameterList parameters{saved.INIGet(key(), k, SavedSetFile::NameParameter, QString()),
                                saved.INIGet(key(), k, SavedSetFile::SetParameter, QString())};
    for (int j = 0; j < SlotCount; ++j) {
        const auto parameter = qint16(SavedSetFile::FirstWeaponParameter + j);
        parameters.append(CodeGenerator::decimalText(saved.INIGetNumber(key(), k, parameter, 0.0)));
    }
    saved.INISet(key(), k, parameters);
}

// Ten parameters, the last eight decimal texts: then no parameter holds a "," of its own
// and the weapons come back from a number as they are.
bool SavedSetTransaction::keepsItsText(const IniValue &set)
{
    if (set.storedParameters() != SavedSetFile::FirstWeaponParameter - 1 + SlotCount)
        return false;
    const QStringView text = set.joinedParameters();
    qsizetype weapons = 0; // where the weapons begin: after the name and the set
    for (int commas = 0; commas < SavedSetFile::FirstWeaponParameter - 1; ++weapons) {
        if (weapons == text.size())
            return false;
        commas += text[weapons] == u',';
    }
    return SavedSetSlots::areDecimalTexts(text.mid(weapons), SlotCount);
}
