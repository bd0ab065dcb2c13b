#include "codebench.h"

#include "app/editor.h"
#include "app/gamedatacheck.h"
#include "benchinputs.h"
#include "ini/clsini.h"
#include "recordingnotifier.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

void createCode(benchmark::State &state)
{
    const QString folder = QDir(BenchInputs::instance().folder()).filePath(u"code"_s);
    QDir().mkpath(folder);
    QFile::remove(folder + u"/dataWSE.ini"_s);
    QFile::copy(BenchInputs::instance().gameData(), folder + u"/dataWSE.ini"_s);

    RecordingNotifier notifier;
    notifier.kept = 1; // the last message is enough; the loop must not grow
    Editor editor(notifier);
    editor.Load(folder);
    editor.setSetIndex(0);
    // Set 0's standard weapons are 8, 1, 2, 0, 0, 0, 0, 0: every slot differs from them.
    const qint16 weapons[8] = {1, 2, 3, 4, 5, 6, 7, 9};
    for (int slot = 0; slot < 8; ++slot)
        editor.setWeaponIndex(slot, weapons[slot]);
    for (auto _ : state) {
        editor.CreateCodeClick();
        benchmark::DoNotOptimize(editor.code().size());
    }
    // A changed slot writes at least two lines; the header and the name add some more.
    if (editor.code().count(u"\r\n"_s) < 8 * 2 + 4)
        state.SkipWithError("the code does not change all eight slots");
}

// Start-up's read of the example game data, alone and with the report of its lines and the
// check made from it: the difference is what the warning at start costs.
void readData(benchmark::State &state)
{
    const bool checked = state.range(0) == 1;
    const QString path = BenchInputs::instance().gameData();
    for (auto _ : state) {
        clsINI data;
        if (!checked) {
            benchmark::DoNotOptimize(data.ReadFile(path));
            continue;
        }
        IniLineReport lines;
        data.ReadFile(path, &lines);
        const Diagnostics report = GameDataCheck::check(data, lines);
        // The example data gets notes on how it was read; only a problem spoils the row.
        const bool problems = std::any_of(report.cbegin(), report.cend(),
                                          [](const Diagnostic &entry) { return entry.kind == Diagnostic::Problem; });
        if (problems) {
            state.SkipWithError("the example game data has problems");
            break;
        }
    }
}

} // namespace

void registerCodeBenchmarks()
{
    benchmark::RegisterBenchmark("code/eight_slots", createCode)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark("startup_data/read", readData)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->DisplayAggregatesOnly(true);
}
