#include "ini/iniwriter.h"

#include "ini/atomicfile.h"
#include "ini/bytewriter.h"
#include "ini/windows1252.h"

#include <algorithm>

namespace {

// The writer's buffer: many lines a write to the file, few writes a file, and still within
// the processor's cache.
constexpr qsizetype writeBuffer = 256 * 1024;

// Whether the value's name and parameters lie in one text with just the "=" between, as the
// reader left them: then that text is the value's line as the writer writes it.
bool holdsItsLine(const IniValue &value)
{
    return !value.Name.isEmpty()
           && value.joinedParameters().utf16() == QStringView(value.Name).utf16() + value.Name.size() + 1;
}

qsizetype firstUnencodableAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Windows1252::canEncode(text[i]))
            return i;
    }
    return -1;
}

} // namespace

// The last of the values from `first` on whose lines follow one another in the reader's
// text, CR LF between them: a change leaves the lines it did not touch so, and they are
// written as one text. `first` itself when no other follows it so.
qsizetype IniWriter::lastOfRun(const QList<IniValue> &values, qsizetype first)
{
    if (!holdsItsLine(values[first]))
        return first;
    qsizetype last = first;
    while (last + 1 < values.size()) {
        const IniValue &next = values[last + 1];
        const QStringView end = values[last].joinedParameters();
        if (!holdsItsLine(next) || QStringView(next.Name).utf16() != end.utf16() + end.size() + 2)
            break;
        ++last;
    }
    return last;
}

// The text of the document, line by line, into out.
void IniWriter::encode(ByteWriter &out) const
{
    for (qsizetype m = 0; m < m_sections.size(); ++m) {
        const IniSection &section = m_sections[m];
        if (section.Name.isEmpty())
            continue;
        out.reserve(section.Name.size() + 7); // an empty line, "[", "]" and a line end
        if (m > 0)
            out.put("\r\n");
        out.put("[");
        out.put(section.Name);
        out.put("]\r\n");
        const bool lastSection = m == m_sections.size() - 1;
        if (!section.valueLines.isNull()) {
            // Its last value slot is named: at the end of the file no line end follows it.
            out.stream(QStringView(section.valueLines).chopped(lastSection ? 2 : 0));
            continue;
        }
        const QList<IniValue> &values = section.Values;
        for (qsizetype o = 0; o < values.size(); ++o) {
            const IniValue &value = values[o];
            if (value.Name.isEmpty())
                continue;
            const qsizetype last = lastOfRun(values, o);
            if (last > o) {
                // The lines still lie in the reader's text one after the other, as written.
                const char16_t *begin = QStringView(values[o].Name).utf16();
                const QStringView end = values[last].joinedParameters();
                out.stream(QStringView(begin, end.utf16() + end.size()));
                o = last;
            } else {
                out.reserve(value.Name.size() + value.joinedParameters().size() + 3); // "=" and a line end
                out.put(value.Name);
                out.put("=");
                out.put(value.joinedParameters());
            }
            const bool lastOfFile = o == values.size() - 1 && lastSection;
            if (!lastOfFile) {
                out.reserve(2);
                out.put("\r\n");
            }
        }
    }
}

// At least the bytes encode writes: one a character (a character Windows-1252 lacks is one
// "?"), and the brackets, "=" and line ends of each line.
qsizetype IniWriter::encodedSize() const
{
    qsizetype bytes = 0;
    for (const IniSection &section : m_sections) {
        bytes += section.Name.size() + 7;
        if (!section.valueLines.isNull()) {
            bytes += section.valueLines.size();
            continue;
        }
        for (const IniValue &value : section.Values)
            bytes += value.Name.size() + value.joinedParameters().size() + 3;
    }
    return bytes;
}

QByteArray IniWriter::toBytes() const
{
    // Sized to the text, so that it never grows; a small document takes a small buffer.
    ByteWriter out(encodedSize());
    encode(out);
    return out.take();
}

IoResult IniWriter::write(const QString &path, struct stat *written) const
{
    return AtomicFile::write(
        path,
        [this](QIODevice &file) {
            ByteWriter out(std::min(writeBuffer, encodedSize()), &file);
            encode(out);
            return out.flush();
        },
        written);
}

std::optional<IniUnencodable> IniWriter::firstUnencodable() const
{
    for (const IniSection &section : m_sections) {
        if (section.Name.isEmpty())
            continue; // never written
        if (const qsizetype at = firstUnencodableAt(section.Name); at >= 0)
            return IniUnencodable{section.Name, QString(), section.Name, at};
        for (const IniValue &value : section.Values) {
            if (value.Name.isEmpty())
                continue;
            for (const QStringView text : {QStringView(value.Name), value.joinedParameters()}) {
                if (const qsizetype at = firstUnencodableAt(text); at >= 0)
                    return IniUnencodable{section.Name, value.Name, text.toString(), at};
            }
        }
    }
    return std::nullopt;
}
