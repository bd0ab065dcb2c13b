// Encodes the text of an INI document into a buffer, a line at a time. Without a file the
// buffer grows to take the whole text; with one, a full buffer goes to the file and is used
// again, so that it stays in the processor's cache and a large document is never in memory
// twice.
#pragma once

#include "ini/windows1252.h"

#include <QByteArray>
#include <QStringView>

class QIODevice;

class ByteWriter
{
public:
    explicit ByteWriter(qsizetype capacity, QIODevice *file = nullptr);

    // Makes room for a line of up to `bytes` bytes.
    void reserve(qsizetype bytes)
    {
        if (m_out.size() - used() < bytes)
            makeRoom(bytes);
    }
    void put(const char *ascii)
    {
        while (*ascii)
            *m_at++ = *ascii++;
    }
    void put(QStringView text) { m_at = Windows1252::encodeInto(m_at, text); }
    // Text of any length, many lines at once: without a file the buffer grows to take it,
    // with one it goes through the buffer a buffer's worth at a time.
    void stream(QStringView text);

    // Hands what the buffer holds to the file; false once a write to it has failed.
    bool flush();
    // The whole text, when there is no file.
    QByteArray take();

private:
    qsizetype used() const { return m_at - m_out.constData(); }
    void makeRoom(qsizetype bytes);

    QByteArray m_out;
    char *m_at;
    QIODevice *m_file;
    bool m_ok = true;
};
