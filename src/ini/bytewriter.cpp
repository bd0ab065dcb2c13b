/*
 * Fills one buffer through a write position that put() advances without a bounds check, so room
 * must be reserved first. With a file, making room empties the buffer, which grows only if the
 * line still does not fit.
 */
#include "ini/bytewriter.h"

#include "ini/atomicfile.h"

#include <QIODevice>

#include <algorithm>

ByteWriter::ByteWriter(qsizetype capacity, QIODevice *file)
    : m_out(qMax<qsizetype>(capacity, 256), Qt::Uninitialized), m_at(m_out.data()), m_file(file)
{
}

void ByteWriter::makeRoom(qsizetype bytes)
{
    if (m_file)
        flush();
    if (m_out.size() - used() >= bytes)
        return;
    const qsizetype at = used();
    m_out.resize(qMax(2 * m_out.size(), at + bytes));
    m_at = m_out.data() + at;
}

void ByteWriter::stream(QStringView text)
{
    if (!m_file) {
        reserve(text.size());
        put(text);
        return;
    }
    while (!text.isEmpty()) {
        if (used() == m_out.size())
            flush();
        const qsizetype piece = std::min(text.size(), m_out.size() - used());
        put(text.first(piece));
        text = text.sliced(piece);
    }
}

bool ByteWriter::flush()
{
    // After a failed write no other is tried, yet the position still returns to the start.
    m_ok = m_ok && AtomicFile::writeAll(*m_file, m_out.constData(), used());
    m_at = m_out.data();
    return m_ok;
}

QByteArray ByteWriter::take()
{
    m_out.truncate(used());
    return std::move(m_out);
}
