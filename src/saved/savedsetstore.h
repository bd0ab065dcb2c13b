// The saved weapon sets: the store owns savedWS.ini (its document, path, read result and
// the version last read or written), looks a set up by name, and makes the main window's
// Save and the saved-sets window's delete. Value "k" of section "Saved" is the set at
// position k; its ten parameters are the name, the replaced set and the eight weapons, the
// numbers as decimal text.
//
// Several editors and wse-cli may work on one folder at once. Every change is one
// transaction: under the lock beside the file that is written (a link's target), the file
// is read again when it is not the version this store holds, the user's action is applied
// to what is on disk now, and the whole is written back. Nothing is shown while the lock is
// held: the transaction's outcome is told once it is released. Reading alone takes no lock.
// An action that could not be written waits as an action and is applied again in the next
// transaction that succeeds; no read of the file drops it.
#pragma once

#include "app/eventboundary.h"
#include "codegen/gamedatalayout.h"
#include "ini/clsini.h"
#include "ini/inilimits.h"
#include "saved/fileversion.h"
#include "saved/savedsetaction.h"
#include "saved/savedsetnames.h"
#include "saved/savedsetoutcome.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class Editor;
class IniValue;
class SavedSetSlots;

class SavedSetStore : public QObject
{
    Q_OBJECT
public:
    explicit SavedSetStore(Editor &editor, QObject *parent = nullptr);

    static QString section(); // "Saved"
    static constexpr qint16 NameParameter = 1;
    static constexpr qint16 SetParameter = 2;
    static constexpr qint16 FirstWeaponParameter = 3;      // slot index i is parameter 3 + i
    static constexpr qint32 MaxSets = IniLimits::MaxSlots; // the most values a section holds

    // Start-up: reads savedWS.ini from the editor's working folder; a file that could not
    // be read is told, and no change will be written over it.
    void Load();
    // Whether Load has read the file (the editor reads it once its window is drawn).
    bool isLoaded() const { return !m_path.isEmpty(); }
    // Reads the file again when it may not be the version this store holds. True when
    // the sets it holds changed. Takes no lock; does nothing while a change is in hand.
    bool refresh();
    // Why the file could not be read (a folder in its place, no permission, a dangling
    // link, ...), empty when it was read or is simply not there yet.
    QString readProblem() const;

    const clsINI &SavedINI() const { return m_saved; }
    const IniReadResult &readResult() const { return m_read; }
    QString filePath() const { return m_path; }
    // The file a change writes: filePath() with its links followed; filePath() when a link
    // leads nowhere.
    QString writtenFile() const;

    // The position of the first saved set whose name equals name exactly (letter case
    // and blanks count), or -1. Changes nothing.
    qint32 WSExists(const QString &name) const;

    // The main window's Save: stores the editor's choice as a new set or updates the set
    // of the same name in savedWS.ini as it is now, and tells the user how it went. True
    // when the set was stored and written; a failed write keeps the action for later. The
    // first Save after a write that dropped the file's remarks says so in its note, once.
    bool saveClick();

    // A set to save, as an import gives it.
    struct SavedSet
    {
        QString name;
        qint16 set = -1;
        std::array<qint16, GameDataLayout::SlotCount> weapons{};
    };
    // Saves every set by its name, as Save does, in one change of the file: all of them or,
    // when a name or the store refuses one, none. The success notes, in order, and the one
    // on dropped remarks as Save gives it.
    std::optional<QStringList> saveAll(const QList<SavedSet> &sets);

    // Number of saved sets; 0 when there is no section "Saved".
    qint16 count() const;
    // Parameter 1 of the set at position, "" when missing.
    QString name(qint16 position) const;
    // The names of all positions, in one pass over the slots.
    QStringList names() const;

    // How the names by position changed with the last changed(): the one row that went,
    // came or got another name, none, or more than that (wholesale), so that a list of
    // thousands of sets need tell its view of one row only.
    struct NamesChange
    {
        enum Kind { Wholesale, None, Removed, Inserted, Renamed };
        Kind kind = Wholesale;
        qint16 row = -1;
    };
    NamesChange lastNamesChange() const { return m_namesChange; }
    // Empty when the value names run "0" to count()-1, each once; otherwise what is wrong.
    QString gapProblem() const;

