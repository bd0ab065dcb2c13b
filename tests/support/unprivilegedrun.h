// Runs a program as a user whom permission bits bind. Root ignores them, so from root the
// program runs as "nobody" through setpriv; any other user already is such a user.
#pragma once

#include "programrun.h"

class UnprivilegedRun
{
public:
    // Whether run() can keep its word here: any user but root, or root with setpriv.
    static bool possible();
    // Whether run() runs as a user other than this one (root with setpriv): what a case
    // needs that takes a permission away from the file's owner only.
    static bool asAnotherUser();

    // Never runs as root: when root has no setpriv it fails with exited false.
    static ProgramRun run(const QString &program, const QStringList &arguments,
                          const ProgramRun::Options &options = {});

    // Runs one function (and data row) of this Qt Test program again as another user and
    // tells whether it passed; warns with what the child printed when not. `testCase` is
    // the test class's name as Qt Test prints it. Only asAnotherUser() can do this: as this
    // user the function would take the same turn again.
    static bool rerunPasses(const QString &testCase, const QString &function, const QString &row = QString());

private:
    static QString setpriv();
};
