/*
 * Carries out what the user does with saved weapon sets, between the editor, the store and the
 * message boxes. The store does the reading and writing and returns an outcome; its notes are
 * shown here, and the result is passed on to the caller. Loading goes the other way: the stored
 * numbers are checked against the editor's current lists and only then put into the editor.
 * Changes that could not be written wait in the store until they are retried or discarded.
 */
#include "app/savedsetsession.h"

#include "app/editor.h"
#include "app/notifier.h"
#include "app/programinfo.h"

using namespace Qt::StringLiterals;

using GameDataLayout::SlotCount;

namespace {

QString saveTitle()
{
    return u"Save"_s;
}

QString loadTitle()
{
    return u"Load"_s;
}

} // namespace

SavedSetSession::SavedSetSession(Editor &editor, SavedSetStore &store)
    : m_editor(editor), m_store(store), m_boundary(editor.notifier())
{
}

Notifier &SavedSetSession::notifier() const
{
    return m_editor.notifier();
}

QString SavedSetSession::deleteQuestion(const QString &name)
{
    return u"Are you sure to delete \""_s + name + u"\"?"_s;
}

// Shows each note as an error box, in order, and then returns whether the outcome was stored. The
// two are independent here: an outcome with notes can still count as stored, so callers must go by
// the returned value.
bool SavedSetSession::tell(const SavedSetOutcome &outcome) const
{
    for (const SavedSetOutcome::Note &note : outcome.notes)
        notifier().showMessage(note.text, Notifier::Error, note.title);
    return outcome.stored();
}

void SavedSetSession::Load()
{
    m_store.Load();
    const IniReadResult &read = m_store.readResult();
    // An unreadable file is reported with the reader's reason. The store's own problem is asked
    // for only otherwise, so a load shows one box at most.
    if (read.status == IniReadResult::Unreadable) {
        notifier().showMessage(u"The saved weapon sets in \"%1\" could not be read: %2. "
                               "Saving is refused so that the file is not overwritten."_s.arg(m_store.shownPath(),
                                                                                              read.reason),
                               Notifier::Error, ProgramInfo::title());
    } else if (const QString problem = m_store.readProblem(); !problem.isEmpty()) {
        notifier().showMessage(u"The saved weapon sets in \"%1\" could not be read: %2. Nothing can be saved until "
                               "it is moved away."_s.arg(m_store.shownPath(), problem),
                               Notifier::Error, ProgramInfo::title());
    }
}

// ---- Save ----------------------------------------------------------------------------

SavedSetStore::SavedSet SavedSetSession::editorChoice() const
{
    // The weapons start out empty and are filled slot by slot with the editor's list positions,
    // which are taken as they are; nothing is checked here.
    SavedSetStore::SavedSet set{m_editor.name(), m_editor.setIndex(), {}};
    for (int i = 0; i < SlotCount; ++i)
        set.weapons[size_t(i)] = m_editor.weaponIndex(i);
    return set;
}

bool SavedSetSession::saveClick()
{
    SavedSetOutcome outcome = m_store.save(editorChoice());
    if (!tell(outcome))
        return false;
    // first() needs a non-empty list, so a stored outcome must carry at least one text. The note
    // about waiting changes is asked for after the save, so it describes the state the save left
    // behind.
    outcome.done.first() += m_store.waitingWrittenNote();
    notifier().showMessage(outcome.done.join(u"\n\n"_s), Notifier::Information, saveTitle());
    return true;
}

// Unlike a single save, this shows no box on success but returns the texts for the caller to show.
// No value means that nothing counts as stored and that the notes have already been shown.
std::optional<QStringList> SavedSetSession::saveAll(const QList<SavedSetStore::SavedSet> &sets)
{
    const SavedSetOutcome outcome = m_store.saveAll(sets);
    if (!tell(outcome))
        return std::nullopt;
    return outcome.done;
}

// ---- details and load ----------------------------------------------------------------

// The text the list shows at the position the parameter names; -1 is a list without a
// selection where noneAllowed, and shows nothing.
QString SavedSetSession::itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                                  const QString &kind) const
{
    // No position, a negative one or one past the end all fall through to the bracketed text. In a
    // list of 12 items the positions 0 to 11 give an item, and 12 is reported as not in the list.
    const std::optional<qint16> p = m_store.listPosition(position, parameter);
    if (p && *p >= 0 && *p < items.size())
        return items.at(*p);
    if (p && *p == -1 && noneAllowed)
        return QString();
    return u"[%1 %2 is not in the list]"_s.arg(kind, m_store.numberText(position, parameter));
}

QString SavedSetSession::details(qint16 position) const
{
    const QString crlf = u"\r\n"_s;
    QString text = u"Name: "_s + m_store.name(position) + crlf;
    text += u"Replaces: "_s + itemText(m_editor.setItems(), position, SavedSetStore::SetParameter, false, u"set"_s)
            + crlf;
    text += crlf;
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(SavedSetStore::FirstWeaponParameter + i);
        text += u"Weapon %1: "_s.arg(i + 1) + itemText(m_editor.weaponItems(), position, parameter, true, u"weapon"_s)
                + crlf;
    }
    return text;
}

