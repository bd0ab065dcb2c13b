// Where the INI reader takes its bytes from: a device (a file, opened for reading) or bytes
// already in memory. Both hand them out the same way, a block at a time, so that one
// reading loop serves both and what is tested of one is tested of the other.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

class IniSource
{
public:
    // `size`, the device's, is room for all of its text.
    IniSource(QIODevice &device, qint64 size) : m_device(&device), m_size(size) {}
    // The bytes must outlive the source.
    explicit IniSource(QByteArrayView bytes) : m_bytes(bytes), m_size(bytes.size()) {}

    qint64 size() const { return m_size; }
    // Copies up to `room` of the next bytes to `to`; returns how many, 0 at the end and
    // -1 when the device failed (the caller asks the device why).
    qint64 read(char *to, qint64 room);

private:
    QIODevice *m_device = nullptr;
    QByteArrayView m_bytes; // what is left of them
    qint64 m_size = 0;
};
