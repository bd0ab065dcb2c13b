// A working folder for the tests of the saved sets with the editor: a small game-data file,
// an optional savedWS.ini, an editor loaded from them whose messages are recorded, and the
// session between it and the store.
#pragma once

#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/workingfolder.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <array>
#include <optional>

class SessionFixture
{
public:
    // Without saved bytes the folder holds no savedWS.ini.
    explicit SessionFixture(const std::optional<QByteArray> &saved = std::nullopt)
        : editor(notifier), store(WorkingFolder::savedFile(dir.path())), session(editor, store)
    {
        write(QStringLiteral("dataWSE.ini"), exampleGameData());
        if (saved)
            write(QStringLiteral("savedWS.ini"), *saved);
        editor.Load(dir.path());
        session.Load();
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
        return session.saveClick();
    }

    RecordingNotifier::Message lastMessage() const
    {
        return notifier.messages.isEmpty() ? RecordingNotifier::Message{} : notifier.messages.last();
    }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    Editor editor;
    SavedSetStore store;
    SavedSetSession session;
};
