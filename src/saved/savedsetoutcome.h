// What one change of savedWS.ini came to. It is made while the lock is held and told to the
// user only once the lock is released, so that no message box keeps other programs waiting.
#pragma once

#include "saved/savedsetaction.h"
#include "saved/savedsetfile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct SavedSetOutcome
{
    enum Kind {
        Stored,  // the change and every change that waited are in the file
        Refused, // nothing was changed; the notes say why
        Waiting, // not written: the change waits for the next one that succeeds
    };
    // A refusal or a failure, to tell as an error under its title.
    struct Note
    {
        QString text;
        QString title;
    };

    Kind kind = Refused;
    QList<Note> notes;            // what to tell, in order
    bool changed = false;         // the sets the store holds changed
    qsizetype waitingWritten = 0; // changes that had waited and were written with this one
    QStringList done;             // the saves' success notes ("\"Alpha\" saved!"), in order
    // How the names by position changed; none when the change stopped before the lock.
    std::optional<SavedSetFile::NamesChange> namesChange;
    std::optional<QString> deletedName; // a delete: the name of the set it took
    std::optional<SavedSetAction> undo; // a delete written: what puts its set back
    bool restoredInPlace = false;       // an undo: back at its place, not after the last

    bool stored() const { return kind == Stored; }
};
