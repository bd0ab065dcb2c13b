// Mirrors the INI reader's classification of lines, keeping line numbers the document drops.
#include "inilinescan.h"

#include "ininame.h"
#include "windows1252.h"

namespace {

constexpr qsizetype readerLimit = 32767; // the most sections, or values in one section, the reader keeps

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

} // namespace

IniLineScan::IniLineScan(QByteArrayView bytes)
{
    // Left in place, the mark would decode to three characters ahead of the first line, and a "["
    // there would no longer stand in the first column.
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        bytes = bytes.sliced(3);
    qsizetype begin = 0;
    int number = 0;
    // A line end at the very end of the file starts no further line, while a last line without one
    // is still scanned.
    while (begin < bytes.size()) {
        qsizetype end = begin;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        scanLine(++number, Windows1252::decode(bytes.sliced(begin, end - begin)));
        // CR LF is passed over as one line end; LF CR counts as two, with an empty line between
        // them.
        const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        begin = end + (crlf ? 2 : 1);
    }
}

int IniLineScan::headerLine(const QString &section) const
{
    const Section *found = find(section);
    return found ? found->line : 0;
}

QList<int> IniLineScan::valueLines(const QString &section) const
{
    const Section *found = find(section);
    return found ? found->values : QList<int>();
}

void IniLineScan::scanLine(int number, const QString &text)
{
    // The line is still classified afterwards, so it can yield a second message.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        suspect(number, QStringLiteral("line holds a NUL byte (column %1), which no text file holds; "
                                       "is the file damaged?")
                            .arg(nul + 1));
    }
    if (text.startsWith(u';'))
        return;
    // Tested before the "=", so "[a=b]" is a header and not a value.
    if (text.startsWith(u'['))
        header(number, text);
    else if (text.contains(u'='))
        value(number);
    else
        other(number, text);
}

void IniLineScan::header(int number, const QString &text)
{
    // Tested before the append: with 32767 sections kept, this header is the 32768th. Only the
    // first overflow, of sections or values, is remembered, and the scan goes on past it.
    if (m_sections.size() == readerLimit && m_overflowLine == 0)
        m_overflowLine = number;
    // The last bracket closes the name: "[a]b] x" names the section "a]b", and what follows is
    // dropped.
    const qsizetype close = text.lastIndexOf(u']');
    Section section;
    section.line = number;
    // A header without a usable name is still appended below, so that the values under it do not
    // end up in the section before it.
    if (close < 0) {
        suspect(number, QStringLiteral("section header has no closing \"]\"; "
                                       "the section and the values under it are ignored"));
    } else if (close == 1) {
        suspect(number, QStringLiteral("section header has an empty name; "
                                       "the section and the values under it are ignored"));
    } else {
        section.name = text.sliced(1, close - 1);
        if (const Section *first = find(section.name)) {
            suspect(number, QStringLiteral("section [%1] appears again (first on line %2); "
                                           "only the first is read")
                                .arg(section.name)
                                .arg(first->line));
        } else {
            // The size before the append is the index this section is about to get, so the append
            // must follow. A repeated name is not entered, which keeps lookups on the first
            // section of that name.
            m_firstNamed.insert(IniName::lower(section.name), m_sections.size());
        }
    }
    m_sections.append(section);
}

void IniLineScan::value(int number)
{
    if (m_sections.isEmpty()) {
        suspect(number, QStringLiteral("value line before the first section header is ignored"));
        return;
    }
    // The latest header takes the value, even one that is nameless or repeated; lookups by name
    // then never reach it.
    QList<int> &values = m_sections.last().values;
    if (values.size() == readerLimit && m_overflowLine == 0)
        m_overflowLine = number;
    values.append(number);
}

void IniLineScan::other(int number, const QString &text)
{
    const QStringView rest = trimmedBlanks(text);
    if (rest.isEmpty() || rest.startsWith(u';'))
        return; // blank, or a remark that merely does not start in the first column
    if (rest.startsWith(u'['))
        suspect(number, QStringLiteral("section header does not start in the first column and is ignored"));
    else
        suspect(number, QStringLiteral("line has no \"=\" and is ignored"));
}

// Looked up, not walked: a file of many sections would otherwise cost a walk per header.
const IniLineScan::Section *IniLineScan::find(const QString &name) const
{
    const auto found = m_firstNamed.constFind(IniName::lower(name));
    // The pointer leads into m_sections and holds only until the next append.
    return found == m_firstNamed.cend() ? nullptr : &m_sections[*found];
}

void IniLineScan::suspect(int number, const QString &message)
{
    m_suspect.append({number, message});
}
