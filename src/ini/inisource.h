// Where the INI reader takes its bytes from: a device (a file, opened for reading), a file's
// descriptor or bytes already in memory. Both hand them out the same way, a block at a time, so that one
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
    // A descriptor open for reading, read with one system call a block: a QFile adds a
    // status or a read of its own to each. `size` as for a device.
    IniSource(int descriptor, qint64 size) : m_descriptor(descriptor), m_size(size) {}
    // The bytes must outlive the source.
    explicit IniSource(QByteArrayView bytes) : m_bytes(bytes), m_size(bytes.size()) {}

    qint64 size() const { return m_size; }
    // Copies up to `room` of the next bytes to `to`; returns how many, 0 at the end and
    // -1 when the device failed (the caller asks the device why, or error() for a descriptor).
    qint64 read(char *to, qint64 room);
    int error() const { return m_error; } // errno of a descriptor's failed read, else 0

private:
    QIODevice *m_device = nullptr;
    int m_descriptor = -1;
    int m_error = 0;
    QByteArrayView m_bytes; // what is left of them
    qint64 m_size = 0;
};
