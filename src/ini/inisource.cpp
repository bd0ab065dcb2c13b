#include "ini/inisource.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

qint64 IniSource::read(char *to, qint64 room)
{
    if (m_device)
        return m_device->read(to, room);
    const qsizetype n = qsizetype(std::min<qint64>(room, m_bytes.size()));
    if (n > 0)
        std::memcpy(to, m_bytes.data(), size_t(n));
    m_bytes = m_bytes.sliced(n);
    return n;
}
