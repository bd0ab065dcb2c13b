// Many wse-cli processes changing one savedWS.ini at once, writers killed mid-change, lock
// files left by dead or held by live programs or in odd states, links, torn reads and a
// delete asked about on a terminal: no set is lost or doubled, the file stays as wse-cli
// writes it, and a busy or odd lock is refused without the file being touched.
#include "programrun.h"
#include "testfiles.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One saved set the tests write or ask wse-cli to save. Set and weapons follow from the
// number, so a line whose name moved without the rest of its set shows.
struct SetOf
{
    SetOf(const QString &prefix, int i)
        : name(prefix + QString::number(i)), set(i % 2),
          weapons(u"%1,%2,%3,0,0,0,0,%4"_s.arg(i % 4).arg(i / 4 % 4).arg(i / 16 % 4).arg(i % 3 - 1))
    {
    }

    QByteArray rest() const { return QByteArray::number(set) + ',' + weapons.toLatin1(); }
    QByteArray line(int k) const { return QByteArray::number(k) + '=' + name.toLatin1() + ',' + rest(); }
    QStringList saveArguments() const { return {u"saved"_s, u"save"_s, name, QString::number(set), weapons}; }

    QString name; // short: set 1 takes names of up to 6 characters
    int set;
    QString weapons;
};

QList<SetOf> setsOf(const QString &prefix, int count)
{
    QList<SetOf> sets;
    for (int i = 0; i < count; ++i)
        sets.append(SetOf(prefix, i));
    return sets;
}

QStringList namesOf(const QList<SetOf> &sets)
{
    QStringList names;
    for (const SetOf &s : sets)
        names.append(s.name);
    return names;
}

QByteArray storeOf(const QList<SetOf> &sets)
{
    QList<QByteArray> lines;
    for (qsizetype k = 0; k < sets.size(); ++k)
        lines.append(sets.at(k).line(int(k)));
    return "[Saved]\r\n" + lines.join("\r\n");
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The names savedWS.ini holds, by position. Empty problem when the file is as wse-cli
// writes it: "[Saved]", then "k=name,set,w1,...,w8" for k = 0..n-1 once each, lines ended
// by CR LF (the last one may be), and every set as the test saved it under its name.
struct Store
{
    QString problem;
    QStringList names;
};

Store readStore(const QByteArray &bytes, const QHash<QString, QByteArray> &known)
{
    Store store;
    const QByteArray header = "[Saved]\r\n";
    if (!bytes.startsWith(header)) {
        store.problem = u"it does not begin with [Saved] and CR LF"_s;
        return store;
    }
    QList<QByteArray> lines = bytes.mid(header.size()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // ended by a line end
    static const QRegularExpression lineForm(u"^(0|[1-9][0-9]*)=([^,]+),(-?[0-9]+(,-?[0-9]+){8})$"_s);
    QStringList byPosition(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (i + 1 < lines.size() || bytes.endsWith('\n')) {
            if (!line.endsWith('\r')) {
                store.problem = u"line %1 does not end with CR LF"_s.arg(i + 2);
                return store;
            }
            line.chop(1);
        }
        const QRegularExpressionMatch m = lineForm.match(QString::fromLatin1(line));
        if (!m.hasMatch()) {
            store.problem = u"line %1 is no set of ten parameters: %2"_s.arg(i + 2).arg(QString::fromLatin1(line));
            return store;
        }
        const qsizetype k = m.captured(1).toLongLong();
        const QString name = m.captured(2);
        if (k >= lines.size() || !byPosition.at(k).isNull()) {
            store.problem = u"value %1 is outside 0..%2 or there twice"_s.arg(k).arg(lines.size() - 1);
            return store;
        }
        if (!known.contains(name) || known.value(name) != m.captured(3).toLatin1()) {
            store.problem = u"\"%1\" holds other parameters than were saved: %2"_s.arg(name, m.captured(3));
            return store;
        }
        byPosition[k] = name;
    }
    store.names = byPosition;
    return store;
}

QHash<QString, QByteArray> knownSets(const QList<QList<SetOf>> &groups)
{
    QHash<QString, QByteArray> known;
    for (const QList<SetOf> &group : groups) {
        for (const SetOf &s : group)
            known.insert(s.name, s.rest());
    }
    return known;
}

// How a wse-cli process ended; exitCode stays -1 when it crashed, was killed or hung.
struct Ended
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Generous: under the sanitizers dozens of processes start at once and queue for the lock.
constexpr int processTimeout = 120000;

Ended finish(QProcess &process)
{
    Ended ended;
    if (process.waitForFinished(processTimeout) && process.exitStatus() == QProcess::NormalExit)
        ended.exitCode = process.exitCode();
    ended.out = process.readAllStandardOutput();
    ended.err = process.readAllStandardError();
    return ended;
}

class Folder
{
public:
    Folder() { writeFile(dir.filePath(u"dataWSE.ini"_s), exampleGameData()); }

    QString savedPath() const { return dir.filePath(u"savedWS.ini"_s); }
    QString lockPath() const { return savedPath() + u".lock"_s; }
    QByteArray saved() const { return fileBytes(savedPath()); }

    ProgramRun cli(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, dir.path()} + arguments);
    }

    // Started and left running: the caller starts all before it waits for any.
    std::unique_ptr<QProcess> start(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, dir.path()} + arguments);
        process->closeWriteChannel();
        return process;
    }

    QTemporaryDir dir;
};

