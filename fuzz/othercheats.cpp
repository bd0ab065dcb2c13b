#include "othercheats.h"

#include <QStringTokenizer>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>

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
        // Most characters are past '\r': one comparison lets them go.
        const QChar *const stop = std::find_if(start, end, [](QChar c) {
            return c.unicode() <= u'\r' && (c == u'\r' || c == u'\n');
        });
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

// Which ASCII characters are hex digits, so that a digit is told by one look-up: every
// character of every code line of every check asks.
constexpr std::array<bool, 128> hexDigits = [] {
    std::array<bool, 128> digits{};
    for (char c = '0'; c <= '9'; ++c)
        digits[size_t(c)] = true;
    for (char c = 'A'; c <= 'F'; ++c)
        digits[size_t(c)] = digits[size_t(c - 'A' + 'a')] = true;
    return digits;
}();

constexpr auto isHex = [](QChar c) { return c.unicode() < hexDigits.size() && hexDigits[c.unicode()]; };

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

// `trimmed`: the line with its blanks around taken off.
bool startsCheat(Format format, QStringView trimmed)
{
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

// The ASCII digits and word characters of a regular expression's \\d and \\w.
constexpr auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
constexpr auto isWord = [](QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
};

struct RetroArchKey
{
    QStringView name;
    QStringView value;
};

// A line read as ^\\s*cheat\\d+_(\\w*)\\s*=\\s*(.*)$ reads it, by hand: every line of every
// RetroArch run asks. The pattern cannot backtrack into another reading: the digits end at
// the "_", the name at its first character that is no word character. (Its "." takes all
// but a line feed, which no line holds; the texts are decoded UTF-8, so they hold no lone
// surrogate, on which the pattern would match nothing.)
std::optional<RetroArchKey> retroArchKey(QStringView line)
{
    const QChar *const end = line.end();
    const QChar *at = std::find_if_not(line.begin(), end, isBlank);
    if (!QStringView(at, end).startsWith(u"cheat"))
        return std::nullopt;
    const QChar *const digits = at + 5;
    at = std::find_if_not(digits, end, isDigit);
    if (at == digits || at == end || *at != u'_')
        return std::nullopt;
    const QChar *const name = at + 1;
    at = std::find_if_not(name, end, isWord);
    const QChar *const equals = std::find_if_not(at, end, isBlank);
    if (equals == end || *equals != u'=')
        return std::nullopt;
    return RetroArchKey{QStringView(name, at), QStringView(std::find_if_not(equals + 1, end, isBlank), end)};
}

bool retroArchOther(const QVarLengthArray<QStringView, 64> &lines)
{
    for (const QStringView line : lines) {
        const std::optional<RetroArchKey> key = retroArchKey(line);
        if (!key)
            continue;
        const QStringView name = key->name;
        if (name != u"desc" && name != u"code" && name != u"enable")
            return true;
        if (name != u"code")
            continue;
        QStringView value = key->value.trimmed();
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
        const QStringView trimmed = line.trimmed();
        if (startsCheat(format, trimmed)) {
            inCheat = true;
            counted = false;
            continue;
        }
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
