// Writes a small document to the path given and prints what WriteToFile answered, so that
// the writer tests can run a write as an unprivileged user. Exit 0 when written, 3 when not.
#include "ini/clsini.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    clsINI ini;
    ini.AddSection(u"New"_s);
    ini.AddValue(u"New"_s, u"x"_s, {1});
    const IoResult result = ini.WriteToFile(args[1]);
    QTextStream(stdout) << (result.ok ? u"ok"_s : u"failed: "_s + result.reason) << Qt::endl;
    return result.ok ? 0 : 3;
}
