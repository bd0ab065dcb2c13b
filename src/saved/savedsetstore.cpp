#include "saved/savedsetstore.h"

#include "saved/savedsetrules.h"
#include "saved/savedsetslots.h"
#include "saved/savedsettransaction.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

QString saveTitle()
{
    return u"Save"_s;
}

QString deleteTitle()
{
    return u"Delete"_s;
}

} // namespace

SavedSetStore::SavedSetStore(const QString &path, QObject *parent) : QObject(parent), m_file(path) {}

void SavedSetStore::Load()
{
    m_unwritten.clear();
    m_file.read();
    m_loaded = true;
    // The first lookup of a position builds the table of the section's names; here, at
    // start-up, rather than when the saved-sets window first opens and draws its rows.
    name(0);
}

// A version in doubt is read again although it may be the same: only a real change counts.
bool SavedSetStore::refresh()
{
    if (m_inChange || !m_file.mayHaveChanged())
        return false;
    const clsINI before = m_file.document(); // shares its text until the read replaces it
    const IniReadResult::Status status = m_file.readResult().status;
    m_file.read();
    if (m_file.document().toBytes() == before.toBytes() && m_file.readResult().status == status)
        return false;
    m_namesChange = SavedSetFile::namesChange(before, m_file.document());
    emit changed();
    return true;
}

// One change of savedWS.ini, returned only once the lock is released: no message box stands
// open while other programs wait for the lock, and no read of the file runs in between.
SavedSetOutcome SavedSetStore::transact(const QString &title, const QList<SavedSetAction> &actions)
{
    SavedSetOutcome outcome;
    {
        const QScopedValueRollback inChange(m_inChange, true);
        outcome = SavedSetTransaction(m_file, m_unwritten, m_staleCopies, m_lockWait, m_unwrittenNote)
                      .run(title, actions);
    }
    if (outcome.namesChange)
        m_namesChange = *outcome.namesChange;
    if (outcome.undo)
        m_lastDeleted = outcome.undo;
    m_lastOutcome = outcome;
    if (outcome.changed)
        emit changed();
    return outcome;
}

SavedSetOutcome SavedSetStore::refused(const QString &text, const QString &title)
{
    SavedSetOutcome outcome;
    if (!text.isEmpty())
        outcome.notes.append({text, title});
    return outcome;
}

// ---- Save ----------------------------------------------------------------------------

SavedSetAction SavedSetStore::saveAction(const SavedSet &set)
{
    SavedSetAction action;
    action.kind = SavedSetAction::Save;
    action.name = set.name;
    action.parameters = {set.name, set.set};
    for (const qint16 weapon : set.weapons)
        action.parameters.append(weapon);
    return action;
}

SavedSetOutcome SavedSetStore::save(const SavedSet &set)
{
    if (const QString refusal = SavedSetRules::nameRefusal(set.name); !refusal.isEmpty())
        return refused(refusal, saveTitle());
    SavedSetOutcome outcome = transact(saveTitle(), {saveAction(set)});
    addRemarksNote(outcome);
    return outcome;
}

SavedSetOutcome SavedSetStore::saveAll(const QList<SavedSet> &sets)
{
    QList<SavedSetAction> actions;
    for (const SavedSet &set : sets) {
        if (const QString refusal = SavedSetRules::nameRefusal(set.name); !refusal.isEmpty())
            return refused(refusal, saveTitle());
        actions.append(saveAction(set));
    }
    SavedSetOutcome outcome = transact(saveTitle(), actions);
    addRemarksNote(outcome);
    return outcome;
}

// The writer keeps no remarks; a hand-edited file loses its own at the first write, which
// the next stored Save's notes say once.
void SavedSetStore::addRemarksNote(SavedSetOutcome &outcome)
{
    if (!outcome.stored() || !m_file.remarksDropped() || m_remarksTold)
        return;
    m_remarksTold = true;
    outcome.done.append(u"The remarks in \"%1\" (lines starting with ;) are not kept: "
                        "the file is written without them."_s.arg(shownPath()));
}

