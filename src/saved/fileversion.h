// Which version of a file is on disk, as stat(2) tells it: device, inode, size and the
// times of the last change to the nanosecond. Every write of savedWS.ini puts a new file
// in place with a modification time later than the old one's, so two versions it writes
// never look alike. A version taken within a second of the file's last change is in doubt:
// another program may change the file in place again within the clock's granularity, so
// the file is read again rather than trusted.
#pragma once

#include <QString>
#include <QtGlobal>

struct stat;

class FileVersion
{
public:
    // The version on disk now; an absent file is a version too.
    static FileVersion of(const QString &path);
    // The version a status of the path shows, as `of` would; null when nothing was there.
    // `at`: the clock (now()) read before the status was taken, so that the doubt is
    // judged as of then.
    static FileVersion taken(const struct stat *st, qint64 at);
    static qint64 now(); // ns since the epoch
    // The version a write of this program has just put in place, from the status of its own
    // descriptor: never in doubt. A status without an inode (none could be taken) is.
    static FileVersion written(const struct stat &st);

    // True when the file on disk may not be this version any more.
    bool mayHaveChanged(const QString &path) const;
    bool operator==(const FileVersion &other) const;
    // Read once the file is read: a change in between leaves this version in doubt.
    void doubt() { m_inDoubt = true; }

private:
    static FileVersion fromStatus(const struct stat &st);

    bool m_exists = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_modified = 0; // ns since the epoch
    qint64 m_changed = 0;  // status change, ns since the epoch
    bool m_inDoubt = true; // a version never taken is in doubt
};
