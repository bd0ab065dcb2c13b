// The benchmark executable: every row of the performance table in one run, so that the
// ratios compare figures taken on the same machine at the same time.
#include "codebench.h"
#include "readbench.h"
#include "sharedsavebench.h"
#include "startupbench.h"
#include "storebench.h"
#include "writebench.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstring>

int main(int argc, char **argv)
{
    // Child mode of the peak-memory rows: --peak-read ours|inih|none FILE
    if (argc == 4 && std::strcmp(argv[1], "--peak-read") == 0)
        return readForPeak(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    registerReadBenchmarks();
    registerWriteBenchmarks();
    registerStoreBenchmarks();
    registerSharedSaveBenchmarks();
    registerCodeBenchmarks();
    registerStartupBenchmarks();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
