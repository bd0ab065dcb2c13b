// Parsing the code box's text into cheats and writing them in each emulator's syntax.
#include "codegen/cheatformats.h"

#include "codegen/codeline.h"
#include "codegen/hexcodes.h"
#include "codegen/linewalker.h"

#include <QRegularExpression>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct FormatInfo
{
    CheatFormats::Format format;
    const char16_t *name;
    const char16_t *displayName;
    const char16_t *fileFilter;
};

// Listed in the export dialog's order.
constexpr std::array<FormatInfo, 4> Infos{{
    {CheatFormats::Format::RetroArch, u"retroarch", u"RetroArch", u"RetroArch cheat file (*.cht)"},
    {CheatFormats::Format::Project64, u"project64", u"Project64 / RMG",
     u"Project64 / RMG block to paste into the game's section of the cheat file (*.txt)"},
    {CheatFormats::Format::Mupen64Plus, u"mupen64plus", u"mupen64plus",
     u"mupen64plus block to paste into the game's section of mupencheat.txt (*.txt)"},
    {CheatFormats::Format::Plain, u"plain", u"plain", u"Plain code (*.txt)"},
}};

const FormatInfo &infoOf(CheatFormats::Format format)
{
    for (const FormatInfo &info : Infos) {
        if (info.format == format)
            return info;
    }
    Q_UNREACHABLE();
}

QString defaultName()
{
    return u"Weapon set"_s;
}

bool isHeader(QStringView trimmedLine)
{
    return trimmedLine.size() >= 2 && trimmedLine.startsWith(u'"') && trimmedLine.endsWith(u'"');
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? u < 0x20 || u == 0x7F : c.category() == QChar::Other_Control;
}

// Whether withoutQuotes leaves the text as it is: no quote, backslash or control
// character, and no blank but single spaces between other characters. Most names and
// every code line that Create Code writes are such a text.
bool isSafeAlready(QStringView text)
{
    if (text.startsWith(u' ') || text.endsWith(u' '))
        return false;
    QChar previous;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\' || isControl(c) || (c.isSpace() && (c != u' ' || previous == u' ')))
            return false;
        previous = c;
    }
    return true;
}

// Quotes would end a quoted value and backslashes read as escapes or group separators
// in the formats' readers, so neither survives in a name; a line break or another
// control character would end or break the line it stands on, so it becomes a blank.
QString withoutQuotes(const QString &text)
{
    if (isSafeAlready(text))
        return text;
    QString safe = text;
    safe.replace(u'"', u'\'');
    safe.remove(u'\\');
    // Read through, written only where it changes: a text without one is not copied here.
    for (qsizetype i = 0; i < safe.size(); ++i) {
        if (isControl(safe.at(i)))
            safe[i] = u' ';
    }
    return std::move(safe).simplified();
}

// Project64 reads "//" as the start of a remark anywhere on a line, which would cut the
// name there; "/ /" keeps its look.
QString withoutRemarkMarks(QString name)
{
    while (name.contains(u"//"_s))
        name.replace(u"//"_s, u"/ /"_s);
    return name;
}

QString cheatName(QStringView header)
{
    const QString name = withoutQuotes(header.sliced(1, header.size() - 2).toString());
    return name.isEmpty() ? defaultName() : name;
}

// A code line in upper case with single blanks: a line Create Code wrote is one already,
// and stays a view into the text; another is made anew and kept in `kept`.
QStringView codeLineOf(QStringView trimmedLine, QStringList &kept)
{
    QChar previous;
    for (const QChar c : trimmedLine) {
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z') || (c.isSpace() && (c != u' ' || previous == u' '))) {
            kept.append(trimmedLine.toString().simplified().toUpper());
            return kept.constLast();
        }
        previous = c;
    }
    return trimmedLine;
}

// A cheat as the formats write it: its lines are views into the code text, or into the
// texts kept beside it for the lines that had to be made anew (the views stay valid as
// that list grows: a text's characters do not move with it). An export writes every line
// of every code read, and a text of its own for each line cost an allocation.
struct CheatLines
{
    QString name;
    QList<QStringView> lines;
};

