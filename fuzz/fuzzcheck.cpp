/*
 * Reports to stderr, then aborts, so no caller ever resumes.
 */
#include "fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

void fuzzFail(const char *file, int line, const QString &what)
{
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what.toUtf8().constData());
    std::abort();
}