    // The eleven detail lines, each ended by CR LF, with the names of the editor's current
    // lists; a number that names no item shows as such.
    QString details(qint16 position) const;

    // Puts the set at position into the editor and creates its code. Refuses with a
    // message, changing nothing, when a number names no item of the current lists.
    bool load(qint16 position);
    // Whether the last load that put a set into the editor ran whole: its set's handling and
    // its code ended without an error (each told where it arose).
    bool lastLoadWhole() const { return m_lastLoadWhole; }

    // False, after telling the user, when a delete could lose sets: the store could not be
    // read, would drop lines it did not understand, or its value names are not gap-free.
    bool mayDelete() const;
    // The delete of the set this store shows at position, taken before the user is asked
    // so that the answer applies to that set: its name and parameters. nullopt for none.
    std::optional<SavedSetAction> deletionOf(qint16 position) const;
    // Deletes the set the user was asked about, moving every later set down one: in the
    // file as it is under the lock, the same set at the position it was shown at, or else
    // the one place that holds exactly it. When it is gone or changed, nothing is deleted
    // and the user is told. False when refused or not written.
    bool remove(const SavedSetAction &deletion);
    // deletionOf(position), then remove() of it.
    bool removeShown(qint16 position);
    // Deletes whatever set stands at position in the file when the lock is had, as a
    // one-shot command does; the name of the set deleted, nullopt when refused or failed.
    std::optional<QString> removeAt(qint16 position);

    // The name of the set the last delete of this run took, until it is undone.
    std::optional<QString> undoableDelete() const;
    // Puts that set back, with its name and parameters as stored, in one change of the file
    // as it is now: at the position it had while the sets above it are as they were, else
    // after the last. True when back at its place, false at the end; nullopt when there
    // was nothing to undo or the change was refused (told) or not written.
    std::optional<bool> undoDelete();

    // Changes the user made that could not be written yet, oldest first.
    qsizetype unwrittenCount() const { return m_unwritten.size(); }
    const QList<SavedSetAction> &unwritten() const { return m_unwritten; }
    // Whether the set at position is one whose delete waits to be written.
    bool deleteWaits(qint16 position) const;
    // Whether a save of the set at position (an update of it) waits to be written.
    bool saveWaits(qint16 position) const;
    // The names of the waiting saves that the file does not hold yet, each once, oldest first.
    QStringList waitingNewNames() const;
    // The set as it is stored at position, to find it again after the file changed.
    std::optional<SavedSetAction::Identity> identityAt(qint16 position) const;
    // Where that set stands now: at `near` when it still holds it, else the one position
    // that holds exactly it; nullopt when it is gone or stands in several places.
    std::optional<qint16> find(const SavedSetAction::Identity &set, qint16 near) const;
    // What the last change came to; its notes have been told.
    const SavedSetOutcome &lastOutcome() const { return m_lastOutcome; }
    // " … and 2 waiting changes were written." when the last change wrote some, else "".
    QString waitingWrittenNote() const;
    // Writes the waiting changes now; true when none waits any more.
    bool writeUnwritten();
    // Closing the editor: while changes wait, asks whether to retry, discard them or stay.
    // True when the editor may close.
    bool mayClose();

    // What a failed write tells about the change, %1 naming it. The windows keep the
    // change for the next save; a one-shot command says it was not stored.
    void setUnwrittenNote(const QString &note) { m_unwrittenNote = note; }
    // How long a change waits for another program's change to end.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    // A seam for tests of races: called at these moments of a change or a read, so that a
    // test can act there as another program would.
    enum class Moment {
        Locked,  // the lock is held; the file is not yet read
        Read,    // a read of the file is done; its version not yet checked again
        Written, // the new file is in place, its version not yet recorded; the lock is still held
    };
    void setTestPause(std::function<void(Moment)> pause) { m_testPause = std::move(pause); }

signals:
    // The sets held changed: read again from disk, or changed by a transaction.
    void changed();

private:
    void readFile();
    void readOnce();
    static QString unsteadyReason();
    void pause(Moment moment) const;
    QString writtenPath(QString *problem) const;
    void removeStaleCopies(const QString &written);
    static bool isOwnCopyName(QStringView tail);
    bool readIfChanged();
    QString unwritableReason() const;
    QString unwritableText() const;
    bool refuseUnwritable(const QString &title) const;
    bool refuseName(const QString &name) const;
    bool refuseNewSet(const QString &name) const;
    SavedSetSlots currentSlots() const;
    static QString gapProblem(const SavedSetSlots &sets);
    static QString gapProblem(qint32 missing, qint16 count);
    void tellFull(const QString &name) const;
    static qint16 count(const clsINI &document);
    static std::vector<QStringView> nameViews(const clsINI &document);
    static NamesChange namesChange(const clsINI &before, const clsINI &after);
    bool mayDelete(const SavedSetSlots &sets) const;

