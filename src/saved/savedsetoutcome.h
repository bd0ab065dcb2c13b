// What one change of savedWS.ini came to. It is made while the lock is held and told to the
// user only once the lock is released, so that no message box keeps other programs waiting.
#pragma once

#include "app/notifier.h"

#include <QList>
#include <QString>
#include <QtGlobal>

struct SavedSetOutcome
{
    enum Kind {
        Stored,  // the change and every change that waited are in the file
        Refused, // nothing was changed; the notes say why
        Waiting, // not written: the change waits for the next one that succeeds
    };
    struct Note
    {
        QString text;
        Notifier::Style style = Notifier::Error;
        QString title;
    };

    Kind kind = Refused;
    QList<Note> notes;            // what to tell, in order
    bool changed = false;         // the sets the store holds changed
    qsizetype waitingWritten = 0; // changes that had waited and were written with this one
};