// Whether a process holds the kernel lock on the lock file: a try of our own fails.
bool lockHeld(const QString &lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// A forked copy of this test that takes the lock as wse-cli does and holds it until it is
// killed; killed and reaped when it goes, whatever the test did.
class LockHolder
{
public:
    explicit LockHolder(const QString &lockPath)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(3);
            for (;;)
                ::pause();
        }
    }
    ~LockHolder()
    {
        kill();
        reap();
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // True once the child holds the lock.
    bool holds(const QString &lockPath) const { return m_pid > 0 && lockHeld(lockPath); }
    // SIGKILL, and back once the child is dead; it stays a zombie until reaped.
    void kill()
    {
        if (m_pid <= 0 || m_killed)
            return;
        ::kill(m_pid, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT);
        m_killed = true;
    }
    void reap()
    {
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_killed = false;
};

QByteArray busyMessage(const Folder &f)
{
    return u"Nothing was changed: \"%1\" is being changed by another program; try again."_s
        .arg(QDir::toNativeSeparators(f.savedPath()))
        .toUtf8();
}

} // namespace

class tst_SharedStore : public QObject
{
    Q_OBJECT
private slots:
    void parallelSavesKeepEverySet_data();
    void parallelSavesKeepEverySet();
    void parallelSavesAndDeletesOnAPool();
    void killedWritersLeaveAUsableStore_data();
    void killedWritersLeaveAUsableStore();
    void abandonedLockIsTakenOver_data();
    void abandonedLockIsTakenOver();
    void liveLockIsNeverBroken_data();
    void liveLockIsNeverBroken();
    void oddLockFileIsToldAtOnce_data();
    void oddLockFileIsToldAtOnce();
    void lockFilesOfAnotherUser_data();
    void lockFilesOfAnotherUser();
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

void tst_SharedStore::abandonedLockIsTakenOver_data()
{
    QTest::addColumn<QString>("left");
    QTest::addRow("owner killed and reaped") << u"reaped"_s;
    QTest::addRow("owner killed, not yet reaped") << u"zombie"_s;
    QTest::addRow("empty lock file, no owner") << u"empty"_s;
    QTest::addRow("lock file dated in the future") << u"future"_s;
    QTest::addRow("lock file of another user, who is gone") << u"other user"_s;
}

// A lock file whose owner is gone never blocks the next save, nor waits for it.
void tst_SharedStore::abandonedLockIsTakenOver()
{
    QFETCH(QString, left);
    Folder f;
    const QList<SetOf> pool = setsOf(u"P"_s, 3);
    writeFile(f.savedPath(), storeOf(pool));

    std::unique_ptr<LockHolder> holder;
    if (left == u"empty" || left == u"future" || left == u"other user") {
        writeFile(f.lockPath(), QByteArray("1234\nhost\nwse-cli\n"));
        if (left == u"future") {
            const timespec times[2] = {{std::time(nullptr) + 86400 * 365, 0}, {std::time(nullptr) + 86400 * 365, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(f.lockPath()).constData(), times, 0), 0);
        }
        if (left == u"other user") { // nobody's, readable by all: what a save of theirs leaves
            QCOMPARE(::chown(QFile::encodeName(f.lockPath()).constData(), 65534, 65534), 0);
            QVERIFY(QFile::setPermissions(f.lockPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
    } else {
        holder = std::make_unique<LockHolder>(f.lockPath());
        QTRY_VERIFY_WITH_TIMEOUT(holder->holds(f.lockPath()), 10000);
        holder->kill();
        if (left == u"reaped")
            holder->reap();
    }
    QVERIFY(QFileInfo::exists(f.lockPath()));

    const SetOf s(u"A"_s, 1);
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = f.cli(s.saveArguments());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(clock.elapsed() < 2500, qPrintable(u"waited %1 ms for no one"_s.arg(clock.elapsed())));
    QCOMPARE(run.out, QByteArray("\"A1\" saved!\n"));
    QCOMPARE(f.saved(), storeOf(QList<SetOf>(pool) << s));
    QVERIFY(QFileInfo::exists(f.lockPath())); // never removed: removing it could split the lock
    QVERIFY(!lockHeld(f.lockPath()));
}

void tst_SharedStore::liveLockIsNeverBroken_data()
{
    QTest::addColumn<bool>("inChild");
    QTest::addRow("held by this process") << false;
    QTest::addRow("held by a child process") << true;
}

// While a live program holds the lock, a save waits its bounded time, is refused and leaves the
// file and the lock as they were; once the lock is free, the same save goes through.
void tst_SharedStore::liveLockIsNeverBroken()
{
    QFETCH(bool, inChild);
    Folder f;
    const QList<SetOf> pool = setsOf(u"P"_s, 3);
    const QByteArray before = storeOf(pool);
    writeFile(f.savedPath(), before);

    const int here = ::open(QFile::encodeName(f.lockPath()).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(here >= 0);
    std::unique_ptr<LockHolder> child;
    if (inChild) {
        child = std::make_unique<LockHolder>(f.lockPath());
        QTRY_VERIFY_WITH_TIMEOUT(child->holds(f.lockPath()), 10000);
    } else {
        QCOMPARE(::flock(here, LOCK_EX), 0);
    }
    // Old enough for any takeover by age: a held lock is never broken.
    const timespec old[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(f.lockPath()).constData(), old, 0), 0);
    const QByteArray lockBytes = fileBytes(f.lockPath());

    const SetOf s(u"A"_s, 1);
    QElapsedTimer waited;
    waited.start();
    ProgramRun run = f.cli(s.saveArguments());
    const qint64 elapsed = waited.elapsed();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(busyMessage(f)), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(elapsed >= 3000, qPrintable(u"refused after %1 ms without waiting"_s.arg(elapsed)));
    QCOMPARE(f.saved(), before);
    QCOMPARE(fileBytes(f.lockPath()), lockBytes);

    if (inChild) {
        child->kill();
        child->reap();
    }
    ::close(here);
    run = f.cli(s.saveArguments());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray("\"A1\" saved!\n"));
    QCOMPARE(f.saved(), storeOf(QList<SetOf>(pool) << s));
}

void tst_SharedStore::oddLockFileIsToldAtOnce_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QByteArray>("told");
    QTest::addRow("a folder") << u"folder"_s << QByteArray("savedWS.ini.lock is a folder; remove it");
    QTest::addRow("a dangling link") << u"dangling"_s << QByteArray("savedWS.ini.lock is a link to \"");
    QTest::addRow("a link to a file") << u"link"_s << QByteArray("savedWS.ini.lock is a link (to \"");
    QTest::addRow("a FIFO") << u"fifo"_s << QByteArray("savedWS.ini.lock is not an ordinary file; remove it");
}

// A lock file that cannot be opened or locked fails the save at once, says why and where,
// and leaves the file and whatever the lock file links to as they were.
void tst_SharedStore::oddLockFileIsToldAtOnce()
{
    QFETCH(QString, state);
    QFETCH(QByteArray, told);
    Folder f;
    const QByteArray before = storeOf(setsOf(u"P"_s, 2));
    writeFile(f.savedPath(), before);
    const QByteArray lock = QFile::encodeName(f.lockPath());
    const QString target = f.dir.filePath(u"elsewhere"_s);
    if (state == u"folder")
        QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini.lock"_s));
    else if (state == u"fifo")
        QCOMPARE(::mkfifo(lock.constData(), 0644), 0);
    else
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), lock.constData()), 0);
    if (state == u"link")
        writeFile(target, "mine");

    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = f.cli(SetOf(u"A"_s, 1).saveArguments());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(u"told after %1 ms"_s.arg(clock.elapsed())));
    QVERIFY2(run.err.contains(told), run.err.constData());
    QVERIFY2(run.err.contains(QFile::encodeName(QDir::toNativeSeparators(f.dir.path()))), run.err.constData());
    QVERIFY2(run.err.contains("was not stored"), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(f.saved(), before);
    QCOMPARE(QFileInfo::exists(target), state == u"link"); // a dangling link makes nothing
}

