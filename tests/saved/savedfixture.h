// A working folder for the store's tests: an optional savedWS.ini and a store over it, no
// editor. The fixture's changes tell each outcome as the editor's session does (its notes as
// errors, then a stored save's success notes), into a recorder.
#pragma once

#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <array>
#include <optional>

// Puts a saved-set store over a temporary folder so that a test can change sets through it and
// look at both the file's bytes and the messages told. Most changes pass their outcome through
// told(), which records the notes and turns the outcome into a plain success value; saveAll()
// records only the notes and hands the done texts back. Reading savedBytes() goes to the disk, not
// to the store's memory.
class SavedFixture
{
public:
    // Without saved bytes the folder holds no savedWS.ini.
    explicit SavedFixture(const std::optional<QByteArray> &saved = std::nullopt)
        : store(dir.filePath(QStringLiteral("savedWS.ini")))
    {
        // Tests for presence, not content: an empty byte array still makes an empty file. The
        // write must come before Load(), which would otherwise find no file.
        if (saved)
            write(QStringLiteral("savedWS.ini"), *saved);
        store.Load();
    }

    QString savedPath() const { return dir.filePath(QStringLiteral("savedWS.ini")); }

    QByteArray savedBytes() const { return fileBytes(savedPath()); }

    void write(const QString &name, const QByteArray &bytes) const { writeFile(dir.filePath(name), bytes); }

    bool save(const QString &name, qint16 set = 0, const std::array<qint16, 8> &weapons = {})
    {
        return told(store.save({name, set, weapons}));
    }
    std::optional<QStringList> saveAll(const QList<SavedSetStore::SavedSet> &sets)
    {
        const SavedSetOutcome outcome = store.saveAll(sets);
        for (const SavedSetOutcome::Note &note : outcome.notes)
            notifier.showMessage(note.text, Notifier::Error, note.title);
        return outcome.stored() ? std::optional(outcome.done) : std::nullopt;
    }
    bool removeShown(qint16 position) { return told(store.removeShown(position)); }
    std::optional<QString> removeAt(qint16 position)
    {
        const SavedSetOutcome outcome = store.removeAt(position);
        return told(outcome) ? outcome.deletedName : std::nullopt;
    }
    // Empty when nothing was stored; false means stored, but not restored in place.
    std::optional<bool> undoDelete()
    {
        const SavedSetOutcome outcome = store.undoDelete();
        return told(outcome) ? std::optional(outcome.restoredInPlace) : std::nullopt;
    }
    bool writeUnwritten() { return told(store.writeUnwritten()); }
    bool mayDelete()
    {
        const QString refusal = store.deleteRefusal();
        if (!refusal.isEmpty())
            notifier.showMessage(refusal, Notifier::Error, QStringLiteral("Delete"));
        return refusal.isEmpty();
    }

    RecordingNotifier::Message lastMessage() const
    {
        return notifier.messages.isEmpty() ? RecordingNotifier::Message{} : notifier.messages.last();
    }

    // Declared before the store, whose path is built from it, and so destroyed after it.
    QTemporaryDir dir;
    RecordingNotifier notifier;
    SavedSetStore store;

private:
    // Takes a copy because the first done text is extended below. A stored outcome with no done
    // text returns true and records no success message.
    bool told(SavedSetOutcome outcome)
    {
        for (const SavedSetOutcome::Note &note : outcome.notes)
            notifier.showMessage(note.text, Notifier::Error, note.title);
        if (outcome.stored() && !outcome.done.isEmpty()) {
            outcome.done.first() += store.waitingWrittenNote();
            notifier.showMessage(outcome.done.join(QStringLiteral("\n\n")), Notifier::Information,
                                 QStringLiteral("Save"));
        }
        return outcome.stored();
    }
};
