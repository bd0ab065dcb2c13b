// Where the saved-set store meets the editor: the Save of the editor's choice, putting a set
// into the editor and creating its code, the details in the editor's lists, the question
// before closing while changes wait, and their retry. It is the one place that tells what a
// change of the store came to, once the store has released its lock: the refusals and
// failures as errors, then the success note.
#pragma once

#include "app/eventboundary.h"
#include "saved/savedsetoutcome.h"
#include "saved/savedsetstore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class Editor;
class Notifier;

class SavedSetSession
{
public:
    SavedSetSession(Editor &editor, SavedSetStore &store);

    SavedSetStore &store() const { return m_store; }
    Notifier &notifier() const;

    // Start-up: reads savedWS.ini; a file that could not be read is told, and no change
    // will be written over it.
    void Load();

    // The main window's Save: stores the editor's choice as a new set or updates the set
    // of the same name, and tells the user how it went, saying how many waiting changes
    // were written with it. True when stored and written.
    bool saveClick();
    // SavedSetStore::saveAll, its refusals told; the success notes, nullopt when refused or
    // not written.
    std::optional<QStringList> saveAll(const QList<SavedSetStore::SavedSet> &sets);

    // The eleven detail lines, each ended by CR LF, with the names of the editor's current
    // lists; a number that names no item shows as such.
    QString details(qint16 position) const;
    // Puts the set at position into the editor and creates its code. Refuses with a
    // message, changing nothing, when a number names no item of the current lists.
    bool load(qint16 position);
    // Whether the last load that put a set into the editor ran whole: its set's handling and
    // its code ended without an error (each told where it arose).
    bool lastLoadWhole() const { return m_lastLoadWhole; }

    // False, after telling the user, when a delete could lose sets (deleteRefusal).
    bool mayDelete() const;
    // The store's deletes and undo, each told; false or nullopt when refused or not written.
    bool remove(const SavedSetAction &deletion);
    bool removeShown(qint16 position);
    std::optional<QString> removeAt(qint16 position);
    // True when back at its place, false at the end; nullopt when there was nothing to
    // undo or the change was refused or not written.
    std::optional<bool> undoDelete();

    // Writes the waiting changes now; true when none waits any more.
    bool writeUnwritten();
    // Closing the editor: while changes wait, asks whether to retry, discard them or stay.
    // True when the editor may close.
    bool mayClose();

    static QString deleteQuestion(const QString &name); // "Are you sure to delete \"<name>\"?"

private:
    // Tells the outcome's notes; true when stored.
    bool tell(const SavedSetOutcome &outcome) const;
    SavedSetStore::SavedSet editorChoice() const;
    QString itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                     const QString &kind) const;
    QStringList missingItems(qint16 position) const;
    bool putIntoEditor(qint16 position);

    Editor &m_editor;
    SavedSetStore &m_store;
    // Load from the window is an event handler: an error stops it where it arose, the user
    // is told, and the program goes on.
    EventBoundary m_boundary;
    bool m_lastLoadWhole = false;
};
