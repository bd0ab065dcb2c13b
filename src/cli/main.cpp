// wse-cli: lists the game data, creates codes and checks data files from the command line.
#include "cli.h"
#include "programinfo.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brannox-wse"));
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
    Cli cli;
    return cli.run(QCoreApplication::arguments());
}
