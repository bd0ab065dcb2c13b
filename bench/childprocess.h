// Runs a program as a child process and reports its wall time and peak memory,
// the figures a user sees for start-up.
#pragma once

#include <string>
#include <vector>

struct ChildResult
{
    double seconds = 0; // from the spawn to the end of the child
    long peakKiB = 0;   // ru_maxrss of the child
    int exitCode = -1;  // -1 when the child did not run or did not exit normally
};

class ChildProcess
{
public:
    // `extraEnv` entries ("NAME=value") are added to the current environment.
    static ChildResult run(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv = {});
    // The path of the running executable, for children that are this program in another mode.
    static std::string self();
    // A program built beside this one.
    static std::string sibling(const std::string &name);
};
