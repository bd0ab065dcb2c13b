// The saved-sets window's logic without any drawing: the list of saved names, its
// selection, the details label and the window's lifecycle. The window mirrors this state
// through the signals and forwards the user's clicks and keys. While the window is shown,
// the list follows savedWS.ini: a change on disk, by this program or another, refills it
// and keeps the selected set selected while it exists.
#pragma once

#include "saved/savedsetstore.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class QFileSystemWatcher;
class SavedSetSession;

class SavedSetsList : public QObject
{
    Q_OBJECT
public:
    enum class State { Absent, Shown, Hidden };

    explicit SavedSetsList(SavedSetSession &session, QObject *parent = nullptr);

    // swslist: the names by position, one row per saved set while the window is filled,
    // then one per waiting save of a name the file does not hold yet; name(k) is one of
    // them, asked for only when a row is drawn.
    QStringList items() const;
    qint16 count() const { return m_count; }
    QString name(qint16 k) const;
    // What waits for row k: a row the file holds is Written unless its save or its delete
    // waits; a waiting save's own row is SaveWaits.
    enum class RowState { Written, SaveWaits, DeleteWaits };
    RowState rowState(qint16 k) const;
    static QString waitingText(RowState state);      // the row's tooltip; "" for Written
    qint16 selection() const { return m_selection; } // -1 for none
    QString info() const { return m_info; }          // wsinfo
    State state() const { return m_state; }

    // The main window's "Load": creates the window afresh when absent, fills the list, shows it.
    void open();
    // A one-shot command reads the list once: no need to follow the file.
    void setFollowsFile(bool follows) { m_followsFile = follows; }
    // Refills the list from the store, nothing selected; the label stays. Never fails.
    void FillList();
    // Click of the list (mouse or arrow keys): selects k and shows its details.
    void select(qint16 k);
    // "Load" and a double click: puts the selected set into the main window, then hides.
    void loadClick();
    // "Delete": asks, then deletes the selected set and refills the list.
    void deleteClick();
    // Puts back the set the last delete of this run took (the store says where).
    void undoDelete();
    bool canUndoDelete() const { return m_store.undoableDelete().has_value(); }
    // A key released over the list; Key::Delete deletes.
    void keyUp(int keyCode);
    // The close box: the window is gone; the next open starts with the initial texts.
    void closedByUser();

    static QString initialInfo(); // "[no weapon set selected]"

signals:
    // The list holds other names than before: all of them, or just one row.
    void itemsChanged();
    void itemRemoved(int row);
    void itemInserted(int row);
    void itemRenamed(int row);
    void selectionChanged();
    void infoChanged();
    void stateChanged();
    void deleted(const QString &name);
    void restored(const QString &name, bool atItsPlace);

private:
    void setSelection(qint16 k);
    void setInfo(const QString &text);
    void setState(State state);
    void reset();
    void showChange(SavedSetStore::NamesChange change);
    bool confirmed(const QString &name) const;
    void showReadProblem();
    std::optional<qint16> selectedNow(qint16 was, SavedSetStore::NamesChange change) const;
    void follow();
    void fileMayHaveChanged();
    void storeChanged();

    SavedSetSession &m_session;
    SavedSetStore &m_store;
    bool refuseWaitingRow() const;

    qint16 m_count = 0;     // rows shown; the names are the store's
    QStringList m_waiting;  // the last rows: waiting saves of new names
    QString m_selectedName; // kept, so that the set stays selected while it exists
    std::optional<SavedSetAction::Identity> m_selectedSet;
    qint16 m_selection = -1;
    QString m_info = initialInfo();
    State m_state = State::Absent;
    QFileSystemWatcher *m_watcher = nullptr; // made on first opening
    QTimer m_settle;                         // a burst of changes on disk is read once, when it has settled
    bool m_ownChange = false;                // a delete of this list's is in hand
    bool m_followsFile = true;
    bool m_showsProblem = false; // the label says why the file could not be read
};
