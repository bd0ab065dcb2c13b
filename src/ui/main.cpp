// wse: the editor's two windows over the working folder's dataWSE.ini and savedWS.ini.
#include "editor.h"
#include "mainwindow.h"
#include "messageboxnotifier.h"
#include "savedsetslist.h"
#include "savedsetstore.h"
#include "uistyle.h"
#include "workingfolder.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brannox-wse"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QApplication::setDesktopFileName(QStringLiteral("brannox-wse"));
    // The colours are set through the palette, which Fusion draws the same everywhere.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(UiStyle::icon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brannox Weapon Set Editor"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Work in DIR (holding dataWSE.ini and savedWS.ini)."),
                                 QStringLiteral("DIR"));
    parser.addOption(dir);
    parser.process(app);

    MessageBoxNotifier notifier;
    Editor editor(notifier);
    SavedSetStore store(editor);
    SavedSetsList savedSets(editor, store);
    MainWindow window(editor, store, savedSets);
    editor.Load(WorkingFolder::resolve(parser.value(dir)));
    window.show();
    return QApplication::exec();
}
