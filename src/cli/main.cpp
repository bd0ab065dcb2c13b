// wse-cli: lists the game data, creates codes and checks data files from the command line.
#include "cli.h"
#include "programinfo.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"brannox-wse"_s);
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
    Cli cli;
    return cli.run(QCoreApplication::arguments());
}
