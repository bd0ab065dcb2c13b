// wse-cli: lists the game data, creates codes and checks data files from the command line.
#include "app/programinfo.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "ini/wseerror.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// What escaped every handler: one line on stderr, and the command failed.
int escaped(const QString &cause)
{
    TerminalText::write(stderr, u"wse-cli: %1\n"_s.arg(cause));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"brannox-wse"_s);
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
    try {
        Cli cli;
        return cli.run(QCoreApplication::arguments());
    } catch (const WseError &e) {
        return escaped(e.describe());
    } catch (const std::exception &e) {
        return escaped(QString::fromLocal8Bit(e.what()));
    }
}
