// The first slot of a name (in any letter case) in a list of section or value slots, and
// the first free slot: what a lookup by name must find. The names are lower-cased once, by
// one walk of the slots; each question is then a search of them, which for the few dozen
// names asked of a list costs less than ordering them all.
#pragma once

#include "ini/ininame.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

template <typename Slot> // Slot has a QString member Name; an empty Name marks a free slot
class FirstSlots
{
public:
    explicit FirstSlots(const QList<Slot> &entries)
    {
        m_lowered.reserve(size_t(entries.size()));
        for (const Slot &slot : entries)
            m_lowered.push_back(IniName::lower(slot.Name));
    }

    // The empty name, which only a free slot lower-cases to, finds the first free slot;
    // -1 when there is no slot of the name.
    qint16 of(const QString &name) const
    {
        const auto found = asciiLowersPlainly() && isAscii(name)
                               ? std::find_if(m_lowered.begin(), m_lowered.end(),
                                              [&](const QString &lowered) { return isLowerOf(lowered, name); })
                               : std::find(m_lowered.begin(), m_lowered.end(), IniName::lower(name));
        return found == m_lowered.end() ? qint16(-1) : qint16(found - m_lowered.begin());
    }

private:
    // Where the lower-casing maps A-Z to a-z (not in Turkic locales), an ASCII name is
    // compared with the lowered names as it is, without a lowered copy of its own.
    static bool asciiLowersPlainly()
    {
        static const bool plain = IniName::lower(QStringLiteral("I")) == QStringLiteral("i");
        return plain;
    }
    static bool isAscii(const QString &text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    }
    static bool isLowerOf(const QString &lowered, const QString &ascii)
    {
        return std::equal(lowered.begin(), lowered.end(), ascii.begin(), ascii.end(), [](QChar l, QChar a) {
            const char16_t u = a.unicode();
            return l.unicode() == (u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
        });
    }

    std::vector<QString> m_lowered; // by slot
};
