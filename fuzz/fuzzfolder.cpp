#include "fuzzfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

namespace {

// The file the last hold made, by its inode: a name that still leads to it was left alone.
ino_t heldFile = 0;

void writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            std::abort();
        done += n;
    }
}

// Removes every entry but the names that still lead to the held file; tells how many stay.
qsizetype keepOnlyHeld(const QStringList &names)
{
    const QByteArray folder = QFile::encodeName(FuzzFolder::path());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        std::abort();
    qsizetype kept = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (heldFile != 0 && entry->d_ino == heldFile && entry->d_type == DT_REG && names.contains(name)) {
            ++kept;
            continue;
        }
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) != 0)
            QDir(QDir(FuzzFolder::path()).filePath(name)).removeRecursively();
    }
    ::closedir(dir);
    return kept;
}

QByteArray nativePath(const QString &name)
{
    return QFile::encodeName(QDir(FuzzFolder::path()).filePath(name));
}

} // namespace

void FuzzFolder::hold(const QStringList &names, QByteArrayView bytes)
{
    if (keepOnlyHeld(names) == names.size()) {
        const int fd = ::open(nativePath(names.first()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            std::abort();
        writeAll(fd, bytes);
        ::close(fd);
        return;
    }
    for (const QString &name : names)
        ::unlink(nativePath(name).constData()); // a name kept while another was not
    const QByteArray first = nativePath(names.first());
    const int fd = ::open(first.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    struct stat made = {};
    if (fd < 0 || ::fstat(fd, &made) != 0)
        std::abort();
    writeAll(fd, bytes);
    ::close(fd);
    heldFile = made.st_ino;
    for (qsizetype k = 1; k < names.size(); ++k) {
        if (::link(first.constData(), nativePath(names[k]).constData()) != 0)
            std::abort();
    }
}