// cheats(), with the lines as views.
QList<CheatLines> cheatLines(const QString &codeText, QStringList &kept)
{
    QList<CheatLines> parsed;
    CheatLines current{defaultName(), {}};
    for (LineWalker lines(codeText); lines.next();) {
        const QStringView trimmed = lines.line().trimmed();
        if (trimmed.isEmpty())
            continue;
        if (isHeader(trimmed)) {
            if (!current.lines.isEmpty())
                parsed.append(current);
            current = CheatLines{cheatName(trimmed), {}};
        } else {
            current.lines.append(codeLineOf(trimmed, kept));
        }
    }
    if (!current.lines.isEmpty())
        parsed.append(current);
    return parsed;
}

// The two byte lines byteExact writes a line as; none for a line that stays as it is.
std::optional<std::pair<CodeLine, CodeLine>> byteLinesOf(QStringView line)
{
    // Only a line whose address field starts "81" can be one to split: the others are not parsed.
    if (!line.trimmed().startsWith(u"81"))
        return std::nullopt;
    return CodeLine::parse(line, 0).byteLines();
}

// byteExact, with the lines as views; the byte lines' texts are kept in `kept`.
QList<QStringView> byteExactLines(const QList<QStringView> &codeLines, QStringList &kept)
{
    QList<QStringView> exact;
    exact.reserve(codeLines.size());
    for (const QStringView line : codeLines) {
        if (const auto bytes = byteLinesOf(line)) {
            kept.append(bytes->first.text());
            exact.append(kept.constLast());
            kept.append(bytes->second.text());
            exact.append(kept.constLast());
        } else {
            exact.append(line);
        }
    }
    return exact;
}

} // namespace

QList<CheatFormats::Format> CheatFormats::formats()
{
    QList<Format> all;
    for (const FormatInfo &info : Infos)
        all.append(info.format);
    return all;
}

std::optional<CheatFormats::Format> CheatFormats::fromName(QStringView name)
{
    for (const FormatInfo &info : Infos) {
        if (name.compare(QStringView(info.name), Qt::CaseInsensitive) == 0)
            return info.format;
    }
    return std::nullopt;
}

QString CheatFormats::name(Format format)
{
    return QString::fromUtf16(infoOf(format).name);
}

QString CheatFormats::displayName(Format format)
{
    return QString::fromUtf16(infoOf(format).displayName);
}

QString CheatFormats::fileFilter(Format format)
{
    return QString::fromUtf16(infoOf(format).fileFilter);
}

QString CheatFormats::fileFilters()
{
    QStringList filters;
    for (const FormatInfo &info : Infos)
        filters.append(QString::fromUtf16(info.fileFilter));
    return filters.join(u";;"_s);
}

std::optional<CheatFormats::Format> CheatFormats::fromFileFilter(QStringView filter)
{
    for (const FormatInfo &info : Infos) {
        if (filter == QStringView(info.fileFilter))
            return info.format;
    }
    return std::nullopt;
}

QList<CheatFormats::Cheat> CheatFormats::cheats(const QString &codeText)
{
    QStringList kept;
    QList<Cheat> parsed;
    for (const CheatLines &cheat : cheatLines(codeText, kept)) {
        QStringList lines;
        lines.reserve(cheat.lines.size());
        for (const QStringView line : cheat.lines)
            lines.append(line.toString());
        parsed.append({cheat.name, lines});
    }
    return parsed;
}

int CheatFormats::codeLineCount(const QString &codeText)
{
    QStringList kept;
    int count = 0;
    for (const CheatLines &cheat : cheatLines(codeText, kept))
        count += int(cheat.lines.size());
    return count;
}

