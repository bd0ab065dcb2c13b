// Many wse-cli processes changing one savedWS.ini at once, writers killed mid-change, links
// and a delete asked about on a terminal: no set is lost or doubled, and the file stays as
// wse-cli writes it.
#include "folder.h"
#include "lockholder.h"
#include "setof.h"
#include "store.h"
#include "terminalrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <vector>


using namespace Qt::StringLiterals;

class tst_SharedStore : public QObject
{
    Q_OBJECT
private slots:
    void parallelSavesKeepEverySet_data();
    void parallelSavesKeepEverySet();
    void parallelSavesAndDeletesOnAPool();
    void killedWritersLeaveAUsableStore_data();
    void killedWritersLeaveAUsableStore();
    void linkedFoldersShareTheFileTheyName();
    void danglingLinkIsTold();
    void terminalDeleteTakesTheSetAskedAbout_data();
    void terminalDeleteTakesTheSetAskedAbout();
};

void tst_SharedStore::parallelSavesKeepEverySet_data()
{
    QTest::addColumn<int>("already");
    QTest::addColumn<QString>("prefix");
    QTest::addRow("no file yet, round 1") << 0 << u"S1_"_s;
    QTest::addRow("no file yet, round 2") << 0 << u"S2_"_s;
    QTest::addRow("ten sets already") << 10 << u"S3_"_s;
}

// Forty saves of distinct names at once: each one is there once, none is lost to another's write.
void tst_SharedStore::parallelSavesKeepEverySet()
{
    QFETCH(int, already);
    QFETCH(QString, prefix);
    Folder f;
    const QList<SetOf> before = setsOf(u"P"_s, already);
    if (already > 0)
        writeFile(f.savedPath(), storeOf(before));
    const QList<SetOf> sets = setsOf(prefix, 40);

    std::vector<std::unique_ptr<QProcess>> processes;
    for (const SetOf &s : sets)
        processes.push_back(f.start(s.saveArguments()));
    for (qsizetype i = 0; i < sets.size(); ++i) {
        const Ended ended = finish(*processes[size_t(i)]);
        QVERIFY2(ended.exitCode == 0, qPrintable(u"%1 exited %2: %3"_s.arg(sets.at(i).name)
                                                     .arg(ended.exitCode)
                                                     .arg(QString::fromUtf8(ended.err))));
        QCOMPARE(ended.out, '"' + sets.at(i).name.toLatin1() + "\" saved!\n");
        QCOMPARE(ended.err, QByteArray());
    }

    const QByteArray bytes = f.saved();
    const Store store = readStore(bytes, knownSets({before, sets}));
    QVERIFY2(store.problem.isEmpty(), qPrintable(store.problem + u"\n"_s + QString::fromLatin1(bytes)));
    QCOMPARE(store.names.mid(0, already), namesOf(before));
    QCOMPARE(sorted(store.names.mid(already)), sorted(namesOf(sets)));
    // No temporary file stays behind; the lock file stays, free.
    QCOMPARE(sorted(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden)),
             QStringList({u"dataWSE.ini"_s, u"savedWS.ini"_s, u"savedWS.ini.lock"_s}));
    QVERIFY(!lockHeld(f.lockPath()));
}