QString SavedSetStore::waitingWrittenNote() const
{
    const qsizetype n = m_lastOutcome.waitingWritten;
    if (n == 0)
        return QString();
    return n == 1 ? u" … and 1 waiting change was written."_s : u" … and %1 waiting changes were written."_s.arg(n);
}

SavedSetOutcome SavedSetStore::writeUnwritten()
{
    return transact(saveTitle(), {});
}

// ---- Delete --------------------------------------------------------------------------

QString SavedSetStore::deleteRefusal() const
{
    return SavedSetRules::deleteRefusal(m_file, m_file.currentSlots());
}

std::optional<SavedSetAction> SavedSetStore::deletionOf(qint16 position) const
{
    if (position < 0 || position >= count())
        return std::nullopt;
    const std::optional<SavedSetAction::Identity> shown = identityAt(position);
    if (!shown)
        return std::nullopt;
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = position;
    action.shown = shown;
    action.name = name(position);
    return action;
}

SavedSetOutcome SavedSetStore::remove(const SavedSetAction &deletion)
{
    for (const SavedSetAction &waiting : std::as_const(m_unwritten)) {
        if (waiting.kind == SavedSetAction::Delete && waiting.shown && waiting.shown == deletion.shown) {
            return refused(u"The delete of \"%1\" already waits to be written; it is written with the next save or "
                           "delete."_s.arg(deletion.name),
                           deleteTitle());
        }
    }
    return transact(deleteTitle(), {deletion});
}

// The change itself refuses a file it may not delete from: no pass over the sets before it.
// A position the count holds but no set does is such a file, told at once.
SavedSetOutcome SavedSetStore::removeShown(qint16 position)
{
    const std::optional<SavedSetAction> deletion = deletionOf(position);
    if (!deletion)
        return refused(position >= 0 && position < count() ? deleteRefusal() : QString(), deleteTitle());
    return remove(*deletion);
}

SavedSetOutcome SavedSetStore::removeAt(qint16 position)
{
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = position;
    return transact(deleteTitle(), {action});
}

std::optional<QString> SavedSetStore::undoableDelete() const
{
    return m_lastDeleted ? std::optional<QString>(m_lastDeleted->name) : std::nullopt;
}

SavedSetOutcome SavedSetStore::undoDelete()
{
    if (!m_lastDeleted)
        return SavedSetOutcome();
    const SavedSetAction restore = *m_lastDeleted;
    SavedSetOutcome outcome = transact(u"Undo"_s, {restore});
    if (outcome.stored())
        m_lastDeleted.reset();
    return outcome;
}

// ---- what waits ----------------------------------------------------------------------

bool SavedSetStore::deleteWaits(qint16 position) const
{
    bool any = false;
    for (const SavedSetAction &waiting : m_unwritten)
        any = any || (waiting.kind == SavedSetAction::Delete && waiting.shown);
    if (!any)
        return false;
    const std::optional<SavedSetAction::Identity> set = identityAt(position);
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Delete && waiting.shown && waiting.shown == set)
            return true;
    }
    return false;
}

bool SavedSetStore::saveWaits(qint16 position) const
{
    if (m_unwritten.isEmpty())
        return false;
    const QString shown = name(position);
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Save && waiting.name == shown && WSExists(shown) == position)
            return true;
    }
    return false;
}

QStringList SavedSetStore::waitingNewNames() const
{
    QStringList names;
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Save && !names.contains(waiting.name) && WSExists(waiting.name) < 0)
            names.append(waiting.name);
    }
    return names;
}

std::optional<qint16> SavedSetStore::find(const SavedSetAction::Identity &set, qint16 near) const
{
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = near;
    action.shown = set;
    return m_file.placeOf(action, m_file.currentSlots());
}
