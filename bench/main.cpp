// The benchmark executable: every row of the performance table in one run, so that the
// ratios compare figures taken on the same machine at the same time.
#include "codebench.h"
#include "decodebench.h"
#include "importbench.h"
#include "readbench.h"
#include "sharedsavebench.h"
#include "storebench.h"
#include "writebench.h"

#ifdef WSE_WINDOW_BENCH
#include "startupbench.h"
#include "windowbench.h"
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

#ifdef WSE_WINDOW_BENCH
namespace {

QtMessageHandler qtMessageHandler = nullptr;

// Qt raises every tool window it shows, and the offscreen platform answers each raise with
// a warning: the window rows would print it a hundred times. Every other message passes.
void dropOffscreenRaiseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1StringView("This plugin does not support raise()"))
        return;
    if (qtMessageHandler)
        qtMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace
#endif

int main(int argc, char **argv)
{
    // Child mode of the peak-memory rows: --peak-read ours|inih|none FILE
    if (argc == 4 && std::strcmp(argv[1], "--peak-read") == 0)
        return readForPeak(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // And of the decode row: --peak-decode reader|none FILE
    if (argc == 4 && std::strcmp(argv[1], "--peak-decode") == 0)
        return decodeForPeak(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

#ifdef WSE_WINDOW_BENCH
    // The window rows draw offscreen, wherever the benchmark runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessageHandler = qInstallMessageHandler(dropOffscreenRaiseWarning);
    QApplication app(argc, argv);
    registerWindowBenchmarks();
    registerStartupBenchmarks();
#else
    QCoreApplication app(argc, argv);
#endif
    registerReadBenchmarks();
    registerWriteBenchmarks();
    registerStoreBenchmarks();
    registerSharedSaveBenchmarks();
    registerCodeBenchmarks();
    registerDecodeBenchmarks();
    registerImportBenchmarks();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
