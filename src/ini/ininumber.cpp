#include "ini/ininumber.h"

#include <QVarLengthArray>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Most numbers of a file are short whole numbers, such as a weapon's flag: those are read
// without the C form, by hand. Fifteen digits or fewer make a double exactly, as from_chars
// would; "-0" gives -0 as it does.
std::optional<double> shortWhole(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -double(value) : double(value);
}

} // namespace

IniNumber::Result IniNumber::parse(QStringView text)
{
    const Result notANumber{NotANumber, 0.0};
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;
    if (const std::optional<double> whole = shortWhole(text.sliced(i, end - i)))
        return {Number, *whole};

    // Rebuilt in the C form: "." as the separator. Numbers are short: no allocation.
    QVarLengthArray<char, 64> c;
    c.reserve(end - i);
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        c.append(char(text[i++].unicode()));
    int digits = 0;
    bool separator = false;
    for (; i < end; ++i) {
        if (isDigit(text[i])) {
            c.append(char(text[i].unicode()));
            ++digits;
        } else if (text[i] == u',' && !separator) {
            c.append('.');
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return notANumber;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        c.append('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            c.append(char(text[i++].unicode()));
        int expDigits = 0;
        for (; i < end && isDigit(text[i]); ++i, ++expDigits)
            c.append(char(text[i].unicode()));
        if (expDigits == 0)
            return notANumber;
    }
    if (i != end)
        return notANumber;

    // from_chars ignores the C locale, unlike strtod; it takes no leading "+".
    const char *first = c.constData();
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, c.constData() + c.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; only too large is a failure.
        const bool tiny = std::string_view(c.constData(), size_t(c.size())).find("e-") != std::string_view::npos;
        return tiny ? Result{Number, 0.0} : Result{TooLarge, 0.0};
    }
    if (ec != std::errc() || ptr != c.constData() + c.size())
        return notANumber;
    return {Number, value};
}
