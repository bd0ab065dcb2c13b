/*
 * Chooses by the effective user id whether a program starts directly or through setpriv. On top of
 * that, a test can start its own executable again for a single function and take the verdict from
 * the child's printed lines.
 */
#include "unprivilegedrun.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

QString UnprivilegedRun::setpriv()
{
    return QStandardPaths::findExecutable(u"setpriv"_s);
}

bool UnprivilegedRun::possible()
{
    return ::geteuid() != 0 || !setpriv().isEmpty();
}

bool UnprivilegedRun::asAnotherUser()
{
    return ::geteuid() == 0 && !setpriv().isEmpty();
}

ProgramRun UnprivilegedRun::run(const QString &program, const QStringList &arguments,
                                const ProgramRun::Options &options)
{
    if (::geteuid() != 0)
        return runProgram(program, arguments, options);
    const QString wrapper = setpriv();
    // A default ProgramRun has exited false, so the caller sees a failure.
    if (wrapper.isEmpty())
        return {};
    const QStringList asNobody{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, program};
    return runProgram(wrapper, asNobody + arguments, options);
}

bool UnprivilegedRun::rerunPasses(const QString &testCase, const QString &function, const QString &row)
{
    if (!asAnotherUser())
        return false;
    const QString selected = row.isEmpty() ? function : function + u':' + row;
    const ProgramRun child = run(QCoreApplication::applicationFilePath(), {selected});
    // Exit code 0 alone is not enough: a skipped function also ends with 0 but prints SKIP.
    // Without a row the parentheses stay empty.
    const QString pass = u"PASS   : %1::%2(%3)"_s.arg(testCase, function, row);
    const bool passed = child.exited && child.exitCode == 0 && QString::fromUtf8(child.out).contains(pass);
    if (!passed)
        qWarning("%s", qPrintable(child.describe()));
    return passed;
}