namespace {

// The libretro N64 cores parse a cheat's code into a fixed buffer of 256 hex parts, two a
// line, without a bounds check.
constexpr qsizetype retroArchMostLines = 128;
constexpr qsizetype unlimited = std::numeric_limits<qsizetype>::max();

// A cheat named "<base> - K/N", one of the N parts of a code.
struct Part
{
    QString base; // empty for a code without a name
    int number = 0;
    int count = 0;
};

// Names come from cheatName, which has collapsed the blanks: an empty name's part reads "- K/N".
std::optional<Part> partOf(const QString &cheatName)
{
    // Most names end in no digit: they are told without a match.
    if (cheatName.isEmpty() || cheatName.back() < u'0' || cheatName.back() > u'9')
        return std::nullopt;
    static const QRegularExpression part(u"^(?:(.*) )?- ([0-9]{1,4})/([0-9]{1,4})$"_s);
    const QRegularExpressionMatch m = part.match(cheatName);
    if (!m.hasMatch())
        return std::nullopt;
    const Part found{m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
    if (found.count < 2 || found.number < 1 || found.number > found.count)
        return std::nullopt;
    return found;
}

bool continues(const Part &previous, const std::optional<Part> &next)
{
    return next && next->base == previous.base && next->count == previous.count && next->number > previous.number;
}

// The cheats of each code: a cheat that is no part is a code of its own; parts of one
// base and count that follow each other, numbered upwards, are one code (a part without
// lines has no cheat, so numbers may be missing).
struct Code
{
    QList<CheatLines> cheats;
    std::optional<Part> part; // the first cheat's, told once
};

QList<Code> codesOf(const QList<CheatLines> &cheats)
{
    QList<Code> codes;
    std::optional<Part> last;
    for (const CheatLines &cheat : cheats) {
        const std::optional<Part> part = partOf(cheat.name);
        if (last && continues(*last, part))
            codes.last().cheats.append(cheat);
        else
            codes.append({{cheat}, part});
        last = part;
    }
    return codes;
}

// One code as an emulator gets it: every line byte-exact, no cheat longer than
// `mostLines`. A code that needs no more cheats keeps its names, but the parts of a code
// without a name are told apart from other codes as "Weapon set - K/N". A longer one is
// split inside its parts, and all its cheats are numbered anew, "<name> - K/N".
QList<CheatLines> forEmulators(const Code &code, qsizetype mostLines, QStringList &kept)
{
    QList<CheatLines> out;
    for (const CheatLines &cheat : code.cheats) {
        const QList<QStringView> lines = byteExactLines(cheat.lines, kept);
        for (qsizetype at = 0; at < lines.size(); at += mostLines)
            out.append({cheat.name, lines.mid(at, mostLines)});
    }
    const std::optional<Part> &part = code.part;
    const QString base = !part ? code.cheats.first().name : part->base.isEmpty() ? defaultName() : part->base;
    if (out.size() == code.cheats.size()) {
        if (part && part->base.isEmpty()) {
            for (CheatLines &cheat : out)
                cheat.name = base + u' ' + cheat.name;
        }
        return out;
    }
    for (qsizetype k = 0; k < out.size(); ++k)
        out[k].name = u"%1 - %2/%3"_s.arg(base, QString::number(k + 1), QString::number(out.size()));
    return out;
}

QList<CheatLines> forEmulators(const QString &codeText, qsizetype mostLines, QStringList &kept)
{
    QList<CheatLines> out;
    for (const Code &code : codesOf(cheatLines(codeText, kept)))
        out.append(forEmulators(code, mostLines, kept));
    return out;
}

} // namespace

QStringList CheatFormats::byteExact(const QStringList &codeLines)
{
    QStringList exact;
    exact.reserve(codeLines.size());
    for (const QString &line : codeLines) {
        if (const auto bytes = byteLinesOf(line)) {
            exact.append(bytes->first.text());
            exact.append(bytes->second.text());
        } else {
            exact.append(line);
        }
    }
    return exact;
}

namespace {

const QString codeLine = u"[0-9A-Fa-f]{8} [0-9A-Fa-f]{4}"_s;

// The lines an export of ours writes in each format, the empty line among them, as one
// pattern: each line is matched once. The line that starts a cheat captures the cheat's
// name as "name"; the line that says how many cheats the file holds captures it as "count".
QRegularExpression makeOwnLines(CheatFormats::Format format)
{
    using Format = CheatFormats::Format;
    const auto anyOf = [](const QStringList &lines) {
        return QRegularExpression(u"^(?:"_s + lines.join(u'|') + u")$"_s);
    };
    switch (format) {
    case Format::Plain:
        return anyOf({u"\\s*\"(?<name>.*)\"\\s*"_s, u"\\s*"_s + codeLine + u"\\s*"_s, u"\\s*"_s});
    case Format::RetroArch:
        return anyOf({u"cheat[0-9]+_desc = \"(?<name>.*)\""_s, u"cheats = (?<count>[0-9]+)"_s,
                      u"cheat[0-9]+_code = \""_s + codeLine + u"(?:\\+"_s + codeLine + u")*\""_s,
                      u"cheat[0-9]+_enable = (?:true|false)"_s, QString()});
    case Format::Project64:
        return anyOf({u"\\$(?<name>.*)"_s, codeLine, u"// Paste these cheats into the game's own section.*"_s,
                      QString()});
    case Format::Mupen64Plus:
        return anyOf({u" cn (?<name>.*)"_s, u"  "_s + codeLine, QString()});
    }
    Q_UNREACHABLE();
}

// The pattern of a format's own lines and where it captures; made once: a pattern
// compiles (and is made machine code) on its first match, and every export check and
// every read asks again.
struct OwnLines
{
    explicit OwnLines(CheatFormats::Format format)
        : pattern(makeOwnLines(format)), name(groupOf(u"name")), count(groupOf(u"count"))
    {
    }
    int groupOf(QStringView group) const { return int(pattern.namedCaptureGroups().indexOf(group)); }

