#include "atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

} // namespace

IoResult AtomicFile::write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

IoResult AtomicFile::write(const QString &path, const Content &content)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return IoResult::failure(QStringLiteral("it is not an ordinary file"));
    if (info.isFile() && !info.isWritable())
        return IoResult::failure(QStringLiteral("the file is read-only"));

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::failure(file.errorString());
    if (!content(file))
        return cancelled(file, file.errorString());
    // commit() alone can report success over a cut-off file when a buffered write fails.
    if (!file.flush())
        return cancelled(file, file.errorString());
    if (::fdatasync(file.handle()) != 0)
        return cancelled(file, systemError());
    if (!file.commit())
        return IoResult::failure(file.errorString());
    syncFolder(path);
    return IoResult::success();
}
