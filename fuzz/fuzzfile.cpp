/*
 * Overwrites one file per process with each input and returns its path, fixed at the first call.
 */
#include "fuzzfile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString makePath()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/wse-fuzz-%2.ini").arg(base).arg(::getpid());
}

} // namespace

QString FuzzFile::hold(QByteArrayView bytes)
{
    static const QString path = makePath();
    static const QByteArray native = QFile::encodeName(path);
    // Registered after the encoded name is made, so at exit it runs before that name is destroyed.
    static const bool cleanUp = [] { return std::atexit([] { ::unlink(native.constData()); }) == 0; }();
    (void)cleanUp;

    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();
    qsizetype done = 0;
    // A write may take fewer bytes than asked, so continue from there.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::abort();
        done += n;
    }
    ::close(fd);
    return path;
}