    QRegularExpression pattern;
    int name; // -1 where the format has no such line
    int count;
};

const OwnLines &ownLines(CheatFormats::Format format)
{
    using Format = CheatFormats::Format;
    static const OwnLines lines[] = {OwnLines(Format::Plain), OwnLines(Format::RetroArch),
                                     OwnLines(Format::Project64), OwnLines(Format::Mupen64Plus)};
    return lines[int(format)];
}

// A pattern's \\s: the ASCII blanks. Lambdas, so that the searches below inline them.
constexpr auto isBlank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };

constexpr auto isHexDigit = [](QChar c) { return hexDigitValue(c) >= 0; };

// "XXXXXXXX YYYY" exactly, as codeLine matches it.
bool isCodeLineText(QStringView text)
{
    return text.size() == 13 && std::all_of(text.begin(), text.begin() + 8, isHexDigit) && text[8] == u' '
           && std::all_of(text.begin() + 9, text.end(), isHexDigit);
}

// What follows "cheatN_" and `key` (N one or more ASCII digits) on a RetroArch line; none
// for a line that does not start so.
std::optional<QStringView> afterRetroArchKey(QStringView line, QStringView key)
{
    if (!line.startsWith(u"cheat"))
        return std::nullopt;
    const QChar *const digits = line.begin() + 5;
    const QChar *const end = std::find_if(digits, line.end(), [](QChar c) { return c < u'0' || c > u'9'; });
    const QStringView rest(end, line.end());
    if (end == digits || !rest.startsWith(u'_') || !rest.sliced(1).startsWith(key))
        return std::nullopt;
    return rest.sliced(1 + key.size());
}

// "cheatN_enable = true|false", or "cheatN_code = "LINE+...+LINE"" with code lines as
// codeLine matches them: the lines of a RetroArch export that ownLines matches without a
// capture.
bool isRetroArchSwitchOrCode(QStringView line)
{
    if (const std::optional<QStringView> value = afterRetroArchKey(line, u"enable = "))
        return *value == u"true" || *value == u"false";
    const std::optional<QStringView> value = afterRetroArchKey(line, u"code = ");
    if (!value || value->size() < 2 || !value->startsWith(u'"') || !value->endsWith(u'"'))
        return false;
    for (const QStringView piece : QStringTokenizer(value->sliced(1, value->size() - 2), u'+')) {
        if (!isCodeLineText(piece))
            return false;
    }
    return true;
}

// Whether a line is one that ownLines matches without a capture, told without a match:
// nearly every line of an export is an empty line, a code line or, in RetroArch, a
// cheat's code or switch, and every export check reads them all. A line told otherwise is
// left to the pattern.
bool isPlainOwnLine(CheatFormats::Format format, QStringView line)
{
    using Format = CheatFormats::Format;
    if (line.isEmpty())
        return true;
    switch (format) {
    case Format::Plain: {
        const QChar *const start = std::find_if_not(line.begin(), line.end(), isBlank);
        const QChar *const end = std::find_if_not(line.rbegin(), line.rend(), isBlank).base();
        return start == line.end() || isCodeLineText(QStringView(start, end));
    }
    case Format::Project64:
        return isCodeLineText(line);
    case Format::Mupen64Plus:
        return line.startsWith(u"  ") && isCodeLineText(line.sliced(2));
    case Format::RetroArch:
        return isRetroArchSwitchOrCode(line);
    }
    return false;
}

// Whether the names are those of the cheats one long code became: "<name> - 1/N" to
// "<name> - N/N", in order.
bool arePartsOfOneCode(const QStringList &names)
{
    const std::optional<Part> first = partOf(names.value(0));
    for (qsizetype k = 0; k < names.size(); ++k) {
        const std::optional<Part> part = partOf(names[k]);
        if (!part || !first || part->base != first->base || part->count != names.size() || part->number != k + 1)
            return false;
    }
    return true;
}

// Appends the pieces to the text one by one, with no string of its own for each line:
// the reader and the export check ask for every code made.
void put(QString &out, const auto &...pieces)
{
    ((out += pieces), ...);
}

// Room for a format's text, so that it grows in one step: `perCheat` characters and the
// name for each cheat, `perLine` for each of its lines (a code line of 13 and its ends).
qsizetype roomFor(const QList<CheatLines> &cheats, qsizetype perCheat, qsizetype perLine)
{
    qsizetype room = 64;
    for (const CheatLines &cheat : cheats)
        room += perCheat + cheat.name.size() + perLine * cheat.lines.size();
    return room;
}

} // namespace

