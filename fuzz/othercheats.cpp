#include "othercheats.h"

#include <QRegularExpression>
#include <QStringTokenizer>
#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Format = CheatFormats::Format;

// The lines of a text, ending at CR LF, LF or CR, as views into it; walked by pointer,
// as every check of every run splits a text.
QVarLengthArray<QStringView, 64> linesOf(QStringView text)
{
    QVarLengthArray<QStringView, 64> lines;
    const QChar *start = text.begin();
    const QChar *const end = text.end();
    for (;;) {
        const QChar *const stop = std::find_if(start, end, [](QChar c) { return c == u'\r' || c == u'\n'; });
        lines.append(QStringView(start, stop));
        if (stop == end)
            return lines;
        start = stop + 1;
        if (*stop == u'\r' && start != end && *start == u'\n')
            ++start;
    }
}

// The blanks of a regular expression's \\s: ASCII only, as QRegularExpression has them.
// Lambdas rather than functions, so that the searches that take them inline them.
constexpr auto isBlank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };

constexpr auto isHex = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
};

// "XXXXXXXX YYYY" with any blanks around and between, checked by hand: every line of
// every cheat asks.
bool isCodeLine(QStringView line)
{
    const QChar *at = std::find_if_not(line.begin(), line.end(), isBlank);
    const QChar *const end = std::find_if_not(line.rbegin(), line.rend(), isBlank).base();
    if (end - at < 13 || !std::all_of(at, at + 8, isHex))
        return false;
    const QChar *const value = std::find_if_not(at + 8, end, isBlank);
    return value != at + 8 && end - value == 4 && std::all_of(value, end, isHex);
}

bool startsCheat(Format format, QStringView line)
{
    const QStringView trimmed = line.trimmed();
    switch (format) {
    case Format::Plain:
        return trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"');
    case Format::Project64:
        return trimmed.startsWith(u'$');
    case Format::Mupen64Plus:
        return trimmed == u"cn" || trimmed.startsWith(u"cn ") || trimmed.startsWith(u"cn\t");
    case Format::RetroArch:
        break;
    }
    return false;
}

bool retroArchOther(const QVarLengthArray<QStringView, 64> &lines)
{
    static const QRegularExpression key(u"^\\s*cheat\\d+_(\\w*)\\s*=\\s*(.*)$"_s);
    for (const QStringView line : lines) {
        if (!line.contains(u"cheat")) // what no key can be: the pattern's one fixed word is missing
            continue;
        const QRegularExpressionMatch m = key.match(line);
        if (!m.hasMatch())
            continue;
        const QStringView name = m.capturedView(1);
        if (name != u"desc" && name != u"code" && name != u"enable")
            return true;
        if (name != u"code")
            continue;
        QStringView value = m.capturedView(2).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.sliced(1, value.size() - 2);
        for (const QStringView piece : QStringTokenizer(value, u'+')) {
            if (!isCodeLine(piece))
                return true;
        }
    }
    return false;
}

} // namespace

bool OtherCheats::held(Format format, const QString &text)
{
    const QVarLengthArray<QStringView, 64> lines = linesOf(text);
    if (format == Format::RetroArch)
        return retroArchOther(lines);
    int cheats = 0;
    bool inCheat = false;
    bool counted = false;
    for (const QStringView line : lines) {
        if (startsCheat(format, line)) {
            inCheat = true;
            counted = false;
            continue;
        }
        const QStringView trimmed = line.trimmed();
        if (!inCheat || trimmed.isEmpty())
            continue;
        if (!counted) {
            counted = true;
            if (++cheats > 3)
                return true;
        }
        if (format == Format::Project64 && trimmed.startsWith(u"//"))
            continue;
        if (!isCodeLine(line))
            return true;
    }
    return false;
}
