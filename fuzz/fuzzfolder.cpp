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

// The file the last hold made: its inode, so that a name that still leads to it is known to
// have been left alone, and its descriptor, kept open to write the next input over it.
ino_t heldFile = 0;
int heldDescriptor = -1;
qsizetype heldSize = 0; // what the last hold wrote: the program never writes the file in place

QByteArray nativePath(const QString &name)
{
    return QFile::encodeName(QDir(FuzzFolder::path()).filePath(name));
}

// The folder, opened once: each look rewinds it rather than opening it again.
DIR *folder()
{
    static DIR *const dir = ::opendir(QFile::encodeName(FuzzFolder::path()).constData());
    if (!dir)
        std::abort();
    return dir;
}

void writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n <= 0)
            std::abort();
        done += n;
    }
    // What a longer input left past the end goes; a truncation that removes nothing still costs.
    if (bytes.size() < heldSize && ::ftruncate(fd, off_t(bytes.size())) != 0)
        std::abort();
    heldSize = bytes.size();
}

// Removes every entry but the names that still lead to the held file and the ordinary files
// named alike; tells how many of the names stay.
qsizetype keepOnlyHeld(const QStringList &names, const QStringList &alike)
{
    DIR *dir = folder();
    ::rewinddir(dir);
    qsizetype kept = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (heldFile != 0 && entry->d_ino == heldFile && entry->d_type == DT_REG && names.contains(name)) {
            ++kept;
            continue;
        }
        if (entry->d_type == DT_REG && alike.contains(name))
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) != 0)
            QDir(QDir(FuzzFolder::path()).filePath(name)).removeRecursively();
    }
    return kept;
}

} // namespace

void FuzzFolder::hold(const QStringList &names, QByteArrayView bytes, const QStringList &alike)
{
    const qsizetype kept = keepOnlyHeld(names, alike);
    if (kept == names.size()) {
        writeAll(heldDescriptor, bytes);
        return;
    }
    for (qsizetype k = 0; kept > 0 && k < names.size(); ++k)
        ::unlink(nativePath(names[k]).constData()); // a name kept while another was not
    if (heldDescriptor >= 0)
        ::close(heldDescriptor);
    heldSize = 0;
    const QByteArray first = nativePath(names.first());
    heldDescriptor = ::open(first.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    struct stat made = {};
    if (heldDescriptor < 0 || ::fstat(heldDescriptor, &made) != 0)
        std::abort();
    writeAll(heldDescriptor, bytes);
    heldFile = made.st_ino;
    for (qsizetype k = 1; k < names.size(); ++k) {
        if (::link(first.constData(), nativePath(names[k]).constData()) != 0)
            std::abort();
    }
}
