/*
 * Serves each read from the device if there is one, else the descriptor, else the bytes in memory.
 */
#include "ini/inisource.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

qint64 IniSource::read(char *to, qint64 room)
{
    if (m_device)
        return m_device->read(to, room);
    if (m_descriptor >= 0) {
        ssize_t n = 0;
        // A signal can interrupt the call before any byte arrives; that is no failure, so it is
        // repeated.
        do
            n = ::read(m_descriptor, to, size_t(room));
        while (n < 0 && errno == EINTR);
        m_error = n < 0 ? errno : 0;
        return n;
    }
    const qsizetype n = qsizetype(std::min<qint64>(room, m_bytes.size()));
    if (n > 0)
        std::memcpy(to, m_bytes.data(), size_t(n));
    m_bytes = m_bytes.sliced(n);
    return n;
}
