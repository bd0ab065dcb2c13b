#include "storebench.h"

#include "app/editor.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "app/workingfolder.h"
#include "benchinputs.h"
#include "recordingnotifier.h"
#include "saved/savedfilelock.h"
#include "saved/savedsetstore.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An editor started in a folder whose savedWS.ini holds `sets` saved sets. The saved-sets
// list is closed: an open one follows every change of the file, which the fill row times.
class StoreFixture
{
public:
    explicit StoreFixture(int sets)
        : folder(BenchInputs::instance().workingFolder(u"store%1"_s.arg(sets), sets)), editor(notifier),
          store(WorkingFolder::savedFile(folder)), session(editor, store), list(session)
    {
        notifier.kept = 1; // every timed save shows one: the last is enough
        notifier.choice = Notifier::Answer::Discard;
        editor.Load(folder);
        session.Load();
    }

    // The file was made a moment ago, so the version read is in doubt for a second and the
    // first change would read the file again; a user's file was written long before. An
    // untimed save of a new set and its delete leave the file as it was, and the store with
    // the version it wrote itself, as after any change of ours.
    bool settle()
    {
        const qint16 sets = store.count();
        editor.setName(u"Settled"_s);
        return session.saveClick() && session.removeShown(sets) && holds(sets);
    }

    bool holds(int sets) const { return store.count() == sets; }
    // The parameters of a saved set, for putting one back after a timed change.
    IniParameterList parametersOf(qint16 position) const
    {
        IniParameterList out{store.name(position)};
        for (qint16 p = SavedSetStore::SetParameter; p <= SavedSetStore::FirstWeaponParameter + 7; ++p)
            out.append(store.SavedINI().INIGet(SavedSetStore::section(), QString::number(position), p));
        return out;
    }

    QString folder;
    RecordingNotifier notifier;
    Editor editor;
    SavedSetStore store;
    SavedSetSession session;
    SavedSetsList list;
};

int setsOf(const benchmark::State &state)
{
    return int(state.range(0));
}

void saveNew(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    if (!f.settle())
        state.SkipWithError("the untimed first change failed");
    f.editor.setName(u"Fresh"_s);
    for (auto _ : state) {
        if (!f.session.saveClick()) {
            state.SkipWithError("Save failed");
            break;
        }
        state.PauseTiming();
        f.session.removeShown(qint16(setsOf(state)));
        state.ResumeTiming();
    }
}

void saveExisting(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    if (!f.settle())
        state.SkipWithError("the untimed first change failed");
    // The last set: WSExists walks every position before it finds the name.
    f.editor.setNameMaxLength(0);
    f.editor.setName(f.store.name(qint16(setsOf(state) - 1)));
    for (auto _ : state) {
        if (!f.session.saveClick()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    if (!f.holds(setsOf(state)))
        state.SkipWithError("Save of an existing name added a set");
}

// The same save as a store without the lock and the check of the file's version would
// make it: the lookup, the new parameters and the write.
void saveUnlocked(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    const qint16 last = qint16(setsOf(state) - 1);
    const QString name = f.store.name(last);
    const IniParameterList parameters = f.parametersOf(last);
    clsINI document = f.store.SavedINI();
    for (auto _ : state) {
        const qint32 k = f.store.WSExists(name);
        document.INISet(SavedSetStore::section(), QString::number(k), parameters);
        if (!document.WriteToFile(f.store.filePath()).ok) {
            state.SkipWithError("WriteToFile failed");
            break;
        }
    }
}

// The lock alone: the lock file beside savedWS.ini is opened and locked, and closed again.
void lockOnly(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    for (auto _ : state) {
        SavedFileLock lock(f.store.filePath());
        if (lock.acquire(std::chrono::milliseconds(1000)) != SavedFileLock::Outcome::Locked) {
            state.SkipWithError("no lock");
            break;
        }
    }
}

// The store's delete of the first set: every later set moves down one position and the
// file is written. (The saved-sets window then fills its list again: the fill row.)
void deleteFirst(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    const qint16 last = qint16(setsOf(state) - 1);
    if (!f.settle())
        state.SkipWithError("the untimed first change failed");
    for (auto _ : state) {
        state.PauseTiming();
        const QString first = f.store.name(0);
        state.ResumeTiming();
        const bool deleted = f.session.removeShown(0);
        state.PauseTiming();
        f.editor.setNameMaxLength(0);
        f.editor.setName(first); // back as the last set
        f.session.saveClick();
        state.ResumeTiming();
        if (!deleted || !f.holds(last + 1)) {
            state.SkipWithError("Delete did not delete");
            break;
        }
    }
}

void existsMissing(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    const QString missing = u"No such set"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.WSExists(missing));
}

void fillList(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    f.list.open(); // as the main window's "Load" does
    for (auto _ : state) {
        f.list.FillList();
        benchmark::DoNotOptimize(f.list.items().size());
    }
    if (f.list.items().size() != setsOf(state))
        state.SkipWithError("the list does not show every set");
}

void writeOnly(benchmark::State &state)
{
    StoreFixture f(setsOf(state));
    const clsINI document = f.store.SavedINI();
    for (auto _ : state) {
        if (!document.WriteToFile(f.store.filePath()).ok) {
            state.SkipWithError("WriteToFile failed");
            break;
        }
    }
}

} // namespace

void registerStoreBenchmarks()
{
    using Row = void (*)(benchmark::State &);
    const std::pair<const char *, Row> rows[] = {
        {"store/save_new", saveNew},           {"store/save_existing", saveExisting},
        {"store/save_unlocked", saveUnlocked}, {"store/lock", lockOnly},
        {"store/delete_first", deleteFirst},   {"store/exists_missing", existsMissing},
        {"store/fill_list", fillList},         {"store/write", writeOnly},
    };
    for (const auto &[name, fn] : rows) {
        // The save with the lock and the one without are held to 5 % of each other, finer than
        // the disk's noise over 21 repetitions: they take more.
        const bool lockPair = fn == saveExisting || fn == saveUnlocked;
        benchmark::RegisterBenchmark(name, fn)
            ->Arg(1024)
            ->Arg(8192)
            ->Arg(32766)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.1)
            ->Repetitions(lockPair ? 51 : 21)
            ->DisplayAggregatesOnly(true);
    }
}
