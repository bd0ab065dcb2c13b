#include "startupbench.h"

#include "benchinputs.h"
#include "childprocess.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A working folder with the example game data and `sets` saved sets.
std::string startFolder(int sets)
{
    const QString folder = BenchInputs::instance().workingFolder(u"start%1"_s.arg(sets), sets);
    return folder.toStdString();
}

void startup(benchmark::State &state, const std::vector<std::string> &argv)
{
    // The temporary folder is private (0700), as Qt wants a runtime folder to be.
    const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen",
                                       "XDG_RUNTIME_DIR=" + BenchInputs::instance().folder().toStdString()};
    double peakKiB = 0;
    for (auto _ : state) {
        const ChildResult r = ChildProcess::run(argv, env);
        if (r.exitCode != 0) {
            state.SkipWithError("the program did not start and quit cleanly");
            break;
        }
        state.SetIterationTime(r.seconds);
        peakKiB = std::max(peakKiB, double(r.peakKiB));
    }
    state.counters["peak_MiB"] = peakKiB / 1024.0;
}

void minimal(benchmark::State &state)
{
    startup(state, {ChildProcess::sibling("wse_minimal")});
}

void wse(benchmark::State &state)
{
    startup(state, {ChildProcess::sibling("wse_startup"), startFolder(int(state.range(0)))});
}

} // namespace

void registerStartupBenchmarks()
{
    benchmark::RegisterBenchmark("startup/minimal", minimal)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(15)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    // Sixteen saved sets is a store in everyday use; the full store is reported beside it.
    benchmark::RegisterBenchmark("startup/wse", wse)
        ->Arg(16)
        ->Arg(32767)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(15)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
