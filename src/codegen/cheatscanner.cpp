#include "codegen/cheatscanner.h"

#include "codegen/linewalker.h"

#include <QMap>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QStringView unquoted(QStringView text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return text.sliced(1, text.size() - 2);
    return text;
}

bool isPlainHeader(QStringView trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"');
}

// "cn NAME" in a mupen64plus block; "cn" alone has an empty name.
std::optional<QStringView> mupenName(QStringView trimmed)
{
    if (trimmed == u"cn")
        return QStringView();
    if (trimmed.size() > 2 && trimmed.startsWith(u"cn") && trimmed[2].isSpace())
        return trimmed.sliced(3).trimmed();
    return std::nullopt;
}

// The name of a quoted, "$" or "cn" header, and how its cheat's lines are written.
std::optional<std::pair<QStringView, CheatScanner::Body>> header(QStringView trimmed)
{
    using Body = CheatScanner::Body;
    if (isPlainHeader(trimmed))
        return std::pair{trimmed.sliced(1, trimmed.size() - 2), Body::Plain};
    if (trimmed.startsWith(u'$'))
        return std::pair{trimmed.sliced(1).trimmed(), Body::Listed};
    if (const std::optional<QStringView> name = mupenName(trimmed))
        return std::pair{*name, Body::Listed};
    return std::nullopt;
}

qsizetype digitsFrom(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
        ++end;
    return end - at;
}

// "cheats = N", or "cheatK_desc = ...", "cheatK_code = ..." and "cheatK_enable = ...".
struct RetroArchLine
{
    enum Kind { Count, Desc, Code, Enable } kind = Count;
    int index = 0;
    QStringView value;
};

std::optional<RetroArchLine> retroArchLine(QStringView trimmed)
{
    if (!trimmed.startsWith(u"cheat"))
        return std::nullopt;
    RetroArchLine line;
    qsizetype at = 5;
    if (trimmed.sliced(at).startsWith(u's')) {
        ++at;
    } else {
        const qsizetype digits = digitsFrom(trimmed, at);
        bool ok = false;
        line.index = trimmed.sliced(at, digits).toInt(&ok);
        if (digits == 0 || !ok || !trimmed.sliced(at + digits).startsWith(u'_'))
            return std::nullopt;
        at += digits + 1;
        static const std::pair<QStringView, RetroArchLine::Kind> keys[] = {{u"desc", RetroArchLine::Desc},
                                                                           {u"code", RetroArchLine::Code},
                                                                           {u"enable", RetroArchLine::Enable}};
        const auto *key = std::find_if(std::begin(keys), std::end(keys),
                                       [&](const auto &k) { return trimmed.sliced(at).startsWith(k.first); });
        if (key == std::end(keys))
            return std::nullopt;
        line.kind = key->second;
        at += key->first.size();
    }
    const QStringView rest = trimmed.sliced(at).trimmed();
    if (!rest.startsWith(u'='))
        return std::nullopt;
    line.value = rest.sliced(1).trimmed();
    return line;
}

// "NAME - K/N", " - K/N" or "- K/N": the header of part K of N of one code.
struct PartName
{
    QStringView base;
    int k = 0;
    int n = 0;
};

std::optional<PartName> partName(QStringView name)
{
    qsizetype end = name.size();
    const auto number = [&](int &into) {
        qsizetype at = end;
        while (at > 0 && name[at - 1].isDigit() && name[at - 1].unicode() < 0x80)
            --at;
        bool ok = false;
        into = name.sliced(at, end - at).toInt(&ok);
        end = at;
        return ok && at < name.size();
    };
    PartName part;
    if (!number(part.n) || end == 0 || name[end - 1] != u'/')
        return std::nullopt;
    --end;
    if (!number(part.k) || end < 2 || !name[end - 1].isSpace() || name[end - 2] != u'-')
        return std::nullopt;
    end -= 2;
    if (end > 0 && !name[end - 1].isSpace())
        return std::nullopt;
    if (part.k < 1 || part.k > part.n)
        return std::nullopt;
    part.base = name.first(end).trimmed();
    return part;
}

