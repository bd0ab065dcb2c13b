#include "ini/inireader.h"

#include "ini/inilimits.h"
#include "ini/textarena.h"
#include "ini/windows1252.h"

#include <QIODevice>
#include <QStringBuilder>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype maxSlots = IniLimits::MaxSlots;
// A source smaller than a block reads into a buffer of its size, but of no fewer bytes
// than these (unless the block is smaller), in case a device gives more than it said.
constexpr qsizetype smallestBlock = 4096;

// UTF-8 as it stands: a U+FEFF inside the text is a character like any other (Qt's own
// decoding would drop it at the start of every piece), a bad sequence becomes U+FFFD.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

const QByteArrayView utf8Mark("\xEF\xBB\xBF");

const char *findByte(const char *begin, const char *end, char c)
{
    const void *hit = std::memchr(begin, c, static_cast<size_t>(end - begin));
    return hit ? static_cast<const char *>(hit) : end;
}

const char *findLastByte(const char *begin, const char *end, char c)
{
    const void *hit = ::memrchr(begin, c, static_cast<size_t>(end - begin));
    return hit ? static_cast<const char *>(hit) : end;
}

// The next line end in a piece of the file: one vectorised search for each kind of break,
// each resumed only once the reading has passed its last hit, so that a file of lone LFs
// (or lone CRs) is still searched once through.
class BreakFinder
{
public:
    explicit BreakFinder(const char *end) : m_end(end) {}

    const char *next(const char *from)
    {
        if (!m_cr || m_cr < from)
            m_cr = findByte(from, m_end, '\r');
        if (!m_lf || m_lf < from)
            m_lf = findByte(from, m_end, '\n');
        return std::min(m_cr, m_lf);
    }

private:
    const char *const m_end;
    const char *m_cr = nullptr;
    const char *m_lf = nullptr;
};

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
    // `bytes`, the size of the file, bounds its text in the arena: a value line of it
    // takes at most one character more there than it has bytes (a CR LF for a lone line
    // end), and every line but the last ends in at least one byte.
    LineParser(bool utf8, qsizetype bytes, IniLineReport *report)
        : m_utf8(utf8), m_report(report), m_arena(bytes + bytes / 2 + 2)
    {
        outcome.utf8 = utf8;
    }

    // The last section's value lines are complete; call once, after the last line.
    void finish()
    {
        if (!outcome.sections.isEmpty())
            closeSection();
        for (IniSection &section : outcome.sections)
            section.ValueCount = static_cast<qint16>(section.Values.size());
    }

    // Reads the lines in [p, end) and returns where it stopped: at the end, at a line that
    // may go on in the next piece of the file (unless this is the last), or, when a limit
    // was passed, at the line that passed it (and then `stopped` is set).
    const char *lines(const char *p, const char *end, bool last)
    {
        BreakFinder breaks(end);
        while (p < end) {
            const char *lineEnd = breaks.next(p);
            // The line, or a CR LF that ends it, may go on in the next piece.
            if (!last && (lineEnd == end || (*lineEnd == '\r' && lineEnd + 1 == end)))
                return p;
            if (!line(p, lineEnd)) {
                stopped = true;
                return p;
            }
            if (lineEnd == end)
                return end;
            p = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
        }
        return p;
    }

    // Returns false when a limit was passed and reading must stop.
    bool line(const char *begin, const char *end)
    {
        ++m_number;
        if (m_report)
            startReport(begin, end);
        if (begin == end)
            return true;
        if (*begin == ';') {
            ++outcome.remarkLines;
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
    bool stopped = false;

private:
    // A name or parameter text, in the arena.
    QString text(const char *begin, const char *end)
    {
        const QByteArrayView bytes(begin, end);
        char16_t *out = m_arena.room(bytes.size());
        if (!m_utf8) {
            Windows1252::decodeInto(out, bytes);
            return m_arena.take(bytes.size());
        }
        // UTF-8 never gives more characters than it has bytes.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QChar *start = reinterpret_cast<QChar *>(out);
        return m_arena.take(utf8.appendToBuffer(start, bytes) - start);
    }

    // The text of a skipped line: a string of its own, which does not keep the arena.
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
            // Joined, not formatted, the column's digits written in place: a damaged file may
            // have one on every line, and then the message is the one text made for it.
            char column[24];
            const char *columnEnd = std::to_chars(column, column + sizeof column, nul - begin + 1).ptr;
            line.problems += QString(u"line holds a NUL byte (column "_s % QLatin1StringView(column, columnEnd)
                                     % u"), which no text file holds; is the file damaged?"_s);
        }
        // Checked whole: a sequence cut off at the line's end is no UTF-8 either.
        if (m_utf8 && !QByteArrayView(begin, end).isValidUtf8())
            line.problems += u"line is not valid UTF-8 text, as the file's byte-order mark says it is"_s;
        m_report->lines.append(std::move(line));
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
            ++outcome.remarkLines;
            classify(IniLine::Remark);
            return;
        }
        skip(begin, end);
        classify(IniLine::Ignored, *first == '['
                                       ? u"section header does not start in the first column and is ignored"_s
                                       : u"line has no \"=\" and is ignored"_s);
    }

    bool header(const char *begin, const char *end)
    {
        if (outcome.sections.size() == maxSlots) {
            passedLimit(u"more than %1 sections"_s.arg(maxSlots));
            return false;
        }
        // Before this header's name goes into the arena.
        if (!outcome.sections.isEmpty())
            closeSection();
        IniSection section;
        const char *bracket = findLastByte(begin, end, ']');
        const char *close = bracket == end ? begin : bracket + 1;
        // close is one past the last "]"; a header without one, or without a name between
        // the brackets, stays a free slot.
        QString problem;
        if (close > begin + 2) {
            section.Name = text(begin + 1, close - 1);
        } else {
            skip(begin, end);
            problem = close == begin ? u"section header has no closing \"]\"; "
                                       "the section and the values under it are ignored"_s
                                     : u"section header has an empty name; "
                                       "the section and the values under it are ignored"_s;
        }
        outcome.sections.append(std::move(section));
        m_sectionStart = m_arena.mark();
        m_allNamed = true;
        classify(IniLine::Header, problem);
        return true;
    }

    bool value(const char *begin, const char *eq, const char *end)
    {
        if (outcome.sections.isEmpty()) {
            skip(begin, end); // before the first header: dropped
            classify(IniLine::Ignored, u"value line before the first section header is ignored"_s);
            return true;
        }
        IniSection &section = outcome.sections.last();
        if (section.Values.size() == maxSlots) {
            passedLimit(u"more than %1 values in section \"%2\""_s.arg(QString::number(maxSlots), section.Name));
            return false;
        }

        // The parameter text ends at the first ";", loses the blanks at both ends, then
        // ends at the first tab. Blanks are never tabs, so it ends at whichever of the two
        // comes first: at a tab nothing is trimmed before the cut.
        const char *first = eq + 1;
        const char *remark = findByte(first, end, ';');
        const char *last = findByte(first, remark, '\t');
        const bool atTab = last != remark;
        const IniLine::Cut cut = atTab ? IniLine::AtTab : remark != end ? IniLine::AtRemark : IniLine::NotCut;
        outcome.remarkLines += remark != end;
        while (!atTab && last > first && last[-1] == ' ')
            --last;
        while (first < last && *first == ' ')
            ++first;
        // Each "," ends a parameter, so an empty text gives one empty parameter.
        qsizetype commas = 0;
        for (const char *c = first; c != last; ++c)
            commas += (*c == ',');
        if (commas + 1 > maxSlots) {
            passedLimit(u"more than %1 parameters in one value"_s.arg(maxSlots));
            return false;
        }

        if (eq == begin) {
            skip(begin, end); // kept as a free slot, which is never written
            m_allNamed = false;
        }
        // The arena holds the line as the writer writes it.
        IniValue value;
        value.Name = text(begin, eq);
        m_arena.put(u"=");
        value.setJoined(text(first, last), commas + 1);
        m_arena.put(u"\r\n");
        section.Values.append(std::move(value));
        if (m_report) {
            classify(IniLine::Value);
            m_report->lines.last().value = qint32(section.Values.size() - 1);
            m_report->lines.last().cut = cut;
        }
        return true;
    }

    // The value lines of the last section, in the arena since its header, are the writer's.
    void closeSection()
    {
        if (m_allNamed)
            outcome.sections.last().valueLines = m_arena.since(m_sectionStart);
    }

    qint64 m_number = 0;
    const bool m_utf8;
    IniLineReport *const m_report;
    TextArena m_arena;
    TextArena::Mark m_sectionStart;
    bool m_allNamed = true; // no value of the last section has an empty name
};

