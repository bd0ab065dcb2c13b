// savedWS.ini's lock file left by dead or held by live programs, of another user or in odd
// states: an abandoned lock is taken over at once, a busy or odd one is refused without the
// file being touched.
#include "folder.h"
#include "lockholder.h"
#include "setof.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray busyMessage(const Folder &f)
{
    return u"Nothing was changed: \"%1\" is being changed by another program; try again."_s
        .arg(QDir::toNativeSeparators(f.savedPath()))
        .toUtf8();
}

} // namespace

class tst_SharedLock : public QObject
{
    Q_OBJECT
private slots:
    void abandonedLockIsTakenOver_data();
    void abandonedLockIsTakenOver();
    void liveLockIsNeverBroken_data();
    void liveLockIsNeverBroken();
    void oddLockFileIsToldAtOnce_data();
    void oddLockFileIsToldAtOnce();
    void lockFilesOfAnotherUser_data();
    void lockFilesOfAnotherUser();
};

void tst_SharedLock::abandonedLockIsTakenOver_data()
{
    QTest::addColumn<QString>("left");
    QTest::addRow("owner killed and reaped") << u"reaped"_s;
    QTest::addRow("owner killed, not yet reaped") << u"zombie"_s;
    QTest::addRow("empty lock file, no owner") << u"empty"_s;
    QTest::addRow("lock file dated in the future") << u"future"_s;
    QTest::addRow("lock file of another user, who is gone") << u"other user"_s;
}

// A lock file whose owner is gone never blocks the next save, nor waits for it.
void tst_SharedLock::abandonedLockIsTakenOver()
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

void tst_SharedLock::liveLockIsNeverBroken_data()
{
    QTest::addColumn<bool>("inChild");
    QTest::addRow("held by this process") << false;
    QTest::addRow("held by a child process") << true;
}

// While a live program holds the lock, a save waits its bounded time, is refused and leaves the
// file and the lock as they were; once the lock is free, the same save goes through.
void tst_SharedLock::liveLockIsNeverBroken()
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

void tst_SharedLock::oddLockFileIsToldAtOnce_data()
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
void tst_SharedLock::oddLockFileIsToldAtOnce()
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

void tst_SharedLock::lockFilesOfAnotherUser_data()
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
void tst_SharedLock::lockFilesOfAnotherUser()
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

QTEST_GUILESS_MAIN(tst_SharedLock)
#include "tst_sharedlock.moc"