    bool transact(const QString &title, const QList<SavedSetAction> &actions);
    void indexNamesFor(const QList<SavedSetAction> &actions);
    qint32 positionOf(const QString &name) const;
    SavedSetOutcome::Kind transactLocked(const QString &title, const QList<SavedSetAction> &actions,
                                         SavedSetOutcome &outcome);
    static SavedSetAction saveAction(const QString &name, qint16 set,
                                     const std::array<qint16, GameDataLayout::SlotCount> &weapons);
    bool apply(const SavedSetAction &action, bool current);
    bool applySave(const SavedSetAction &action, bool current);
    bool applyDelete(const SavedSetAction &action);
    bool applyRestore(const SavedSetAction &action);
    SavedSetAction restoreAction(qint16 position, const SavedSetSlots &sets) const;
    QByteArray digestAbove(qint16 position, const SavedSetSlots &sets) const;
    std::optional<qint16> placeOf(const SavedSetAction &action, const SavedSetSlots &sets) const;
    void deleteAt(qint16 position, const SavedSetSlots &sets);
    bool writeDocument(const QString &title, const QString &change, const QString &written);
    void tellNotWritten(const QString &title, const QString &reason, const QString &change) const;
    static QString changeText(const SavedSetAction &action);

    std::optional<qint16> listPosition(qint16 position, qint16 parameter) const;
    QString numberText(qint16 position, qint16 parameter) const;
    QString itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                     const QString &kind) const;
    QStringList missingItems(qint16 position) const;
    bool putIntoEditor(qint16 position);
    void giveWeaponsTheirNumbers(qint32 position);
    static bool keepsItsText(const IniValue &set);
    void forgetKeptText(qint32 position);

    void tell(const QString &text, const QString &title) const;
    void tellDroppedRemarks();
    QString shownPath() const;

    Editor &m_editor;
    // Load from the window is an event handler: an error stops it where it arose, the user
    // is told, and the program goes on.
    EventBoundary m_boundary;
    QString m_path;
    clsINI m_saved;
    IniReadResult m_read;
    FileVersion m_version;
    QList<SavedSetAction> m_unwritten;
    QStringList m_doneMessages;    // the success notes of the actions in hand
    bool m_remarksDropped = false; // a write replaced a file that held remarks
    bool m_remarksTold = false;
    std::optional<QString> m_deletedName;
    std::optional<SavedSetAction> m_lastDeleted; // what undoes the last delete written
    SavedSetAction m_deleteUndo;                 // what undoes the delete applied last
    bool m_restoredInPlace = false;
    NamesChange m_namesChange;
    NamesChange m_actionChange; // what the action applied last did to the names
    // While a transaction applies many saves: their names, found once. Then, and for one
    // save, the sets the file held before the change and those it has added so far.
    std::optional<SavedSetNames> m_names;
    qint16 m_countBefore = 0;
    qint32 m_addedHere = 0;
    std::chrono::milliseconds m_lockWait{5000};
    SavedSetOutcome *m_outcome = nullptr; // while a change is in hand: where its notes go
    SavedSetOutcome m_lastOutcome;
    bool m_lastLoadWhole = false;
    std::function<void(Moment)> m_testPause;
    // Per position, whether a delete that moves the set keeps its text as it is (keepsItsText):
    // found by the deletes since the file was last read and kept current by every change, so
    // that deleting the first of many sets again and again checks each set only once.
    enum class KeptText : quint8 { Unknown, Keeps, Rewritten };
    std::vector<KeptText> m_keptText; // empty until a delete; cleared by every read
    QElapsedTimer m_copiesLooked;     // when the stale copies of the file m_copiesOf were last looked for
    QString m_copiesOf;
    QString m_unwrittenNote = QStringLiteral("%1 is kept in memory and written with the next save or delete.");
};
