/*
 * Times three ways of going through the same file: ReadFile, inih, and a bare pass over the bytes
 * that no parser can be expected to beat. Each row gets a function that yields its path and calls
 * it before the timed loop, so generating the input is not measured. Peak memory is taken in child
 * processes instead: the parent starts this executable again with a mode argument, and the child
 * does a single read and answers with its exit code.
 */
#include "readbench.h"

#include "benchinputs.h"
#include "childprocess.h"
#include "ini/clsini.h"
#include "inihdocument.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using PathOf = std::function<QString()>;

// A file that cannot be examined counts as 0 bytes, which shows as no throughput rather than as an
// error.
qint64 fileSize(const QString &path)
{
    struct stat st = {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_size : 0;
}

// The limit of any reader: the bytes in memory and every line end found once.
qint64 readAndCountLines(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st = {};
    ::fstat(fd, &st);
    // The vector sets its bytes to zero before the read overwrites them, so the limit includes
    // that pass over the memory.
    std::vector<char> bytes(size_t(st.st_size));
    size_t got = 0;
    // One read may return less than was asked for, so the loop goes on until the buffer is full.
    // An error or an early end stops it, and only the bytes received are searched.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    qint64 lines = 0;
    for (size_t i = 0; i < got; ++i)
        lines += bytes[i] == '\n';
    return lines;
}

// Every read starts from a heap that has given its free pages back, as in a program that
// has just started; otherwise a small file would find its pages ready from the last round
// and a large one would not.
void coldHeap(benchmark::State &state)
{
    // Giving the pages back takes time of its own, which must not be charged to the reader.
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void ours(benchmark::State &state, const PathOf &pathOf)
{
    const QString path = pathOf();
    for (auto _ : state) {
        coldHeap(state);
        // The document is created and destroyed inside the round, so freeing its memory is part of
        // the time. The inih row does the same.
        clsINI ini;
        ini.ReadFile(path);
        benchmark::DoNotOptimize(ini.GetSectionCount());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
}

void inih(benchmark::State &state, const PathOf &pathOf)
{
    // Keeps the converted path alive for as long as the loop uses its characters.
    const QByteArray path = pathOf().toLocal8Bit();
    for (auto _ : state) {
        coldHeap(state);
        InihDocument doc;
        // A parse error ends the row, since a file read only in part would give a flattering time.
        if (doc.read(path.constData()) != 0) {
            state.SkipWithError("inih could not parse the file");
            break;
        }
        benchmark::DoNotOptimize(doc.sections().size());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(QString::fromLocal8Bit(path)));
}

void limit(benchmark::State &state, const PathOf &pathOf)
{
    const QByteArray path = pathOf().toLocal8Bit();
    for (auto _ : state) {
        coldHeap(state);
        benchmark::DoNotOptimize(readAndCountLines(path.constData()));
    }
    state.SetBytesProcessed(state.iterations() * fileSize(QString::fromLocal8Bit(path)));
}

// A process's peak never goes down, so two readers in one process would share the higher figure.
// Each reader therefore gets a child of its own, and the "none" child shows what the program takes
// before it reads anything.
void peakMemory(benchmark::State &state, const PathOf &pathOf)
{
    const QString path = pathOf();
    const std::string self = ChildProcess::self();
    const std::string file = path.toStdString();
    ChildResult none, mine, peer;
    for (auto _ : state) {
        none = ChildProcess::run({self, "--peak-read", "none", file});
        mine = ChildProcess::run({self, "--peak-read", "ours", file});
        peer = ChildProcess::run({self, "--peak-read", "inih", file});
    }
    if (none.exitCode != 0 || mine.exitCode != 0 || peer.exitCode != 0)
        state.SkipWithError("a reading child failed");
    // Turns KiB into MiB; the file size is in bytes and is divided twice.
    const double mib = 1024.0;
    state.counters["file_MiB"] = double(fileSize(path)) / (mib * mib);
    state.counters["base_MiB"] = double(none.peakKiB) / mib;
    state.counters["ours_MiB"] = double(mine.peakKiB) / mib;
    state.counters["inih_MiB"] = double(peer.peakKiB) / mib;
}

// The machine is shared: many short repetitions, compared by their medians, let a burst of
// other work spoil a few of them rather than the figure.
void registerFile(const char *name, const PathOf &pathOf, int repetitions)
{
    // The three rows of a file share unit, minimum time and repetitions, so that their medians can
    // be set side by side.
    const std::string base = std::string("read/") + name;
    benchmark::RegisterBenchmark((base + "/ours").c_str(), ours, pathOf)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(repetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark((base + "/inih").c_str(), inih, pathOf)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(repetitions)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark((base + "/limit").c_str(), limit, pathOf)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(repetitions)
        ->DisplayAggregatesOnly(true);
}

} // namespace

void registerReadBenchmarks()
{
    // The inputs are made when the first row runs, not at registration.
    auto in = []() -> const BenchInputs & { return BenchInputs::instance(); };
    // These functions run after this one has returned, so they hold `in` by value; a reference to
    // the local would dangle.
    registerFile(
        "saved32767", [in] { return in().savedSets(); }, 21);
    registerFile(
        "large50MB", [in] { return in().large(); }, 9);
    // With 1000 values a section, these two files differ about tenfold in size, which shows
    // whether the time grows in step.
    for (int sections : {10, 100}) {
        const std::string name = "read/sections" + std::to_string(sections) + "/ours";
        benchmark::RegisterBenchmark(name.c_str(), ours, PathOf([in, sections] { return in().sections(sections); }))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.1)
            ->Repetitions(21)
            ->DisplayAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("peak/saved32767", peakMemory, PathOf([in] { return in().savedSets(); }))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peak/large50MB", peakMemory, PathOf([in] { return in().large(); }))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

int readForPeak(const QString &reader, const QString &path)
{
    if (reader == u"ours") {
        clsINI ini;
        ini.ReadFile(path);
        // Success is judged by the sections found, so a file without any section counts as a
        // failure.
        return ini.GetSectionCount() > 0 ? 0 : 1;
    }
    if (reader == u"inih") {
        InihDocument doc;
        return doc.read(path.toLocal8Bit().constData()) == 0 ? 0 : 1;
    }
    // "none" does not touch the file and succeeds; an unknown reader gives 2, apart from the 1 of
    // a failed read.
    return reader == u"none" ? 0 : 2;
}