// The numbers of the set that name no item of the editor's current lists.
QStringList SavedSetSession::missingItems(qint16 position) const
{
    QStringList missing;
    // A set must name an item, so -1 counts as missing here, while a weapon may be -1 for no
    // selection. These bounds must agree with those in itemText(), or the details would show as
    // present what loading refuses.
    const std::optional<qint16> set = m_store.listPosition(position, SavedSetStore::SetParameter);
    if (!set || *set < 0 || *set >= m_editor.setItems().size())
        missing.append(u"weapon set %1"_s.arg(m_store.numberText(position, SavedSetStore::SetParameter)));
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(SavedSetStore::FirstWeaponParameter + i);
        const std::optional<qint16> w = m_store.listPosition(position, parameter);
        if (!w || *w < -1 || *w >= m_editor.weaponItems().size())
            missing.append(u"weapon %1 (slot %2)"_s.arg(m_store.numberText(position, parameter)).arg(i + 1));
    }
    return missing;
}

bool SavedSetSession::load(qint16 position)
{
    // Cleared first, so that a load that is refused or breaks off does not keep the result of the
    // one before.
    m_lastLoadWhole = false;
    return m_boundary.run(
        loadTitle(),
        [&] {
            // All numbers are checked before the editor is touched, which is what lets the message
            // say that nothing was changed. The check also ensures that the positions used in
            // putIntoEditor() have a value.
            const QStringList missing = missingItems(position);
            if (!missing.isEmpty()) {
                // The four texts are filled in by one arg() call, so a set name that itself
                // contains "%3" is not taken for a place marker.
                notifier().showMessage(u"Saved set %1 (\"%2\") cannot be loaded: %3 has no %4. Nothing was changed."_s
                                           .arg(QString::number(position), m_store.name(position),
                                                m_editor.dataFileName(), missing.join(u" and no "_s)),
                                       Notifier::Error, loadTitle());
                return false;
            }
            // Two results are kept apart: the step returns true once the set was put into the
            // editor, even if part of it stopped on an error, and m_lastLoadWhole tells whether
            // all of it went through.
            m_lastLoadWhole = putIntoEditor(position);
            return true;
        },
        loadTitle());
}

// As the saved-sets window loads: the set (its handling applies the set's name limit),
// then the replaced set's display name as the limit, the name, the weapons, the code.
// False when the set's handling or the code stopped on an error; the rest is done all the same.
bool SavedSetSession::putIntoEditor(qint16 position)
{
    // Dereferenced without a test, so this may be called only for a position in which
    // missingItems() finds nothing missing.
    const bool chosen = m_editor.setSetIndex(*m_store.listPosition(position, SavedSetStore::SetParameter));
    // Must come after the set is chosen, whose own limit would otherwise replace this one, and
    // before the name is entered. A display name of 6 characters sets a limit of 6.
    m_editor.setNameMaxLength(qint32(m_editor.setText().size()));
    m_editor.setName(m_store.name(position));
    for (int i = 0; i < SlotCount; ++i)
        m_editor.setWeaponIndex(i, *m_store.listPosition(position, qint16(SavedSetStore::FirstWeaponParameter + i)));
    // Called in a statement of its own: written as `chosen && m_editor.CreateCodeClick()`, it
    // would be skipped after a failed choice. It comes last because the code is made from the
    // choices entered above.
    const bool created = m_editor.CreateCodeClick();
    return chosen && created;
}

// ---- Delete --------------------------------------------------------------------------

bool SavedSetSession::mayDelete() const
{
    // The store words its refusal as a text, and an empty one means that deleting is allowed.
    // Nothing is deleted here, and the user is not asked to confirm.
    const QString refusal = m_store.deleteRefusal();
    if (refusal.isEmpty())
        return true;
    notifier().showMessage(refusal, Notifier::Error, u"Delete"_s);
    return false;
}

bool SavedSetSession::remove(const SavedSetAction &deletion)
{
    return tell(m_store.remove(deletion));
}

bool SavedSetSession::removeShown(qint16 position)
{
    return tell(m_store.removeShown(position));
}

// Returns the name of the deleted set, so that the caller can mention it after the set is gone; no
// value means that the deletion was not stored.
std::optional<QString> SavedSetSession::removeAt(qint16 position)
{
    const SavedSetOutcome outcome = m_store.removeAt(position);
    if (!tell(outcome))
        return std::nullopt;
    return outcome.deletedName;
}

// There are three answers: no value when the undo was not stored, otherwise true or false for
// restoredInPlace. A caller that tests only whether a value is there learns of success but not of
// the place.
std::optional<bool> SavedSetSession::undoDelete()
{
    const SavedSetOutcome outcome = m_store.undoDelete();
    if (!tell(outcome))
        return std::nullopt;
    return outcome.restoredInPlace;
}

// ---- what waits ----------------------------------------------------------------------

bool SavedSetSession::writeUnwritten()
{
    return tell(m_store.writeUnwritten());
}

bool SavedSetSession::mayClose()
{
    // The count is read anew on each round, so it decides whether a retry was enough, and the
    // result of writeUnwritten() is not needed. If a retry writes two of three changes, the next
    // question speaks of "1 change".
    while (m_store.unwrittenCount() > 0) {
        const qsizetype waiting = m_store.unwrittenCount();
        const QString text = u"%1 to the saved sets could not be written to \"%2\". Retry writes "
                             "them now; Discard closes the editor and loses them."_s
                                 .arg(waiting == 1 ? u"1 change"_s : u"%1 changes"_s.arg(waiting),
                                      m_store.shownPath());
        switch (notifier().askRetryDiscardCancel(text, saveTitle())) {
        case Notifier::Answer::Retry:
            writeUnwritten();
            break;
        case Notifier::Answer::Discard:
            // Returns at once without another look at the count, whereas Cancel leaves the waiting
            // changes in the store and keeps the editor open.
            m_store.discardUnwritten();
            return true;
        case Notifier::Answer::Cancel:
            return false;
        }
    }
    return true;
}