// The parts "NAME - 1/N" to "NAME - N/N" of one code, one after the other; a part without
// lines is missing from an emulator's file, so a part may follow any earlier one.
class PartJoiner
{
public:
    explicit PartJoiner(const std::function<void(const CheatScanner::Code &)> &found) : m_found(found) {}

    // Takes the part's lines, and leaves `lines` empty (with room) for the next part.
    void add(QStringView name, int line, QList<CodeLine> &lines)
    {
        const std::optional<PartName> part = partName(name);
        const bool continues = m_open && m_part && part && part->n == m_part->n && part->k > m_part->k
                               && part->base == m_part->base;
        if (!continues) {
            flush();
            m_code.lines.clear(); // keeps its room for the next code
            m_code.name = part ? part->base : name;
            m_code.line = line;
            m_code.threeParts = part && part->n == 3;
            m_open = true;
        }
        // A code's first part hands its lines over without a copy: most codes have one part.
        if (m_code.lines.isEmpty())
            m_code.lines.swap(lines);
        else
            m_code.lines.append(lines);
        lines.clear();
        m_part = part;
        if (part && part->k == part->n)
            flush();
    }

    void flush()
    {
        if (m_open)
            m_found(m_code);
        m_open = false;
        m_part.reset();
    }

private:
    const std::function<void(const CheatScanner::Code &)> &m_found;
    CheatScanner::Code m_code;
    bool m_open = false;
    std::optional<PartName> m_part;
};

// A RetroArch file's cheats, taken in the order of their numbers when the file ends, at
// its next "cheats =" line or at a number seen twice (another file pasted after it).
class RetroArchGroup
{
public:
    void count(QStringView line, int number)
    {
        m_countLine = line;
        m_countNumber = number;
    }

    bool holds(const RetroArchLine &line) const
    {
        const auto entry = m_entries.constFind(line.index);
        if (entry == m_entries.cend() || line.kind == RetroArchLine::Enable)
            return false;
        return (line.kind == RetroArchLine::Desc ? entry->descLine : entry->codeLine) > 0;
    }

    void add(const RetroArchLine &line, int number)
    {
        Entry &entry = m_entries[line.index];
        if (line.kind == RetroArchLine::Desc) {
            entry.desc = unquoted(line.value);
            entry.descLine = number;
        } else if (line.kind == RetroArchLine::Code) {
            entry.code = unquoted(line.value);
            entry.codeLine = number;
        }
    }

    bool isEmpty() const { return m_countNumber == 0 && m_entries.isEmpty(); }

    void flush(PartJoiner &joiner, const std::function<void(const CheatScanner::Problem &)> &problem)
    {
        bool any = false;
        for (const Entry &entry : std::as_const(m_entries)) {
            if (entry.codeLine == 0)
                continue;
            any = true;
            // A cheat starts at its first line, whichever of the two comes first.
            const int first = entry.descLine > 0 ? std::min(entry.descLine, entry.codeLine) : entry.codeLine;
            const CheatScanner::Part pieces{entry.code, entry.codeLine, CheatScanner::Body::Pieces};
            CheatScanner::Lines walk(pieces);
            for (CodeLine line; walk.next(line);)
                m_lines.append(line);
            joiner.add(entry.desc, first, m_lines);
        }
        joiner.flush();
        if (!any && m_countNumber > 0) {
            problem({m_countNumber, u"line %1: the RetroArch file holds no cheats (\"%2\")"_s.arg(m_countNumber)
                                        .arg(CheatScanner::quoted(m_countLine))});
        }
        // Emptied, not made anew: the list of lines keeps its room for the next file.
        m_entries.clear();
        m_countLine = {};
        m_countNumber = 0;
    }

private:
    struct Entry
    {
        QStringView desc;
        int descLine = 0;
        QStringView code;
        int codeLine = 0;
    };
    QMap<int, Entry> m_entries;
    QList<CodeLine> m_lines; // an entry's lines on their way to the joiner
    QStringView m_countLine;
    int m_countNumber = 0;
};

