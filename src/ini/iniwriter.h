// The writer of clsINI: a document's sections as the bytes of its file. Free slots are left
// out; a blank line comes before every header but the first; lines end with CR LF, but for
// the last line of the file; text is Windows-1252 ("?" for a character it lacks). The lines a
// change left as the reader read them go out as runs of the reader's text.
#pragma once

#include "ini/inisection.h"
#include "ini/ioresult.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class ByteWriter;
struct stat;

// A character of a document that the Windows-1252 file it is written to cannot hold.
struct IniUnencodable
{
    QString section;
    QString value; // empty for the section's own name
    QString text;  // the name or parameter text that holds it
    qsizetype at = 0;
};

class IniWriter
{
public:
    // The sections must outlive the writer and stay unchanged while it works.
    explicit IniWriter(const QList<IniSection> &sections) : m_sections(sections) {}

    QByteArray toBytes() const;
    // Replaces the file with the bytes, atomically, as AtomicFile::write does.
    IoResult write(const QString &path, struct stat *written) const;
    // The first name or parameter text, in file order, with a character the bytes cannot
    // hold; none when every text can be written as it is.
    std::optional<IniUnencodable> firstUnencodable() const;

private:
    static qsizetype lastOfRun(const QList<IniValue> &values, qsizetype first);
    qsizetype encodedSize() const;
    void encode(ByteWriter &out) const;

    const QList<IniSection> &m_sections;
};