void startReport(IniLineReport *report, bool utf8)
{
    if (report)
        *report = {{}, utf8, 0};
}

IniReader::Outcome finish(LineParser &parser)
{
    parser.finish();
    return std::move(parser.outcome);
}

} // namespace

IniReader::Outcome IniReader::parse(QByteArrayView bytes, IniLineReport *report)
{
    IniSource source(bytes);
    return read(source, report);
}

IniReader::Outcome IniReader::read(QIODevice &file, qint64 size, IniLineReport *report, qsizetype blockBytes)
{
    IniSource source(file, size);
    return read(source, report, blockBytes);
}

IniReader::Outcome IniReader::read(IniSource &source, IniLineReport *report, qsizetype blockBytes)
{
    // A small file needs no whole block: room for all of it and the read that finds its end.
    const qint64 room = std::clamp<qint64>(source.size() + 1, std::min<qsizetype>(blockBytes, smallestBlock),
                                           blockBytes);
    QByteArray buffer(std::max<qsizetype>(qsizetype(room), utf8Mark.size()), Qt::Uninitialized);
    qsizetype held = 0;  // bytes in the buffer
    qsizetype start = 0; // where its first line begins
    bool last = false;
    std::optional<LineParser> parser;
    while (!last && !(parser && parser->stopped)) {
        // A line longer than the buffer makes it grow.
        if (held == buffer.size())
            buffer.resize(2 * buffer.size());
        const qint64 got = source.read(buffer.data() + held, buffer.size() - held);
        last = got <= 0;
        held += std::max<qint64>(got, 0);
        if (!parser) {
            if (held < utf8Mark.size() && !last)
                continue;
            const bool utf8 = QByteArrayView(buffer).first(held).startsWith(utf8Mark);
            start = utf8 ? utf8Mark.size() : 0;
            startReport(report, utf8);
            parser.emplace(utf8, static_cast<qsizetype>(source.size()), report);
        }
        const char *begin = buffer.constData();
        const char *done = parser->lines(begin + start, begin + held, last);
        // What is left begins a line that the next block goes on with.
        held -= done - begin;
        std::memmove(buffer.data(), done, static_cast<size_t>(held));
        start = 0;
    }
    return finish(*parser); // the last block always makes one
}
