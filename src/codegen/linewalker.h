// The lines of a text, walked as views into it: every code and every file read is split,
// and a copy of each line would cost an allocation.
#pragma once

#include <QStringView>

#include <algorithm>

// The lines of a text, ending at CR LF, LF or CR; a text that ends with a line end has an
// empty last line after it.
class LineWalker
{
public:
    explicit LineWalker(QStringView text) : m_text(text) {}

    bool next()
    {
        if (m_next > m_text.size())
            return false;
        m_start = m_next;
        // Iterators, not indexing: every line of every text read walks through here.
        const QChar *const begin = m_text.begin();
        const QChar *const stop = m_text.end();
        // Most characters are past '\r': one comparison lets them go.
        const QChar *end = std::find_if(begin + m_start, stop,
                                        [](QChar c) { return c.unicode() <= u'\r' && (c == u'\n' || c == u'\r'); });
        const bool crlf = end != stop && *end == u'\r' && end + 1 != stop && end[1] == u'\n';
        m_end = end - begin;
        m_next = m_end + (crlf ? 2 : 1);
        ++m_number;
        return true;
    }
    QStringView line() const { return m_text.sliced(m_start, m_end - m_start); }
    qsizetype start() const { return m_start; }
    qsizetype end() const { return m_end; }
    qsizetype nextStart() const { return std::min(m_next, m_text.size()); }
    qsizetype after() const { return m_next; } // past the text after its last line
    int number() const { return m_number; }

private:
    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qsizetype m_next = 0;
    int m_number = 0;
};