bool CheatFormats::isOneExport(Format format, const QString &fileText)
{
    const OwnLines &own = ownLines(format);
    QStringList names;
    QStringList counts;
    for (LineWalker lines(fileText); lines.next();) {
        if (isPlainOwnLine(format, lines.line()))
            continue;
        const QRegularExpressionMatch match = own.pattern.match(lines.line());
        if (!match.hasMatch())
            return false;
        if (own.name >= 0 && match.hasCaptured(own.name))
            names.append(match.captured(own.name));
        else if (own.count >= 0 && match.hasCaptured(own.count))
            counts.append(match.captured(own.count));
    }
    const QString held = QString::number(names.size());
    if (!std::all_of(counts.cbegin(), counts.cend(), [&held](const QString &count) { return count == held; }))
        return false;
    return names.size() <= 3 || (format == Format::RetroArch && arePartsOfOneCode(names));
}

namespace {

QString retroArch(const QList<CheatLines> &cheats)
{
    QString out;
    out.reserve(roomFor(cheats, 64, 14));
    put(out, u"cheats = ", QString::number(cheats.size()), u'\n');
    for (qsizetype k = 0; k < cheats.size(); ++k) {
        const QString number = QString::number(k);
        put(out, u"\ncheat", number, u"_desc = \"", cheats[k].name, u"\"\ncheat", number, u"_code = \"");
        for (qsizetype i = 0; i < cheats[k].lines.size(); ++i) {
            if (i > 0)
                out += u'+';
            // The code value is quoted as well; a code line holds no quote (nearly every line).
            const QStringView line = cheats[k].lines[i];
            if (isCodeLineText(line))
                out += line;
            else
                out += withoutQuotes(line.toString());
        }
        put(out, u"\"\ncheat", number, u"_enable = false\n");
    }
    return out;
}

// The code names no game, so the block goes into the game's own section, and what it is
// for is said outside it: a remark line is an unknown line to RMG. Both readers start a
// cheat only at a "$" after an empty line, so every "$" line has one before it, and the
// block ends with one, so that a cheat pasted after it starts on its own.
QString project64(const QList<CheatLines> &cheats)
{
    QString out;
    out.reserve(roomFor(cheats, 4, 14));
    for (const CheatLines &cheat : cheats) {
        put(out, u"\n$", withoutRemarkMarks(cheat.name), u'\n');
        for (const QStringView line : cheat.lines)
            put(out, line, u'\n');
    }
    if (!out.isEmpty())
        out += u'\n';
    return out;
}

QString mupen64plus(const QList<CheatLines> &cheats)
{
    // No comment line: whether the reader skips one inside a game's section is not known.
    QString out;
    out.reserve(roomFor(cheats, 6, 16));
    for (const CheatLines &cheat : cheats) {
        put(out, u" cn ", cheat.name, u'\n');
        for (const QStringView line : cheat.lines)
            put(out, u"  ", line, u'\n');
    }
    return out;
}

} // namespace

QString CheatFormats::render(Format format, const QString &codeText)
{
    QStringList kept; // the lines made anew, which the views of the cheats show
    switch (format) {
    case Format::Plain:
        return codeText;
    case Format::RetroArch:
        return retroArch(forEmulators(codeText, retroArchMostLines, kept));
    case Format::Project64:
        return project64(forEmulators(codeText, unlimited, kept));
    case Format::Mupen64Plus:
        return mupen64plus(forEmulators(codeText, unlimited, kept));
    }
    Q_UNREACHABLE();
}

qsizetype CheatFormats::renderedCheatCount(Format format, const QString &codeText)
{
    QStringList kept;
    if (format == Format::Plain)
        return cheatLines(codeText, kept).size();
    return forEmulators(codeText, format == Format::RetroArch ? retroArchMostLines : unlimited, kept).size();
}
