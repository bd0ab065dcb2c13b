#include "inireader.h"

#include "inilimits.h"
#include "windows1252.h"

#include <QStringDecoder>

#include <cstring>

namespace {

constexpr qsizetype maxSlots = IniLimits::MaxSlots;

// UTF-8 as it stands: a U+FEFF inside the text is a character like any other (Qt's own
// decoding would drop it at the start of every piece), a bad sequence becomes U+FFFD.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

const char *findByte(const char *begin, const char *end, char c)
{
    const void *hit = std::memchr(begin, c, size_t(end - begin));
    return hit ? static_cast<const char *>(hit) : end;
}

// Nothing but blanks and tabs; or a remark after them.
const char *pastBlanks(const char *begin, const char *end)
{
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    return begin;
}

// One classification of every line: the document is built from it, the lines a rewrite
// would drop are counted by it, and the report, when asked for, is written from it.
class LineParser
{
public:
    LineParser(bool utf8, IniLineReport *report) : m_utf8(utf8), m_report(report) { outcome.utf8 = utf8; }

    // Returns false when a limit was passed and reading must stop.
    bool line(const char *begin, const char *end)
    {
        ++m_number;
        if (m_report)
            startReport(begin, end);
        if (begin == end)
            return true;
        if (*begin == ';') {
            classify(IniLine::Remark);
            return true;
        }
        if (*begin == '[')
            return header(begin, end);
        const char *eq = findByte(begin, end, '=');
        if (eq == end) {
            other(begin, end);
            return true;
        }
        return value(begin, eq, end);
    }

    IniReader::Outcome outcome;

private:
    QString decode(const char *begin, const char *end)
    {
        if (!m_utf8)
            return Windows1252::decode(QByteArrayView(begin, end));
        return decodeUtf8(QByteArrayView(begin, end));
    }

    // A blank line unless told otherwise; a NUL byte or bad UTF-8 is a problem whatever
    // the line is.
    void startReport(const char *begin, const char *end)
    {
        IniLine line;
        if (const char *nul = findByte(begin, end, '\0'); nul != end) {
            line.problems += QStringLiteral("line holds a NUL byte (column %1), which no text file holds; "
                                          "is the file damaged?")
                               .arg(nul - begin + 1);
        }
        if (m_utf8) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            const QString text = utf8(QByteArrayView(begin, end));
            if (utf8.hasError())
                line.problems += QStringLiteral("line is not valid UTF-8 text, as the file's byte-order mark says it is");
        }
        m_report->lines.append(line);
    }

    void classify(IniLine::Kind kind, const QString &problem = {})
    {
        if (!m_report)
            return;
        IniLine &line = m_report->lines.last();
        line.kind = kind;
        if (!problem.isEmpty())
            line.problems += problem;
        if (kind == IniLine::Header || kind == IniLine::Value)
            line.section = qint32(outcome.sections.size() - 1);
    }

    void passedLimit(const QString &what)
    {
        outcome.overflow = what;
        if (m_report) {
            m_report->overflowLine = m_number;
            m_report->lines.last().kind = IniLine::Ignored;
        }
    }

    void skip(const char *begin, const char *end)
    {
        if (outcome.skippedLines++ == 0)
            outcome.firstSkipped = {m_number, decode(begin, end)};
    }

    // A line without "=" that is no header: blank, a remark after blanks, or a mistake.
    void other(const char *begin, const char *end)
    {
        const char *first = pastBlanks(begin, end);
        if (first == end) {
            classify(IniLine::Blank);
            return;
        }
        if (*first == ';') {
            classify(IniLine::Remark);
            return;
        }
        skip(begin, end);
        classify(IniLine::Ignored, *first == '['
                                       ? QStringLiteral("section header does not start in the first column and is ignored")
                                       : QStringLiteral("line has no \"=\" and is ignored"));
    }

    bool header(const char *begin, const char *end)
    {
        if (outcome.sections.size() == maxSlots) {
            passedLimit(QStringLiteral("more than %1 sections").arg(maxSlots));
            return false;
        }
        IniSection section;
        const char *close = end;
        while (close > begin && close[-1] != ']')
            --close;
        // close is one past the last "]"; a header without one, or without a name between
        // the brackets, stays a free slot.
        QString problem;
        if (close > begin + 2) {
            section.Name = decode(begin + 1, close - 1);
        } else {
            skip(begin, end);
            problem = close == begin ? QStringLiteral("section header has no closing \"]\"; "
                                                      "the section and the values under it are ignored")
                                     : QStringLiteral("section header has an empty name; "
                                                      "the section and the values under it are ignored");
        }
        outcome.sections.append(std::move(section));
        classify(IniLine::Header, problem);
        return true;
    }

    bool value(const char *begin, const char *eq, const char *end)
    {
        if (outcome.sections.isEmpty()) {
            skip(begin, end); // before the first header: dropped
            classify(IniLine::Ignored, QStringLiteral("value line before the first section header is ignored"));
            return true;
        }
        IniSection &section = outcome.sections.last();
        if (section.Values.size() == maxSlots) {
            passedLimit(QStringLiteral("more than %1 values in section \"%2\"").arg(QString::number(maxSlots), section.Name));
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
        const IniLine::Cut cut = last == end ? IniLine::NotCut : atTab ? IniLine::AtTab : IniLine::AtRemark;
        while (!atTab && last > first && last[-1] == ' ')
            --last;
        while (first < last && *first == ' ')
            ++first;
        // Each "," ends a parameter, so an empty text gives one empty parameter.
        if (commas + 1 > maxSlots) {
            passedLimit(QStringLiteral("more than %1 parameters in one value").arg(maxSlots));
            return false;
        }

        if (eq == begin)
            skip(begin, end); // kept as a free slot, which is never written
        IniValue value;
        value.Name = decode(begin, eq);
        value.setJoined(decode(first, last), commas + 1);
        section.Values.append(std::move(value));
        if (m_report) {
            classify(IniLine::Value);
            m_report->lines.last().value = qint32(section.Values.size() - 1);
            m_report->lines.last().cut = cut;
        }
        return true;
    }

    qint64 m_number = 0;
    const bool m_utf8;
    IniLineReport *const m_report;
};

} // namespace

IniReader::Outcome IniReader::parse(QByteArrayView bytes, IniLineReport *report)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    // The byte-order mark says the text is UTF-8; unmarked text is Windows-1252.
    const bool utf8 = bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"));
    if (utf8)
        p += 3;
    if (report)
        *report = {{}, utf8, 0};

    LineParser parser(utf8, report);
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