// A hundred sets, then fifty saves of new names and twenty-five deletes of position 0 at once.
// In whatever order they got the lock, deletes took the pool's first sets, one each, and saves
// added theirs at the end: the file is the pool without as many of its first sets as deletes
// said they deleted, followed by the sets of the saves that said they saved.
void tst_SharedStore::parallelSavesAndDeletesOnAPool()
{
    Folder f;
    const QList<SetOf> pool = setsOf(u"P"_s, 100);
    writeFile(f.savedPath(), storeOf(pool));
    const QList<SetOf> sets = setsOf(u"N"_s, 50);
    const QStringList deleteArguments{u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s};

    struct Started
    {
        const SetOf *save; // null for a delete
        std::unique_ptr<QProcess> process;
    };
    std::vector<Started> started;
    for (qsizetype i = 0, next = 0; i < 75; ++i) {
        if (i % 3 == 2) {
            started.push_back({nullptr, f.start(deleteArguments)});
        } else {
            const SetOf &s = sets.at(next++);
            started.push_back({&s, f.start(s.saveArguments())});
        }
    }

    static const QRegularExpression deletedForm(u"^\"([^\"]+)\" deleted\\.\n$"_s);
    QStringList saved;
    QStringList deleted;
    int savesFailed = 0;
    int deletesFailed = 0;
    for (Started &s : started) {
        const Ended ended = finish(*s.process);
        const QString what = s.save ? s.save->name : u"a delete"_s;
        QVERIFY2(ended.exitCode == 0 || ended.exitCode == 1,
                 qPrintable(u"%1 exited %2: %3"_s.arg(what).arg(ended.exitCode).arg(QString::fromUtf8(ended.err))));
        if (ended.exitCode == 1) {
            QVERIFY2(ended.out.isEmpty(),
                     qPrintable(what + u" failed, yet printed "_s + QString::fromUtf8(ended.out)));
            QVERIFY2(!ended.err.isEmpty(), qPrintable(what + u" failed without a word"_s));
            qInfo("%s failed: %s", qPrintable(what), ended.err.trimmed().constData());
            ++(s.save ? savesFailed : deletesFailed);
        } else if (s.save) {
            QCOMPARE(ended.out, '"' + s.save->name.toLatin1() + "\" saved!\n");
            saved.append(s.save->name);
        } else {
            const QRegularExpressionMatch m = deletedForm.match(QString::fromUtf8(ended.out));
            QVERIFY2(m.hasMatch(), ended.out.constData());
            deleted.append(m.captured(1));
        }
    }
    qInfo("saves: %lld succeeded, %d failed; deletes: %lld succeeded, %d failed", qlonglong(saved.size()),
          savesFailed, qlonglong(deleted.size()), deletesFailed);

    const QStringList poolNames = namesOf(pool);
    const qsizetype d = deleted.size();
    QCOMPARE(sorted(deleted), sorted(poolNames.mid(0, d)));
    const QByteArray bytes = f.saved();
    const Store store = readStore(bytes, knownSets({pool, sets}));
    QVERIFY2(store.problem.isEmpty(), qPrintable(store.problem + u"\n"_s + QString::fromLatin1(bytes)));
    QCOMPARE(store.names.size(), pool.size() - d + saved.size());
    QCOMPARE(store.names.mid(0, pool.size() - d), poolNames.mid(d));
    QCOMPARE(sorted(store.names.mid(pool.size() - d)), sorted(saved));
}

void tst_SharedStore::killedWritersLeaveAUsableStore_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addRow("round 1") << u"K1_"_s;
    QTest::addRow("round 2") << u"K2_"_s;
    QTest::addRow("round 3") << u"K3_"_s;
}

// Saves killed at random moments, some while they hold the lock or write: the next save gets
// the lock, no set saved before is lost, and a killed save's set is there whole or not at all.
void tst_SharedStore::killedWritersLeaveAUsableStore()
{
    QFETCH(QString, prefix);
    Folder f;
    const QList<SetOf> pool = setsOf(u"P"_s, 20);
    writeFile(f.savedPath(), storeOf(pool));

    // Kills spread over about twice one save's time hit every phase of it, also where that
    // time is long, as under the sanitizers.
    const QList<SetOf> first = {SetOf(prefix, 99)};
    QElapsedTimer oneSave;
    oneSave.start();
    QCOMPARE(f.cli(first.first().saveArguments()).exitCode, 0);
    const int window = int(qMax<qint64>(30, 2 * oneSave.elapsed()));

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QList<SetOf> killed = setsOf(prefix, 8);
    std::vector<int> delays;
    for (qsizetype i = 0; i < killed.size(); ++i)
        delays.push_back(int(random.bounded(window + 1)));
    qInfo("seed %u, kills within %d ms", seed, window);

    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer clock;
    clock.start();
    for (const SetOf &s : killed)
        processes.push_back(f.start(s.saveArguments()));
    std::vector<size_t> order(processes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return delays[a] < delays[b]; });
    for (const size_t i : order) {
        const qint64 now = clock.elapsed();
        if (delays[i] > now)
            QThread::msleep(ulong(delays[i] - now));
        processes[i]->kill();
    }
    const bool lockLeft = QFileInfo::exists(f.lockPath()); // a kill came while one held the lock
    QStringList finished; // saves that ended before their kill came: their sets must be there
    for (qsizetype i = 0; i < killed.size(); ++i) {
        QProcess &process = *processes[size_t(i)];
        QVERIFY(process.waitForFinished(processTimeout));
        if (process.exitStatus() == QProcess::NormalExit) {
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            finished.append(killed.at(i).name);
        }
    }

    const SetOf last(prefix, 100);
    const ProgramRun run = f.cli(last.saveArguments());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, '"' + last.name.toLatin1() + "\" saved!\n");

    const QByteArray bytes = f.saved();
    const Store store = readStore(bytes, knownSets({pool, first, killed, {last}}));
    QVERIFY2(store.problem.isEmpty(), qPrintable(store.problem + u"\n"_s + QString::fromLatin1(bytes)));
    QCOMPARE(store.names.mid(0, pool.size() + 1), namesOf(pool) << first.first().name);
    QCOMPARE(store.names.last(), last.name);
    const QStringList added = store.names.mid(pool.size() + 1, store.names.size() - pool.size() - 2);
    for (const QString &name : finished)
        QVERIFY2(added.contains(name), qPrintable(name + u" said saved but is not in the file"_s));
    for (const QString &name : added)
        QVERIFY(namesOf(killed).contains(name));
    qInfo("%lld of %lld killed saves had finished first; %lld sets of them are in the file; %s",
          qlonglong(finished.size()), qlonglong(killed.size()), qlonglong(added.size()),
          lockLeft ? "a lock file was left" : "no lock file was left");
}

