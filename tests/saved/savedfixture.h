// A working folder for the saved-set tests: a small game-data file, an optional
// savedWS.ini, and an editor loaded from them whose messages are recorded.
#pragma once

#include "app/editor.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <array>
#include <optional>

class SavedFixture
{
public:
    // Without saved bytes the folder holds no savedWS.ini.
    explicit SavedFixture(const std::optional<QByteArray> &saved = std::nullopt) : editor(notifier), store(editor)
    {
        write(QStringLiteral("dataWSE.ini"), exampleGameData());
        if (saved)
            write(QStringLiteral("savedWS.ini"), *saved);
        editor.Load(dir.path());
        store.Load();
        notifier.messages.clear();
    }

    QString savedPath() const { return dir.filePath(QStringLiteral("savedWS.ini")); }

    QByteArray savedBytes() const { return fileBytes(savedPath()); }

    void write(const QString &name, const QByteArray &bytes) const { writeFile(dir.filePath(name), bytes); }

    // Puts a choice into the editor as a user would.
    void choose(const QString &name, qint16 set, const std::array<qint16, 8> &weapons)
    {
        editor.setSetIndex(set);
        editor.setNameMaxLength(0);
        editor.setName(name);
        for (int i = 0; i < 8; ++i)
            editor.setWeaponIndex(i, weapons[size_t(i)]);
    }

    bool save(const QString &name, qint16 set = 0, const std::array<qint16, 8> &weapons = {})
    {
        choose(name, set, weapons);
        return store.saveClick();
    }

    RecordingNotifier::Message lastMessage() const
    {
        return notifier.messages.isEmpty() ? RecordingNotifier::Message{} : notifier.messages.last();
    }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    Editor editor;
    SavedSetStore store;
};
