/*
 * Times wse-cli as it imports a file of generated codes into a store without saved sets. The codes
 * file is written once for each count and shared by the repetitions, while the working folder is
 * rebuilt for each run because the import changes it. The reported time is the one the child
 * launcher measured, so this preparation stays out of it.
 */
#include "importbench.h"
#include "app/gamedata.h"

#include "benchinputs.h"
#include "childprocess.h"
#include "codefile.h"
#include "ini/clsini.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// `count` codes of distinct names over every set and many weapons of the example data,
// written once per run.
QString codesFile(int count)
{
    static std::map<int, QString> made;
    auto it = made.find(count);
    if (it != made.end())
        return it->second;
    clsINI data;
    data.ReadFile(BenchInputs::instance().gameData());
    // Both counts are divisors below, so the game data must hold at least one weapon set and one
    // weapon.
    const qint16 sets = data.GetValueCount(u"WeaponSets"_s);
    const qint16 weapons = data.GetValueCount(u"Weapons"_s);
    QList<CodeReader::Code> codes;
    for (int i = 0; i < count; ++i) {
        CodeReader::Code code;
        code.set = qint16(i % sets);
        // Slot 0 changes with every code, slot 7 with every eighth. Code 100 gets 100, 50, 33, 25,
        // 20, 16, 14 and 12, each taken modulo the number of weapons.
        for (int slot = 0; slot < 8; ++slot)
            code.weapons[size_t(slot)] = qint16((i / (slot + 1)) % weapons);
        // Four digits in base 36 stay distinct for 1,679,616 codes; code 15999 is named 0ccf.
        code.name = u"%1"_s.arg(i, 4, 36, QChar(u'0')); // short enough for every set's name limit
        codes.append(code);
    }
    const QString path = QDir(BenchInputs::instance().folder()).filePath(u"codes%1.txt"_s.arg(count));
    QFile file(path);
    // A failure is not remembered, so the next repetition tries to write the file again.
    if (!file.open(QIODevice::WriteOnly) || file.write(plainCodes(GameData::rowsOf(data), codes).toUtf8()) < 0)
        return QString();
    return made.emplace(count, path).first->second;
}

void import(benchmark::State &state)
{
    const QString codes = codesFile(int(state.range(0)));
    if (codes.isEmpty()) {
        state.SkipWithError("cannot write the codes");
        return;
    }
    for (auto _ : state) {
        const QString folder = BenchInputs::instance().workingFolder(u"import"_s, 0);
        const ChildResult run = ChildProcess::run({WSE_CLI, "--dir", folder.toStdString(), "saved", "import",
                                                   codes.toStdString()});
        // Covers a failed import as well as a child that never started, which reports -1.
        if (run.exitCode != 0) {
            state.SkipWithError("the import failed");
            break;
        }
        // Covers the whole life of the process, its start-up and exit included.
        state.SetIterationTime(run.seconds);
    }
}

} // namespace

void registerImportBenchmarks()
{
    // UseManualTime makes the library take the time set in the loop instead of its own clock. From
    // 4000 to 16000 codes a linear import takes about 4 times as long, a quadratic one 16 times.
    benchmark::RegisterBenchmark("import/codes", import)
        ->Arg(4000)
        ->Arg(16000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(10)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}
