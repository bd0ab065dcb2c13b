/*
 * Starts a program through the launcher wse_bench_child and reads the launcher's one result line
 * from a pipe. The launcher is looked up in the folder of the running executable, so the two must
 * be built side by side. A call blocks until the launcher has ended, and every failure on the way
 * leaves the exit code at -1.
 */
#include "childprocess.h"

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// The child runs under wse_bench_child, which measures it from a process of its own size.
ChildResult ChildProcess::run(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv)
{
    const std::string meter = sibling("wse_bench_child");
    // posix_spawn wants pointers to non-const characters but does not write through them. They
    // borrow from the strings of the caller and of this function, which must live until the spawn
    // returns.
    std::vector<char *> args{const_cast<char *>(meter.c_str())};
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        env.push_back(*e);
    for (const std::string &e : extraEnv)
        env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);

    ChildResult result;
    int out[2];
    if (::pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The children's warnings (an offscreen platform has many) would bury the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    // The parent then closes its own write end. While that stayed open, the read below would never
    // see the end of the pipe if the launcher printed nothing.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned == 0) {
        FILE *in = ::fdopen(out[0], "r");
        // A line such as "0.125000 20480 0" fills all three fields. A launcher that could not
        // start the program prints no line, and the count falls short of 3.
        if (!in || std::fscanf(in, "%lf %ld %d", &result.seconds, &result.peakKiB, &result.exitCode) != 3)
            result.exitCode = -1;
        if (in)
            std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
    } else {
        ::close(out[0]);
    }
    return result;
}

std::string ChildProcess::self()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

std::string ChildProcess::sibling(const std::string &name)
{
    const std::string me = self();
    // "/a/b/bench" is cut to "/a/b/". With an empty path rfind gives npos, npos + 1 wraps to 0,
    // and the bare name remains.
    return me.substr(0, me.rfind('/') + 1) + name;
}