void tst_SharedStore::lockFilesOfAnotherUser_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QByteArray>("told");
    QTest::addRow("another user's lock file, unreadable")
        << u"private"_s << QByteArray("savedWS.ini.lock belongs to the user root and may not be read by you");
    QTest::addRow("a read-only folder") << u"read-only"_s
                                        << QByteArray("savedWS.ini.lock cannot be made: the folder");
    QTest::addRow("another user's lock file, readable: it serves") << u"readable"_s << QByteArray();
}

// As an unprivileged user, whom permission bits bind: a lock file of another user's that
// may be read serves for the lock; one that may not, or none in a read-only folder, is told
// at once.
void tst_SharedStore::lockFilesOfAnotherUser()
{
    if (!UnprivilegedRun::asAnotherUser())
        QSKIP("needs root and setpriv to run wse-cli as an unprivileged user");
    QFETCH(QString, state);
    QFETCH(QByteArray, told);
    Folder f;
    const QByteArray before = storeOf(setsOf(u"P"_s, 2));
    writeFile(f.savedPath(), before);
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                     | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(f.dir.path(), state == u"read-only" ? all : all | QFileDevice::WriteOther));
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadOther | QFileDevice::WriteOther));
    if (state != u"read-only")
        writeFile(f.lockPath(), QByteArray());
    if (state == u"private")
        QVERIFY(QFile::setPermissions(f.lockPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = UnprivilegedRun::run(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, f.dir.path()}
                                                                             + SetOf(u"A"_s, 1).saveArguments());
    QVERIFY2(clock.elapsed() < 2500, qPrintable(u"told after %1 ms"_s.arg(clock.elapsed())));
    if (told.isEmpty()) {
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(f.saved(), before + "\r\n2=A1,1,1,0,0,0,0,0,0,0");
        return;
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(told), run.err.constData());
    QCOMPARE(f.saved(), before);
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

    QList<QByteArray> args{QByteArray(WSE_CLI), "--dir", QFile::encodeName(f.dir.path()), "saved", "delete", "1"};
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    QByteArray seen;
    char buffer[4096];
    while (!seen.contains("[y/N] ")) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        QVERIFY2(n > 0, seen.constData());
        seen.append(buffer, n);
    }
    QVERIFY2(seen.contains("Are you sure to delete \"P1\"?"), seen.constData());
    QCOMPARE(f.cli({u"saved"_s, u"delete"_s, QString::number(elsewhere), u"--yes"_s}).exitCode, 0);
    QCOMPARE(::write(master, "y\n", 2), ssize_t(2));
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, n);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    QVERIFY2(seen.contains(printed), seen.constData());
    QCOMPARE(readStore(f.saved(), knownSets({pool})).names, left);
}

QTEST_GUILESS_MAIN(tst_SharedStore)
#include "tst_sharedstore.moc"
