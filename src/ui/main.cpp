// wse: the editor's two windows over the working folder's dataWSE.ini and savedWS.ini.
#include "app/editor.h"
#include "app/programinfo.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "app/workingfolder.h"
#include "saved/savedsetstore.h"
#include "ui/displaycheck.h"
#include "ui/mainwindow.h"
#include "ui/messageboxnotifier.h"
#include "ui/uistyle.h"
#include "ui/waylanddecorations.h"
#include "ui/waylandfixedsizes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QCommandLineOption dirOption(u"dir"_s, u"Work in DIR (holding dataWSE.ini and savedWS.ini)."_s, u"DIR"_s);

void describe(QCoreApplication &app, QCommandLineParser &parser)
{
    QCoreApplication::setApplicationName(u"brannox-wse"_s);
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
    parser.setApplicationDescription(ProgramInfo::title());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(dirOption);
    parser.process(app); // answers --help, --version and wrong usage, and exits
}

bool hasArgument(int argc, char *argv[], std::initializer_list<const char *> options)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : options) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

// --help and --version print and end, so they need no display.
bool onlyPrints(int argc, char *argv[])
{
    return hasArgument(argc, argv, {"-h", "--help", "-?", "--help-all", "-v", "--version"});
}

} // namespace

int main(int argc, char *argv[])
{
    if (onlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        describe(app, parser);
        return 0;
    }

    if (const std::string problem = DisplayCheck::problem(argc, argv); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    WaylandDecorations::chooseBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    describe(app, parser);
    QApplication::setDesktopFileName(u"brannox-wse"_s);
    // The colours are set through the palette, which Fusion draws the same everywhere.
    QApplication::setStyle(u"Fusion"_s);
    QApplication::setWindowIcon(UiStyle::icon());
    WaylandFixedSizes::installOnWayland();
    WaylandDecorations::installTitleBars();

    const QString folder = WorkingFolder::resolve(parser.value(dirOption));
    MessageBoxNotifier notifier;
    Editor editor(notifier);
    SavedSetStore store(WorkingFolder::savedFile(folder));
    SavedSetSession session(editor, store);
    SavedSetsList savedSets(session);
    MainWindow window(editor, session, savedSets);
    editor.Load(folder);
    window.show(); // the saved sets are read right after its first paint

    return QApplication::exec();
}
