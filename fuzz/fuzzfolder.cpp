#include "fuzzfolder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

QString FuzzFolder::path()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString p = QStringLiteral("%1/wse-fuzz-folder-%2").arg(base).arg(::getpid());
        if (!QDir().mkpath(p))
            std::abort();
        return p;
    }();
    return folder;
}

void FuzzFolder::put(const QString &name, QByteArrayView bytes)
{
    const QByteArray native = QFile::encodeName(QDir(path()).filePath(name));
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::abort();
        done += n;
    }
    ::close(fd);
}
