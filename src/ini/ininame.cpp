/*
 * Folds names to lower case and compares them, with shortcuts for ASCII text that must give the
 * same answer as the locale's own lower-casing, or two names could match by one route and differ
 * by the other.
 */
#include "ini/ininame.h"

#include <QLocale>

#include <algorithm>

namespace {

// The user's locale as first asked for: making it anew costs more than lower-casing a name.
const QLocale &systemLocale()
{
    static const QLocale system = QLocale::system();
    return system;
}

// Turkic locales lower-case the capital I differently; everywhere else ASCII follows A-Z to a-z.
bool asciiIsPlain()
{
    static const bool plain = [] {
        const QLocale::Language l = systemLocale().language();
        return l != QLocale::Turkish && l != QLocale::Azerbaijani;
    }();
    return plain;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t foldAscii(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}

} // namespace

QString IniName::lower(const QString &name)
{
    bool ascii = true;
    bool hasUpper = false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            // Leaves hasUpper unfinished, which is harmless: it counts only while ascii holds.
            break;
        }
        hasUpper = hasUpper || (u >= 'A' && u <= 'Z');
    }
    if (ascii && !hasUpper)
        return name;
    if (ascii && asciiIsPlain()) {
        // The first write below detaches this copy, so name keeps its capitals.
        QString out = name;
        for (QChar &c : out) {
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() + ('a' - 'A'));
        }
        return out;
    }
    return systemLocale().toLower(name);
}

bool IniName::matches(const QString &a, const QString &b)
{
    // One ASCII side is not enough: the Kelvin sign U+212A lower-cases to a plain "k".
    if (!asciiIsPlain() || !isAscii(a) || !isAscii(b))
        return lower(a) == lower(b);
    // With both ends given, names of different length never match and two empty ones do.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QChar x, QChar y) { return foldAscii(x) == foldAscii(y); });
}
