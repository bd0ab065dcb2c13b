/*
 * Measures how long a number of wse-cli processes take to save into one shared folder at the same
 * time. Every round starts from a rebuilt folder, and its wall time is handed to the library as
 * manual time, so the rebuilding is not counted.
 */
#include "sharedsavebench.h"

#include "benchinputs.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int storedBefore = 16;

// Starts `saves` wse-cli saves of distinct names at once and waits for all; the wall time
// from the first start to the last end, or a negative time when any failed.
double saveAtOnce(const QString &folder, int saves, int round)
{
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer clock;
    clock.start();
    // All are started before the first wait; waiting inside this loop would run them one after
    // another.
    for (int i = 0; i < saves; ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WSE_CLI), {u"--dir"_s, folder, u"saved"_s, u"save"_s,
                                                 u"R%1_%2"_s.arg(round).arg(i), u"0"_s, u"1,2,0,0,0,0,0,0"_s});
        processes.push_back(std::move(process));
    }
    bool ok = true;
    // `ok` comes last so that every process is waited for even after one has failed.
    for (const auto &process : processes)
        ok = process->waitForFinished(120000) && process->exitStatus() == QProcess::NormalExit
             && process->exitCode() == 0 && ok;
    return ok ? double(clock.nsecsElapsed()) / 1e9 : -1;
}

void saves(benchmark::State &state)
{
    const int count = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        const QString folder = BenchInputs::instance().workingFolder(u"shared"_s, storedBefore);
        // The round goes into the names: save 7 of round 2 stores R2_7.
        const double seconds = saveAtOnce(folder, count, round++);
        if (seconds < 0) {
            state.SkipWithError("a save failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

void registerSharedSaveBenchmarks()
{
    // One save gives the cost without competition, against which the 50 are compared.
    benchmark::RegisterBenchmark("shared/saves", saves)
        ->Arg(1)
        ->Arg(50)
        ->UseManualTime()
        ->Iterations(3)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
