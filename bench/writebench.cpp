#include "writebench.h"

#include "benchinputs.h"
#include "ini/clsini.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The floor of an atomic, synced replace of a file.
bool syncedSave(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fdatasync(file.handle()) != 0 || !file.commit())
        return false;
    const int fd = ::open(QFileInfo(path).absolutePath().toLocal8Bit().constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

QString target(const char *name)
{
    return QDir(BenchInputs::instance().folder()).filePath(QString::fromLatin1(name));
}

void ours(benchmark::State &state)
{
    clsINI ini;
    ini.ReadFile(BenchInputs::instance().savedSets());
    const QString path = target("written-ours.ini");
    for (auto _ : state) {
        if (!ini.WriteToFile(path).ok) {
            state.SkipWithError("WriteToFile failed");
            break;
        }
    }
}

void qsavefile(benchmark::State &state)
{
    clsINI ini;
    ini.ReadFile(BenchInputs::instance().savedSets());
    const QByteArray bytes = ini.toBytes();
    const QString path = target("written-qsavefile.ini");
    for (auto _ : state) {
        if (!syncedSave(path, bytes)) {
            state.SkipWithError("QSaveFile write failed");
            break;
        }
    }
}

void encodeOnly(benchmark::State &state)
{
    clsINI ini;
    ini.ReadFile(BenchInputs::instance().savedSets());
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.toBytes());
}

} // namespace

void registerWriteBenchmarks()
{
    // Syncs dominate and vary from run to run: many short repetitions, compared by median.
    // The goal holds in each of the five runs, so each run takes ten of them: the time the
    // file system takes to make the new file (ext4 looks past the inodes freed in the last
    // seconds) and to sync it swings by half from one moment to the next, for both rows alike.
    using Row = void (*)(benchmark::State &);
    const std::pair<const char *, Row> rows[] = {{"write/saved32767/ours", ours},
                                                 {"write/saved32767/qsavefile", qsavefile}};
    for (const auto &[name, fn] : rows) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.1)
            ->Repetitions(50)
            ->DisplayAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("write/saved32767/encode", encodeOnly)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.1)
        ->Repetitions(21)
        ->DisplayAggregatesOnly(true);
}
