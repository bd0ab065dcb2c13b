// Both windows over a small working folder, shown on the offscreen platform, with every
// message box answered by a recorder.
#pragma once

#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "app/workingfolder.h"
#include "recordingnotifier.h"
#include "saved/savedsetstore.h"
#include "testfiles.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Twelve sets, so that the open set list scrolls: set 1 takes four characters, set 2 any number.
inline QByteArray windowGameData()
{
    QByteArray data = "[WeaponSets]\r\n"
                      "0=Example Set A,12340,23450,8,1,2,0,0,0,0,0,0\r\n"
                      "1=Short Set,12400,23470,4,2,2,3,0,0,0,0,0\r\n"
                      "2=Open Set,124C0,23490,0,3,0,0,0,0,0,0,0\r\n";
    for (int k = 3; k < 12; ++k)
        data += QByteArray::number(k) + "=Filler Set " + QByteArray::number(k) + ",12580,234B0,8,0,0,0,0,0,0,0,0\r\n";
    return data + exampleWeapons();
}

inline QByteArray threeSavedSets()
{
    return "[Saved]\r\n"
           "0=Alpha,1,1,2,3,0,0,0,0,0\r\n"
           "1=Beta,0,2,2,2,2,0,0,0,0\r\n"
           "2=Gamma,0,3,0,0,0,0,0,0,1\r\n";
}

class WindowFixture
{
public:
    // AsTheProgram starts as wse does: the window reads the saved sets after its first paint.
    enum class Start { SavedSetsRead, AsTheProgram };

    explicit WindowFixture(const QByteArray &saved = threeSavedSets(), const QByteArray &data = windowGameData(),
                           Start start = Start::SavedSetsRead)
        : editor(notifier), store(WorkingFolder::savedFile(dir.path())), session(editor, store), savedSets(session),
          window(editor, session, savedSets)
    {
        write(QStringLiteral("dataWSE.ini"), data);
        write(QStringLiteral("savedWS.ini"), saved);
        editor.Load(dir.path());
        if (start == Start::SavedSetsRead)
            session.Load();
        window.show();
        if (start == Start::AsTheProgram)
            return; // the test acts before any event is handled
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }

    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return window.findChild<Widget *>(name);
    }

    // The saved-sets window, when it exists; it has no parent, so look among the top levels.
    static QWidget *savedWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"savedws")
                return w;
        }
        return nullptr;
    }

    QByteArray savedBytes() const { return fileBytes(dir.filePath(QStringLiteral("savedWS.ini"))); }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    Editor editor;
    SavedSetStore store;
    SavedSetSession session;
    SavedSetsList savedSets;
    MainWindow window;
    bool active = false;

private:
    void write(const QString &name, const QByteArray &bytes) const { writeFile(dir.filePath(name), bytes); }
};
