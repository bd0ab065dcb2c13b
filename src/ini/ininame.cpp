#include "ini/ininame.h"

#include <QLocale>

namespace {

// Turkic locales lower-case the capital I differently; everywhere else ASCII follows A-Z to a-z.
bool asciiIsPlain()
{
    static const bool plain = [] {
        const QLocale::Language l = QLocale::system().language();
        return l != QLocale::Turkish && l != QLocale::Azerbaijani;
    }();
    return plain;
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
            break;
        }
        hasUpper = hasUpper || (u >= 'A' && u <= 'Z');
    }
    if (ascii && !hasUpper)
        return name;
    if (ascii && asciiIsPlain()) {
        QString out = name;
        for (QChar &c : out) {
            if (c.unicode() >= 'A' && c.unicode() <= 'Z')
                c = QChar(c.unicode() + ('a' - 'A'));
        }
        return out;
    }
    return QLocale::system().toLower(name);
}
