// Stops the harness with a message when an expectation fails, so that libFuzzer keeps
// the input and the corpus replay fails.
#pragma once

#include <QString>

[[noreturn]] void fuzzFail(const char *file, int line, const QString &what);

#define FUZZ_CHECK(condition, what)                                                                                  \
    do {                                                                                                             \
        if (!(condition))                                                                                            \
            fuzzFail(__FILE__, __LINE__, (what));                                                                    \
    } while (false)
