// WriteToFile where it may not or cannot write: the refusal with Overwrite false, failed
// writes that leave the old file whole and say why, and what a replaced file keeps of the
// old one.
#include "ini/clsini.h"
#include "inifiles.h"
#include "twosections.h"
#include "unprivilegedrun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Provokes failing and refused writes with WriteToFile and checks that the old file is still whole
// and that a reason is given. The obstacles are real ones: existing files and folders, permission
// bits, a full disk mounted for the case, and files of another owner. Permission bits do not bind
// root, so one case runs a helper program as an unprivileged user, while the mount and the change
// of owner need root. Cases that lack the rights they need are skipped, not failed.
class tst_IniWriteFailures : public QObject
{
    Q_OBJECT
private slots:
    void overwriteFalse();
    void folderOrMissingFolderInTheWay();
    void permissions_data();
    void permissions();
    void fullTarget_data();
    void fullTarget();
    void replacedFileKeepsItsAttributes_data();
    void replacedFileKeepsItsAttributes();

private:
    // Shared by the cases that only add files of different names. Those that change modes or mount
    // a disk make a folder of their own.
    QTemporaryDir m_dir;
};

namespace {

void setMode(const QString &path, int mode)
{
    // A wrong mode would make the result meaningless, so the whole run stops here. Unlike the mode
    // given when a file is created, this one is not reduced by the umask.
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        qFatal("cannot change the mode of %s", qPrintable(path));
}

} // namespace

namespace {

// A tmpfs of 64 KiB mounted for one test and unmounted after it.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &at) : m_at(at)
    {
        // Only exit code 0 counts as mounted; a mount program that cannot be started gives a
        // negative number.
        m_mounted = QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, at}) == 0;
    }
    // Must run before the folder is removed, so the disk has to be declared after its
    // QTemporaryDir: locals are destroyed in reverse order.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(u"umount"_s, {m_at});
    }
    // Ask this before calling fill: without the mount, fill would write to the real disk until
    // that one is full.
    bool mounted() const { return m_mounted; }

    // Writes a file until the disk refuses more.
    void fill(const QString &name) const
    {
        QFile file(QDir(m_at).filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return;
        const QByteArray chunk(1024, 'f');
        // QFile buffers its writes, so write alone can succeed on a full disk. The flush after
        // each 1024 bytes brings the failure out.
        while (file.write(chunk) == chunk.size() && file.flush()) {
        }
    }

private:
    QString m_at;
    bool m_mounted = false;
};

} // namespace

void tst_IniWriteFailures::overwriteFalse()
{
    clsINI ini;
    twoSections(ini);
    const QString path = m_dir.filePath(u"exists.ini"_s);
    writeFile(path, "[Old]\r\n");

    const IoResult refused = ini.WriteToFile(path, false);
    QVERIFY(!refused.ok);
    QVERIFY(!refused.reason.isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("[Old]\r\n"));
    // The refusal has a fixed wording with the path as given; of the reason only its presence is
    // checked.
    QCOMPARE(refused.refusal, u"The file \""_s + path + u"\" just exists!"_s);

    const QString fresh = m_dir.filePath(u"fresh.ini"_s);
    const IoResult written = ini.WriteToFile(fresh, false);
    QVERIFY(written.ok);
    QVERIFY(written.refusal.isEmpty());
    // With no file in the way, Overwrite false changes nothing, and the file holds exactly the
    // bytes of toBytes.
    QCOMPARE(fileBytes(fresh), ini.toBytes());
}

void tst_IniWriteFailures::folderOrMissingFolderInTheWay()
{
    clsINI ini;
    twoSections(ini);
    const QString folder = m_dir.filePath(u"folder.ini"_s);
    QVERIFY(QDir().mkpath(folder));
    // A file inside shows whether the folder was emptied or replaced by the write.
    writeFile(folder + u"/inside"_s, "kept");

    IoResult result = ini.WriteToFile(folder);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(fileBytes(folder + u"/inside"_s), QByteArray("kept"));

    // The parent folder does not exist, so there is nowhere to create the file.
    const QString missing = m_dir.filePath(u"missing/saved.ini"_s);
    result = ini.WriteToFile(missing);
    QVERIFY(!result.ok);
    QVERIFY(!result.reason.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

void tst_IniWriteFailures::permissions_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("written");

    QTest::addRow("writable file") << 0777 << 0666 << true;
    // Renaming a new file over an old one needs rights on the folder only, so a read-only file is
    // not protected by the system in that case and must be refused by the write itself.
    QTest::addRow("read-only file") << 0777 << 0444 << false;
    // The file could be written in place, but no new file can be created beside it.
    QTest::addRow("file in a read-only folder") << 0555 << 0666 << false;
}

void tst_IniWriteFailures::permissions()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, written);

    // Root ignores permission bits: the write runs as a user they bind.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saved.ini"_s);
    const QByteArray old("[Old]\r\nx=0\r\n");
    writeFile(path, old);
    setMode(path, fileMode);
    // The folder comes last, because a folder without write permission would stop an ordinary user
    // from creating the file in it.
    setMode(dir.path(), folderMode);

    const ProgramRun run = UnprivilegedRun::run(QStringLiteral(INI_WRITE_HELPER), {path});
    // Restored before any check can leave the function, since QTemporaryDir could not delete the
    // file from a read-only folder otherwise.
    setMode(dir.path(), 0700);
    const QByteArray output = run.out.trimmed();
    // Exit codes 0 and 3 both mean that the helper did its work; with another code there is no
    // result to judge.
    if (!run.exited || (run.exitCode != 0 && run.exitCode != 3))
        QSKIP(qPrintable(u"cannot run the write as an unprivileged user: "_s + run.describe()));

    if (written) {
        QCOMPARE(output, QByteArray("ok"));
        QCOMPARE(fileBytes(path), QByteArray("[New]\r\nx=1"));
    } else {
        // "failed: " has 8 characters, so a longer output means that a reason follows.
        QVERIFY2(output.startsWith("failed: ") && output.size() > 8, output.constData());
        QCOMPARE(fileBytes(path), old);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"saved.ini"_s});
    }
}

