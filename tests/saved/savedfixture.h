// A working folder for the saved-set tests: a small game-data file, an optional
// savedWS.ini, and an editor loaded from them whose messages are recorded.
#pragma once

#include "editor.h"
#include "notifier.h"
#include "savedsetstore.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <array>
#include <optional>

// Records every message; questions get the answer set beforehand.
class ScriptedNotifier : public Notifier
{
public:
    struct Message
    {
        QString text;
        Style style;
        QString title;
    };

    bool showMessage(const QString &text, Style style, const QString &title) override
    {
        messages.append({text, style, title});
        return style == Question ? answer : true;
    }

    QList<Message> messages;
    bool answer = true;
};

// Two sets and four weapons, made-up values.
inline QByteArray gameData()
{
    return "[WeaponSets]\r\n"
           "0=Example Set A,12340,23450,8,1,2,0,0,0,0,0,0\r\n"
           "1=Example Set B,12400,23470,6,2,2,3,0,0,0,0,0\r\n"
           "[Weapons]\r\n"
           "0=Nothing,00,00,00,00,0\r\n"
           "1=Example Weapon 1,01,00,10,00,1\r\n"
           "2=Example Weapon 2,02,00,20,00,1\r\n"
           "3=Example Weapon 3,03,01,30,00,2\r\n";
}

class SavedFixture
{
public:
    // Without saved bytes the folder holds no savedWS.ini.
    explicit SavedFixture(const std::optional<QByteArray> &saved = std::nullopt) : editor(notifier), store(editor)
    {
        write(QStringLiteral("dataWSE.ini"), gameData());
        if (saved)
            write(QStringLiteral("savedWS.ini"), *saved);
        editor.Load(dir.path());
        notifier.messages.clear();
    }

    QString savedPath() const { return dir.filePath(QStringLiteral("savedWS.ini")); }

    QByteArray savedBytes() const
    {
        QFile file(savedPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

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

    ScriptedNotifier::Message lastMessage() const
    {
        return notifier.messages.isEmpty() ? ScriptedNotifier::Message{} : notifier.messages.last();
    }

    QTemporaryDir dir;
    ScriptedNotifier notifier;
    Editor editor;
    SavedSetStore store;
};
