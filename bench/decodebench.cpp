// Reading codes back: the time against the number of codes, and the peak memory of a 50 MB
// file of codes in every form, read by the reader alone and by wse-cli decode.
#include "decodebench.h"

#include "app/gamedata.h"
#include "benchinputs.h"
#include "childprocess.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "codegen/codereader.h"
#include "ini/clsini.h"

#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString gameDataPath()
{
    return QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini");
}

const GameDataRows &gameData()
{
    // Parsed on the first call and kept for the whole process. The text of codes is built before
    // any timed loop, so this load never falls into a measured round.
    static const GameDataRows data = [] {
        clsINI d;
        d.ReadFile(gameDataPath());
        return GameData::rowsOf(d);
    }();
    return data;
}

// Codes of the example game data, the four forms by turns, one in two in three parts, until
// the text holds `count` codes or `bytes` characters.
QString codes(int count, qsizetype bytes)
{
    const GameDataRows &data = gameData();
    const QList<CheatFormats::Format> formats = CheatFormats::formats();
    // The fixed seed makes every run decode the same text, which keeps the figures comparable.
    QRandomGenerator random(24);
    QString text;
    // Callers use one limit and put the other out of reach. The size is tested before a code is
    // added, so the text can pass `bytes` by part of one code.
    for (int i = 0; i < count && text.size() < bytes; ++i) {
        CodeChoices choices;
        choices.set = qint16(random.bounded(int(data.sets.size())));
        choices.setDisplayName = data.sets[choices.set].displayName;
        choices.name = u"C%1"_s.arg(i);
        // bounded(n) gives 0 to n - 1, so each index names an existing row.
        for (qint16 &w : choices.weapons)
            w = qint16(random.bounded(int(data.weapons.size())));
        choices.threeParts = i % 2 == 1;
        QString code;
        CodeGenerator::create(data, choices, code);
        // Code 5, for example, takes format 1 of the four and is made in three parts.
        text += CheatFormats::render(formats[i % formats.size()], code) + u"\r\n"_s;
    }
    return text;
}

QString fiftyMegabytes()
{
    // Written once per process. An empty path reports that the file could not be written.
    static const QString path = [] {
        const QString file = BenchInputs::instance().folder() + u"/codes50MB.txt"_s;
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(codes(1 << 30, 50'000'000).toUtf8()) < 0)
            return QString();
        return file;
    }();
    return path;
}

void decodeCodes(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString text = codes(count, 1 << 30);
    for (auto _ : state) {
        const CodeReader::Result read = CodeReader::read(gameData(), text);
        // A reader that dropped codes would look faster, so a short or faulty result voids the row
        // instead of being timed.
        if (read.codes.size() != count || !read.problems.isEmpty()) {
            state.SkipWithError("the codes were not all read");
            break;
        }
    }
}

// Runs three children on the same file: one that only loads the game data, one that also reads the
// codes, and wse-cli. Subtracting base_MiB from reader_MiB leaves what the reading itself adds.
// The file is generated here in the parent, so building it does not count in any child's peak.
void decodePeak(benchmark::State &state)
{
    const std::string file = fiftyMegabytes().toStdString();
    const std::string self = ChildProcess::self();
    const std::string folder = BenchInputs::instance().workingFolder(u"decode"_s, 0).toStdString();
    ChildResult none, reader, cli;
    for (auto _ : state) {
        none = ChildProcess::run({self, "--peak-decode", "none", file});
        reader = ChildProcess::run({self, "--peak-decode", "reader", file});
        cli = ChildProcess::run({WSE_CLI, "--dir", folder, "decode", file});
    }
    if (none.exitCode != 0 || reader.exitCode != 0 || cli.exitCode != 0)
        state.SkipWithError("a decoding child failed");
    // The peaks are in KiB and need one division, the file size is in bytes and needs two:
    // 50,000,000 bytes show as about 47.7 MiB.
    const double mib = 1024.0;
    QFile in(QString::fromStdString(file));
    state.counters["file_MiB"] = double(in.size()) / (mib * mib);
    state.counters["base_MiB"] = double(none.peakKiB) / mib;
    state.counters["reader_MiB"] = double(reader.peakKiB) / mib;
    state.counters["cli_MiB"] = double(cli.peakKiB) / mib;
}

} // namespace

void registerDecodeBenchmarks()
{
    benchmark::RegisterBenchmark("decode/codes", decodeCodes)
        ->Arg(4000)
        ->Arg(16000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
    // The result is a peak, not a time, so one round is enough. The time column covers all three
    // children together.
    benchmark::RegisterBenchmark("peak/decode50MB", decodePeak)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int decodeForPeak(const QString &mode, const QString &path)
{
    const GameDataRows &data = gameData();
    // The game data is already loaded at this point, so that the baseline child carries the same
    // cost as the reading one. Exit code 1 means that the work failed, 2 that the mode is unknown.
    if (mode == u"none")
        return data.sets.isEmpty() ? 1 : 0;
    if (mode != u"reader")
        return 2;
    // As wse-cli reads its input.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    // The raw bytes go at the end of this statement, but during the conversion they exist beside
    // the text, which takes two bytes a character. Both count in the peak.
    const QString text = QString::fromUtf8(in.readAll());
    const CodeReader::Result read = CodeReader::read(data, text);
    return read.problems.isEmpty() && !read.codes.isEmpty() ? 0 : 1;
}