// Two working folders whose savedWS.ini link to one file: saves from both at once take one
// lock, beside that file, and every one of them is kept; the links stay links.
void tst_SharedStore::linkedFoldersShareTheFileTheyName()
{
    QTemporaryDir shared;
    const QString file = shared.filePath(u"savedWS.ini"_s);
    writeFile(file, storeOf(setsOf(u"P"_s, 3)));
    Folder one;
    Folder two;
    for (const Folder *f : {&one, &two})
        QCOMPARE(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(f->savedPath()).constData()), 0);

    const QList<SetOf> fromOne = setsOf(u"O"_s, 20);
    const QList<SetOf> fromTwo = setsOf(u"T"_s, 20);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (qsizetype i = 0; i < fromOne.size(); ++i) {
        processes.push_back(one.start(fromOne.at(i).saveArguments()));
        processes.push_back(two.start(fromTwo.at(i).saveArguments()));
    }
    for (const auto &process : processes) {
        const Ended ended = finish(*process);
        QVERIFY2(ended.exitCode == 0, ended.err.constData());
    }
    const QByteArray bytes = fileBytes(file);
    const Store store = readStore(bytes, knownSets({setsOf(u"P"_s, 3), fromOne, fromTwo}));
    QVERIFY2(store.problem.isEmpty(), qPrintable(store.problem));
    QCOMPARE(sorted(store.names.mid(3)), sorted(namesOf(fromOne) + namesOf(fromTwo)));
    for (const Folder *f : {&one, &two}) {
        QVERIFY(QFileInfo(f->savedPath()).isSymLink());
        QVERIFY(!QFileInfo::exists(f->lockPath()));
    }
    QVERIFY(QFileInfo::exists(file + u".lock"_s));
    QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no copy left beside it
}

// A link that leads nowhere is told, at the start and on a save, and nothing is made at its end.
void tst_SharedStore::danglingLinkIsTold()
{
    Folder f;
    const QString gone = f.dir.filePath(u"unmounted/savedWS.ini"_s);
    QCOMPARE(::symlink(QFile::encodeName(gone).constData(), QFile::encodeName(f.savedPath()).constData()), 0);
    const QByteArray told = "is a link to \"" + QFile::encodeName(gone) + "\", which does not exist";
    ProgramRun run = f.cli({u"saved"_s, u"list"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(told), run.err.constData());
    run = f.cli(SetOf(u"A"_s, 1).saveArguments());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(told), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QVERIFY(QFileInfo(f.savedPath()).isSymLink());
    QVERIFY(!QFileInfo::exists(f.dir.filePath(u"unmounted"_s)));
}

void tst_SharedStore::terminalDeleteTakesTheSetAskedAbout_data()
{
    QTest::addColumn<int>("elsewhere"); // the position another process deletes meanwhile
    QTest::addColumn<QByteArray>("printed");
    QTest::addColumn<QStringList>("left");
    QTest::addRow("a set above it deleted meanwhile") << 0 << QByteArray("\"P1\" deleted.") << QStringList{u"P2"_s};
    QTest::addRow("the set itself deleted meanwhile")
        << 1 << QByteArray("Nothing was deleted: \"P1\" was changed or deleted by another program")
        << QStringList{u"P0"_s, u"P2"_s};
}

// The user asked to delete set 1 on a terminal; before the answer, another process deletes
// a set. The answer deletes the set the question named, wherever it stands now, or nothing.
void tst_SharedStore::terminalDeleteTakesTheSetAskedAbout()
{
    QFETCH(int, elsewhere);
    QFETCH(QByteArray, printed);
    QFETCH(QStringList, left);
    Folder f;
    const QList<SetOf> pool = setsOf(u"P"_s, 3);
    writeFile(f.savedPath(), storeOf(pool));

    TerminalRun terminal({QByteArray(WSE_CLI), "--dir", QFile::encodeName(f.dir.path()), "saved", "delete", "1"});
    QByteArray seen;
    while (!seen.contains("[y/N] ")) {
        const ssize_t n = terminal.readSome(seen);
        QVERIFY2(n > 0, seen.constData());
    }
    QVERIFY2(seen.contains("Are you sure to delete \"P1\"?"), seen.constData());
    QCOMPARE(f.cli({u"saved"_s, u"delete"_s, QString::number(elsewhere), u"--yes"_s}).exitCode, 0);
    QCOMPARE(terminal.type("y\n"), ssize_t(2));
    terminal.finish(seen);
    QVERIFY2(seen.contains(printed), seen.constData());
    QCOMPARE(readStore(f.saved(), knownSets({pool})).names, left);
}

QTEST_GUILESS_MAIN(tst_SharedStore)
#include "tst_sharedstore.moc"