// Every line of a text is asked, before the scan: most are let go at their first character.
bool isEmulatorLine(QStringView trimmed)
{
    if (trimmed.startsWith(u'$'))
        return true;
    return trimmed.startsWith(u'c') && (mupenName(trimmed) || retroArchLine(trimmed));
}

} // namespace

CheatScanner::CheatScanner(QStringView text) : m_text(text)
{
    LineWalker lines(text);
    while (m_plain && lines.next())
        m_plain = !isEmulatorLine(lines.line().trimmed());
}

void CheatScanner::scan(const std::function<void(const Code &)> &found,
                        const std::function<void(const Problem &)> &problem) const
{
    PartJoiner joiner(found);
    RetroArchGroup group;
    struct Open
    {
        bool active = false;
        QStringView name;
        int line = 0;
        Body kind = Body::Plain;
    };
    Open open;
    // The open cheat's lines: under a quoted header its code lines, under a "$" or "cn"
    // header every line up to the blank one.
    QList<CodeLine> openLines;
    // A part's cheat goes to the joiner, which holds it for the next part.
    const auto finish = [&] {
        if (open.active)
            joiner.add(open.name, open.line, openLines);
        open = Open();
        openLines.clear();
    };
    const auto flushGroup = [&] {
        if (!group.isEmpty())
            group.flush(joiner, problem);
    };

    LineWalker lines(m_text);
    while (lines.next()) {
        const QStringView trimmed = lines.line().trimmed();
        if (trimmed.isEmpty()) {
            if (open.active && open.kind == Body::Listed)
                finish();
            continue;
        }
        if (const auto h = header(trimmed)) {
            finish();
            flushGroup();
            open = Open{true, h->first, lines.number(), h->second};
            continue;
        }
        if (const std::optional<RetroArchLine> r = retroArchLine(trimmed)) {
            finish();
            if (r->kind == RetroArchLine::Count || group.holds(*r))
                flushGroup();
            if (r->kind == RetroArchLine::Count)
                group.count(trimmed, lines.number());
            else
                group.add(*r, lines.number());
            continue;
        }
        const CodeLine line = CodeLine::parseTrimmed(trimmed, lines.number());
        if (line.valid && !open.active)
            open = Open{true, {}, lines.number(), Body::Plain};
        if (line.valid || (open.active && open.kind == Body::Listed)) {
            openLines.append(line);
        } else if (m_plain) {
            problem({lines.number(), u"line %1 is neither a header nor a code line (\"%2\")"_s.arg(lines.number())
                                         .arg(quoted(trimmed))});
        } else {
            finish();
        }
    }
    finish();
    flushGroup();
    joiner.flush();
}

QString CheatScanner::quoted(QStringView line)
{
    constexpr qsizetype most = 100;
    line = line.trimmed();
    if (line.size() <= most)
        return line.toString();
    qsizetype cut = most - 1;
    if (line[cut - 1].isHighSurrogate())
        --cut;
    return line.first(cut).toString() + u'…';
}

bool CheatScanner::Lines::next(CodeLine &line, const CodeLine *expected)
{
    while (m_at <= m_part.body.size()) {
        const QStringView rest = m_part.body.sliced(m_at);
        if (m_part.kind == Body::Pieces) {
            const qsizetype plus = rest.indexOf(u'+');
            const QStringView piece = plus < 0 ? rest : rest.first(plus);
            m_at += piece.size() + 1;
            if (piece.trimmed().isEmpty())
                continue;
            line = CodeLine::parse(piece, m_number);
            return true;
        }
        LineWalker walker(rest);
        walker.next();
        const int number = m_number;
        m_at += walker.after();
        ++m_number;
        // A code line's text has no blanks at either end, so the same characters parse to it.
        if (expected && expected->valid && walker.line() == expected->raw) {
            line = *expected;
            return true;
        }
        // The parse trims the line: its text is the line without blanks at either end.
        line = CodeLine::parse(walker.line(), number);
        if (line.raw.isEmpty())
            continue;
        if (line.valid || m_part.kind == Body::Listed || (m_part.kind == Body::Made && !isPlainHeader(line.raw)))
            return true;
    }
    return false;
}
