#include "fuzzfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString prefix = u"wse-fuzz-"_s;

} // namespace

// A job that libFuzzer ends or that crashes never cleans up after itself.
void FuzzFolder::removeEnded(const QString &base)
{
    const QStringList names = QDir(base).entryList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const pid_t pid = pid_t(name.mid(prefix.size()).toInt(&ok));
        if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(QDir(base).filePath(name)).removeRecursively();
    }
}

QString FuzzFolder::path()
{
    static const QString folder = [] {
        const QString base = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
        removeEnded(base);
        const QString p = QDir(base).filePath(prefix + QString::number(::getpid()));
        if (!QDir().mkpath(p))
            std::abort();
        return p;
    }();
    // Registered after the folder's name exists, so it runs before that name is destroyed.
    static const bool removedAtExit = std::atexit([] { QDir(FuzzFolder::path()).removeRecursively(); }) == 0;
    (void)removedAtExit;
    return folder;
}

QString FuzzFolder::put(const QString &name, QByteArrayView bytes)
{
    const QString file = QDir(path()).filePath(name);
    const QByteArray native = QFile::encodeName(file);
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
    return file;
}

void FuzzFolder::alias(const QString &name, const QString &alias)
{
    const QDir folder(path());
    if (::link(QFile::encodeName(folder.filePath(name)).constData(),
               QFile::encodeName(folder.filePath(alias)).constData())
        != 0)
        std::abort();
}

void FuzzFolder::reset()
{
    const QByteArray folder = QFile::encodeName(path());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        std::abort();
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) != 0)
            QDir(QDir(path()).filePath(QFile::decodeName(entry->d_name))).removeRecursively();
    }
    ::closedir(dir);
}
