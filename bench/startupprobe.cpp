// wse_startup DIR: the wse program's start-up, as its main() does it, ending on the main
// window's first paint. The start-up rows time this program.
#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "app/workingfolder.h"
#include "firstpaintquit.h"
#include "saved/savedsetstore.h"
#include "ui/mainwindow.h"
#include "ui/messageboxnotifier.h"
#include "ui/uistyle.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"brannox-wse"_s);
    QApplication::setStyle(u"Fusion"_s);
    QApplication::setWindowIcon(UiStyle::icon());
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    const QString folder = WorkingFolder::resolve(dir);
    MessageBoxNotifier notifier;
    Editor editor(notifier);
    SavedSetStore store(WorkingFolder::savedFile(folder));
    SavedSetSession session(editor, store);
    SavedSetsList savedSets(session);
    MainWindow window(editor, session, savedSets);
    new FirstPaintQuit(&window);
    editor.Load(folder);
    window.show(); // the window reads the saved sets after this paint, as in the program

    return QApplication::exec();
}
