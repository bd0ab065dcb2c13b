#include "inireader.h"

#include "windows1252.h"

#include <cstring>

namespace {

constexpr qsizetype maxSlots = 32767;

const char *findByte(const char *begin, const char *end, char c)
{
    const void *hit = std::memchr(begin, c, size_t(end - begin));
    return hit ? static_cast<const char *>(hit) : end;
}

// Blank, or a remark after blanks: what a reader of the file sees as no content.
bool isBlankOrRemark(const char *begin, const char *end)
{
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    return begin == end || *begin == ';';
}

class LineParser
{
public:
    // Returns false when a limit was passed and reading must stop.
    bool line(const char *begin, const char *end)
    {
        ++m_number;
        if (begin == end || *begin == ';')
            return true;
        if (*begin == '[')
            return header(begin, end);
        const char *eq = findByte(begin, end, '=');
        if (eq == end) {
            if (!isBlankOrRemark(begin, end))
                skip(begin, end);
            return true;
        }
        return value(begin, eq, end);
    }

    IniReader::Outcome outcome;

private:
    void skip(const char *begin, const char *end)
    {
        if (outcome.skippedLines++ == 0)
            outcome.firstSkipped = {m_number, Windows1252::decode(QByteArrayView(begin, end))};
    }

    bool header(const char *begin, const char *end)
    {
        if (outcome.sections.size() == maxSlots) {
            outcome.overflow = QStringLiteral("more than 32767 sections");
            return false;
        }
        IniSection section;
        const char *close = end;
        while (close > begin && close[-1] != ']')
            --close;
        // close is one past the last "]"; a header without one, or without a name between
        // the brackets, stays a free slot.
        if (close > begin + 2)
            section.Name = Windows1252::decode(QByteArrayView(begin + 1, close - 1));
        else
            skip(begin, end);
        outcome.sections.append(std::move(section));
        return true;
    }

    bool value(const char *begin, const char *eq, const char *end)
    {
        if (outcome.sections.isEmpty()) {
            skip(begin, end); // before the first header: dropped
            return true;
        }
        IniSection &section = outcome.sections.last();
        if (section.Values.size() == maxSlots) {
            outcome.overflow = QStringLiteral("more than 32767 values in section \"%1\"").arg(section.Name);
            return false;
        }

        // The parameter text ends at the first ";", loses the blanks at both ends, then
        // ends at the first tab. Blanks are never tabs, so one pass finds where it ends:
        // at a tab that comes first nothing is trimmed before the cut.
        const char *first = eq + 1;
        const char *last = first;
        qsizetype commas = 0;
        bool atTab = false;
        for (; last != end; ++last) {
            if (*last == ';')
                break;
            if (*last == '\t') {
                atTab = true;
                break;
            }
            commas += (*last == ',');
        }
        while (!atTab && last > first && last[-1] == ' ')
            --last;
        while (first < last && *first == ' ')
            ++first;
        // Each "," ends a parameter, so an empty text gives one empty parameter.
        if (commas + 1 > maxSlots) {
            outcome.overflow = QStringLiteral("more than 32767 parameters in one value");
            return false;
        }

        if (eq == begin)
            skip(begin, end); // kept as a free slot, which is never written
        IniValue value;
        value.Name = Windows1252::decode(QByteArrayView(begin, eq));
        value.setJoined(Windows1252::decode(QByteArrayView(first, last)), commas + 1);
        section.Values.append(std::move(value));
        return true;
    }

    qint64 m_number = 0;
};

} // namespace

IniReader::Outcome IniReader::parse(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    // A UTF-8 byte-order mark would otherwise hide the first header.
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        p += 3;

    LineParser parser;
    while (p < end) {
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        if (!parser.line(p, lineEnd))
            break;
        if (lineEnd == end)
            break;
        p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
    }

    for (IniSection &section : parser.outcome.sections)
        section.ValueCount = qint16(section.Values.size());
    return std::move(parser.outcome);
}
