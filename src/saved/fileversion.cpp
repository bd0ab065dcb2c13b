/*
 * Turns stat results into snapshots of a file and compares them to tell whether it may have
 * changed. Snapshots from the path are doubted by their age, those of a finished write only when
 * the inode is 0.
 */
#include "saved/fileversion.h"

#include <QFile>

#include <ctime>
#include <sys/stat.h>

namespace {

constexpr qint64 doubtWindow = 1000000000; // 1 s, the coarsest timestamps of common file systems

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

FileVersion FileVersion::of(const QString &path)
{
    // Read before stat, so a change landing in between gives a negative age and stays in doubt.
    const qint64 at = now();
    struct stat st;
    return taken(::stat(QFile::encodeName(path).constData(), &st) == 0 ? &st : nullptr, at);
}

FileVersion FileVersion::taken(const struct stat *st, qint64 at)
{
    FileVersion v;
    if (!st) {
        v.m_inDoubt = false; // nothing there; a file that appears is a new version
        return v;
    }
    v = fromStatus(*st);
    // Changed at 10.4 s: asked at 11.2 s it is in doubt, at 11.4 s no longer.
    v.m_inDoubt = at - qMax(v.m_modified, v.m_changed) < doubtWindow;
    return v;
}

qint64 FileVersion::now()
{
    timespec t;
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

FileVersion FileVersion::fromStatus(const struct stat &st)
{
    // Leaves m_inDoubt at its default of true; callers settle it.
    FileVersion v;
    v.m_exists = true;
    v.m_device = st.st_dev;
    v.m_inode = st.st_ino;
    v.m_size = st.st_size;
    v.m_modified = nanoseconds(st.st_mtim);
    v.m_changed = nanoseconds(st.st_ctim);
    return v;
}

FileVersion FileVersion::written(const struct stat &st)
{
    FileVersion v = fromStatus(st);
    v.m_inDoubt = st.st_ino == 0;
    return v;
}

bool FileVersion::mayHaveChanged(const QString &path) const
{
    return m_inDoubt || !(of(path) == *this);
}

bool FileVersion::operator==(const FileVersion &other) const
{
    // m_inDoubt is left out, so a doubted snapshot can still equal a settled one.
    return m_exists == other.m_exists && m_device == other.m_device && m_inode == other.m_inode
           && m_size == other.m_size && m_modified == other.m_modified && m_changed == other.m_changed;
}
