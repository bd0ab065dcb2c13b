#include "ini/atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

IoResult cancelled(QSaveFile &file, const QString &why)
{
    file.cancelWriting();
    return IoResult::failure(why);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// After the rename the save has happened; syncing the folder only makes it durable sooner.
void syncFolder(const QString &path)
{
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isReadOnly(const QByteArray &path, const struct stat &status)
{
    // The owner's write bit decides, so that a file made read-only stays so even for root.
    return !(status.st_mode & S_IWUSR) || ::access(path.constData(), W_OK) != 0;
}

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The new file takes over the old one's mode bits exactly (QSaveFile adds the owner's
// write bit for root), its owner and group (only root can give a file another owner; for
// anyone else it is theirs already), and a later modification time.
bool takeOver(int fd, const struct stat &old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0
        && errno != EPERM)
        return false;
    timespec clock;
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const qint64 later = qMax(nanoseconds(clock), nanoseconds(old.st_mtim) + 1);
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(later / 1000000000), long(later % 1000000000)}};
    return ::futimens(fd, times) == 0;
}

} // namespace

bool AtomicFile::writeAll(QIODevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

IoResult AtomicFile::write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &file) { return writeAll(file, bytes.constData(), bytes.size()); });
}

IoResult AtomicFile::write(const QString &path, const Content &content, struct stat *written)
{
    // One status of the file it replaces serves every check.
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat old = {};
    const bool replaces = ::stat(nativePath.constData(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        return IoResult::failure(u"it is not an ordinary file"_s);
    if (replaces && isReadOnly(nativePath, old))
        return IoResult::failure(u"the file is read-only"_s);

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered: the content comes in large blocks, and each write's failure is its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return IoResult::failure(file.errorString());
    if (!content(file))
        return cancelled(file, file.errorString());
    if (replaces && !takeOver(file.handle(), old))
        return cancelled(file, systemError());
    // commit() alone can report success over a cut-off file when a buffered write fails.
    if (!file.flush())
        return cancelled(file, file.errorString());
    if (::fdatasync(file.handle()) != 0)
        return cancelled(file, systemError());
    // commit() closes the descriptor: a duplicate keeps the file for its status after the rename.
    const int kept = written ? ::dup(file.handle()) : -1;
    if (!file.commit()) {
        if (kept >= 0)
            ::close(kept);
        return IoResult::failure(file.errorString());
    }
    if (written) {
        // Without a status the caller finds the file's version in doubt and reads it again.
        if (kept < 0 || ::fstat(kept, written) != 0)
            *written = {};
        if (kept >= 0)
            ::close(kept);
    }
    syncFolder(path);
    return IoResult::success();
}
