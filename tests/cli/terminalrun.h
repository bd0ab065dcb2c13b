// wse-cli run on a pseudo-terminal, as a user's shell runs it: what it writes comes back
// as the terminal got it, and what is typed reaches it as keys.
#pragma once

#include <QByteArray>
#include <QList>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class TerminalRun
{
public:
    explicit TerminalRun(QList<QByteArray> args)
    {
        std::vector<char *> argv;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        m_child = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_child == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;
    // A run left early (a failed check) hangs up on wse-cli rather than wait for its end.
    ~TerminalRun()
    {
        if (m_master < 0)
            return;
        ::close(m_master);
        ::waitpid(m_child, nullptr, 0);
    }

    // Appends one block of what the terminal got to seen; 0 or less once nothing more comes.
    ssize_t readSome(QByteArray &seen)
    {
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            seen.append(buffer, n);
        return n;
    }

    ssize_t type(const QByteArray &keys) { return ::write(m_master, keys.constData(), size_t(keys.size())); }

    // Reads to the end, waits for wse-cli and appends what the terminal got to seen.
    void finish(QByteArray &seen)
    {
        if (m_master < 0)
            return;
        while (readSome(seen) > 0) {
        }
        ::waitpid(m_child, nullptr, 0);
        ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    pid_t m_child = -1;
};