void tst_IniWriteFailures::fullTarget_data()
{
    QTest::addColumn<int>("values");
    // So little text can wait in a buffer that the error may appear only when it is flushed.
    QTest::addRow("small document, still in the write buffer") << 3;
    // Each line takes at least 18 bytes, as in "0=a weapon set,0" with its CR LF, so 9000 of them
    // need over 160000 bytes where the disk has 65536.
    QTest::addRow("document larger than the disk") << 9000;
}

void tst_IniWriteFailures::fullTarget()
{
    QFETCH(int, values);

    QTemporaryDir dir;
    const SmallDisk disk(dir.path());
    if (!disk.mounted())
        QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
    const QString path = dir.filePath(u"saved.ini"_s);
    const QByteArray old("[Old]\r\nx=0\r\n");
    writeFile(path, old);
    // The old file is written before this, while there is still room for it.
    disk.fill(u"filler"_s);

    clsINI ini;
    ini.AddSection(u"Saved"_s);
    for (int i = 0; i < values; ++i)
        ini.AddValue(u"Saved"_s, QString::number(i), {u"a weapon set"_s, i});
    const IoResult result = ini.WriteToFile(path);
    QVERIFY(!result.ok);
    // The system's own words, even when the disk first took part of a write without error.
    QVERIFY2(result.reason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(result.reason));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"filler"_s, u"saved.ini"_s}));
}

void tst_IniWriteFailures::replacedFileKeepsItsAttributes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("owner"); // and group
    QTest::addColumn<bool>("written");
    QTest::addRow("read-only file stays so for root") << 0444 << uint(0) << false;
    // The group may write, but only the owner's bit is looked at, so the file counts as read-only.
    QTest::addRow("file with no write bit for its owner, group-writable") << 0464 << uint(0) << false;
    // A new file made by root would belong to root, so owner and group have to be carried over
    // from the old one.
    QTest::addRow("another user's file keeps its owner, group and mode") << 0640 << uint(65534) << true;
    QTest::addRow("own file keeps an odd mode") << 0604 << uint(0) << true;
}

// As root every file is writable: the owner's write bit decides what is read-only, and a
// replaced file must stay readable by the user who owns it.
void tst_IniWriteFailures::replacedFileKeepsItsAttributes()
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(bool, written);
    if (::geteuid() != 0)
        QSKIP("needs root, for whom permission bits do not bind");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saved.ini"_s);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray old("[Old]\r\nx=0\r\n");
    writeFile(path, old);
    QCOMPARE(::chown(name.constData(), owner, owner), 0);
    setMode(path, mode);
    // A modification time in the future: the new file's must still be later.
    const timespec future[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600, 5}};
    // Done after the file is written, as writing sets the modification time anew.
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), future, 0), 0);

    clsINI ini;
    twoSections(ini);
    const IoResult result = ini.WriteToFile(path);
    QCOMPARE(result.ok, written);
    struct stat st;
    QCOMPARE(::stat(name.constData(), &st), 0);
    // The mask removes the file type and keeps the permission and special bits.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(uint(st.st_uid), owner);
    QCOMPARE(uint(st.st_gid), owner);
    if (!written) {
        QVERIFY2(result.reason.contains(u"read-only"_s), qPrintable(result.reason));
        QCOMPARE(fileBytes(path), old);
        return;
    }
    QVERIFY(fileBytes(path) != old);
    // Seconds decide first, and nanoseconds only when they are equal. A file stamped with the
    // present time would be an hour too early and fail.
    QVERIFY(st.st_mtim.tv_sec > future[1].tv_sec
            || (st.st_mtim.tv_sec == future[1].tv_sec && st.st_mtim.tv_nsec > future[1].tv_nsec));
}

QTEST_GUILESS_MAIN(tst_IniWriteFailures)
#include "tst_iniwritefailures.moc"
