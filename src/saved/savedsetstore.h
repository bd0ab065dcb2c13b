// The saved weapon sets: the store owns savedWS.ini (SavedSetFile), looks a set up by name,
// and makes the changes: saves, deletes and the undo of a delete, each one transaction
// (SavedSetTransaction) whose outcome it returns for the caller to tell. It knows no editor
// and shows nothing.
//
// Several editors and wse-cli may work on one folder at once. Every change is applied
// under the lock to the file as it is on disk then. Reading alone takes no lock. An action
// that could not be written waits as an action and is applied again in the next change
// that succeeds; no read of the file drops it.
#pragma once

#include "codegen/gamedatalayout.h"
#include "saved/savedsetaction.h"
#include "saved/savedsetfile.h"
#include "saved/savedsetoutcome.h"
#include "saved/stalecopies.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class SavedSetStore : public QObject
{
    Q_OBJECT
public:
    // path: savedWS.ini in the working folder.
    explicit SavedSetStore(const QString &path, QObject *parent = nullptr);

    using NamesChange = SavedSetFile::NamesChange;
    using Moment = SavedSetFile::Moment;
    static QString section() { return SavedSetFile::section(); }
    static constexpr qint16 NameParameter = SavedSetFile::NameParameter;
    static constexpr qint16 SetParameter = SavedSetFile::SetParameter;
    static constexpr qint16 FirstWeaponParameter = SavedSetFile::FirstWeaponParameter;
    static constexpr qint32 MaxSets = SavedSetFile::MaxSets;

    // Start-up: reads savedWS.ini. A file that could not be read (readProblem) is never
    // written over.
    void Load();
    // Whether Load has read the file (the editor reads it once its window is drawn).
    bool isLoaded() const { return m_loaded; }
    // Reads the file again when it may not be the version this store holds. True when
    // the sets it holds changed. Takes no lock; does nothing while a change is in hand.
    bool refresh();
    // Why the file could not be read (a folder in its place, no permission, a dangling
    // link, ...), empty when it was read or is simply not there yet.
    QString readProblem() const { return m_file.readProblem(); }

    const clsINI &SavedINI() const { return m_file.document(); }
    const IniReadResult &readResult() const { return m_file.readResult(); }
    QString filePath() const { return m_file.path(); }
    QString shownPath() const { return m_file.shownPath(); }
    // The file a change writes: filePath() with its links followed; filePath() when a link
    // leads nowhere.
    QString writtenFile() const { return m_file.writtenFile(); }

    // The position of the first saved set whose name equals name exactly (letter case
    // and blanks count), or -1. Changes nothing.
    qint32 WSExists(const QString &name) const { return m_file.WSExists(name); }

    // A set to save: its name, the set it replaces and the eight weapons.
    struct SavedSet
    {
        QString name;
        qint16 set = -1;
        std::array<qint16, GameDataLayout::SlotCount> weapons{};
    };
    // Save: stores the set as a new one or updates the set of the same name in savedWS.ini
    // as it is now. Stored with its success note when written; a failed write keeps the
    // action for later. The first success after a write that dropped the file's remarks
    // adds a note on them, once.
    SavedSetOutcome save(const SavedSet &set);
    // Saves every set by its name, as save does, in one change of the file: all of them or,
    // when a name or the store refuses one, none. The success notes in order.
    SavedSetOutcome saveAll(const QList<SavedSet> &sets);

    // Number of saved sets; 0 when there is no section "Saved".
    qint16 count() const { return m_file.count(); }
    // Parameter 1 of the set at position, "" when missing.
    QString name(qint16 position) const { return m_file.name(position); }
    // The names of all positions, in one pass over the slots.
    QStringList names() const { return m_file.names(); }
    // How the names by position changed with the last changed(), so that a list of
    // thousands of sets need tell its view of one row only.
    NamesChange lastNamesChange() const { return m_namesChange; }
    // Empty when the value names run "0" to count()-1, each once; otherwise what is wrong.
    QString gapProblem() const { return m_file.gapProblem(); }
    // A list position a set's parameter holds, and its text for a message (SavedSetFile).
    std::optional<qint16> listPosition(qint16 position, qint16 parameter) const
    {
        return m_file.listPosition(position, parameter);
    }
    QString numberText(qint16 position, qint16 parameter) const { return m_file.numberText(position, parameter); }

    // Why a delete could lose sets, empty when it may go ahead: the store could not be read,
    // would drop lines it did not understand, or its value names are not gap-free.
    QString deleteRefusal() const;
    // The delete of the set this store shows at position, taken before the user is asked
    // so that the answer applies to that set: its name and parameters. nullopt for none.
    std::optional<SavedSetAction> deletionOf(qint16 position) const;
    // Deletes the set the user was asked about, moving every later set down one: in the
    // file as it is under the lock, the same set at the position it was shown at, or else
    // the one place that holds exactly it. When it is gone or changed, nothing is deleted.
    SavedSetOutcome remove(const SavedSetAction &deletion);
    // deletionOf(position), then remove() of it.
    SavedSetOutcome removeShown(qint16 position);
    // Deletes whatever set stands at position in the file when the lock is had, as a
    // one-shot command does; the outcome names the set deleted.
    SavedSetOutcome removeAt(qint16 position);

    // The name of the set the last delete of this run took, until it is undone.
    std::optional<QString> undoableDelete() const;
    // Puts that set back, with its name and parameters as stored, in one change of the file
    // as it is now: at the position it had while the sets above it are as they were, else
    // after the last (restoredInPlace says which). Refused without a note when there is
    // nothing to undo.
    SavedSetOutcome undoDelete();

    // Changes the user made that could not be written yet, oldest first.
    qsizetype unwrittenCount() const { return m_unwritten.size(); }
    const QList<SavedSetAction> &unwritten() const { return m_unwritten; }
    // Forgets them: the user chose to lose them.
    void discardUnwritten() { m_unwritten.clear(); }
    // Whether the set at position is one whose delete waits to be written.
    bool deleteWaits(qint16 position) const;
    // Whether a save of the set at position (an update of it) waits to be written.
    bool saveWaits(qint16 position) const;
    // The names of the waiting saves that the file does not hold yet, each once, oldest first.
    QStringList waitingNewNames() const;
    // The set as it is stored at position, to find it again after the file changed.
    std::optional<SavedSetAction::Identity> identityAt(qint16 position) const { return m_file.identityAt(position); }
    // Where that set stands now: at `near` when it still holds it, else the one position
    // that holds exactly it; nullopt when it is gone or stands in several places.
    std::optional<qint16> find(const SavedSetAction::Identity &set, qint16 near) const;
    // What the last change came to.
    const SavedSetOutcome &lastOutcome() const { return m_lastOutcome; }
    // " … and 2 waiting changes were written." when the last change wrote some, else "".
    QString waitingWrittenNote() const;
    // Writes the waiting changes now; stored when none waits any more.
    SavedSetOutcome writeUnwritten();

    // What a failed write tells about the change, %1 naming it. The windows keep the
    // change for the next save; a one-shot command says it was not stored.
    void setUnwrittenNote(const QString &note) { m_unwrittenNote = note; }
    // How long a change waits for another program's change to end.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }
    // A seam for tests of races: called at the moments of a change or a read (Moment).
    void setTestPause(std::function<void(Moment)> pause) { m_file.setTestPause(std::move(pause)); }

signals:
    // The sets held changed: read again from disk, or changed by a transaction.
    void changed();

private:
    SavedSetOutcome transact(const QString &title, const QList<SavedSetAction> &actions);
    static SavedSetOutcome refused(const QString &text, const QString &title);
    void addRemarksNote(SavedSetOutcome &outcome);
    static SavedSetAction saveAction(const SavedSet &set);

    SavedSetFile m_file;
    bool m_loaded = false;
    bool m_inChange = false; // a transaction is in hand: refresh waits
    QList<SavedSetAction> m_unwritten;
    bool m_remarksTold = false;
    std::optional<SavedSetAction> m_lastDeleted; // what undoes the last delete written
    NamesChange m_namesChange;
    StaleCopies m_staleCopies;
    std::chrono::milliseconds m_lockWait{5000};
    SavedSetOutcome m_lastOutcome;
    QString m_unwrittenNote = QStringLiteral("%1 is kept in memory and written with the next save or delete.");
};
