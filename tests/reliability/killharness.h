// Kills a saving loop with SIGKILL at random moments and, after every kill, checks the
// file it was saving: it must be exactly one generation's complete file, and no older
// than the last save the loop had reported as done.
#pragma once

#include <QString>

class KillHarness
{
public:
    enum class Writer { Atomic, InPlace };

    struct Report
    {
        int kills = 0;
        int torn = 0;        // files that were not one generation's exact bytes
        int lost = 0;        // files older than a save reported as done
        int childErrors = 0; // loops that stopped on their own (a failed save, a bad read)
        qint64 generations = 0;
        int leftovers = 0; // other files left in the folder (temporary files of killed saves)
        QString firstProblem;
    };

    KillHarness(const QString &folder, Writer writer, quint32 seed);

    // Runs the loop and kills it `kills` times; stops early once `stopAfterTorn` torn files were seen.
    Report run(int kills, int stopAfterTorn);

private:
    int spawn(int pipeWrite) const;
    [[noreturn]] void childLoop(int pipeWrite) const;
    qint64 collect(int pipeRead, Report &report) const;
    void check(qint64 reported, Report &report);
    qint64 calibrate();

    QString m_folder;
    QString m_path;
    Writer m_writer;
    quint32 m_seed;
    qint64 m_lastGood = 0;
};
