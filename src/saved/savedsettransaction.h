// One change of savedWS.ini: under the lock beside the file that is written (a link's
// target), the file is read again when it is not the version held, the actions that waited
// after a failed write and then the user's are applied to what is on disk now, and the whole
// is written back. It shows nothing: it returns an outcome to tell once the lock is released.
#pragma once

#include "saved/savedsetaction.h"
#include "saved/savedsetnames.h"
#include "saved/savedsetoutcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

class IniValue;
class SavedSetFile;
class SavedSetSlots;
class StaleCopies;

class SavedSetTransaction
{
public:
    // `unwritten` holds the actions that wait: this change applies them and empties it, or
    // adds its own to them when the write fails. unwrittenNote words such a failure, %1
    // naming the change.
    SavedSetTransaction(SavedSetFile &file, QList<SavedSetAction> &unwritten, StaleCopies &copies,
                        std::chrono::milliseconds lockWait, const QString &unwrittenNote);

    // The change under the title ("Save", "Delete", ...): all of the actions or, when one is
    // refused, none. Raises nothing; an error that stops it half-way is a refusal.
    SavedSetOutcome run(const QString &title, const QList<SavedSetAction> &actions);

private:
    SavedSetOutcome::Kind runLocked(const QString &title, const QList<SavedSetAction> &actions);
    SavedSetOutcome::Kind applyAndWrite(const QString &title, const QList<SavedSetAction> &actions,
                                        const QString &written, bool onlyTheseActions,
                                        const std::optional<clsINI> &shown);
    void indexNamesFor(const QList<SavedSetAction> &actions);
    qint32 positionOf(const QString &name) const;
    bool apply(const SavedSetAction &action, bool current);
    bool applySave(const SavedSetAction &action, bool current);
    bool applyDelete(const SavedSetAction &action);
    bool applyRestore(const SavedSetAction &action);
    bool refuseNewSet(const QString &name);
    SavedSetAction restoreAction(qint16 position, const SavedSetSlots &sets) const;
    QByteArray digestAbove(qint16 position, const SavedSetSlots &sets) const;
    void deleteAt(qint16 position, const SavedSetSlots &sets);
    void giveWeaponsTheirNumbers(qint32 position);
    static bool keepsItsText(const IniValue &set);
    void forgetKeptText(qint32 position);
    void tell(const QString &text, const QString &title);
    void tellNotWritten(const QString &title, const QString &reason, const QString &change);
    static QString changeText(const SavedSetAction &action);

    SavedSetFile &m_file;
    QList<SavedSetAction> &m_unwritten;
    StaleCopies &m_copies;
    std::chrono::milliseconds m_lockWait;
    QString m_unwrittenNote;
    SavedSetOutcome m_outcome;
    // While many saves are applied: their names, found once. Then, and for one save, the
    // sets the file held before the change and those it has added so far.
    std::optional<SavedSetNames> m_names;
    qint16 m_countBefore = 0;
    qint32 m_addedHere = 0;
    SavedSetFile::NamesChange m_actionChange; // what the action applied last did to the names
    SavedSetAction m_deleteUndo;              // what undoes the delete applied last
};
