// The first slot of a name (in any letter case) in a list of section or value slots, and
// the first free slot: what a lookup by name must find. Each question is a search of the
// names; for the few dozen names asked of a list that costs less than ordering them all.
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
    // Where A-Z lower-case to a-z (everywhere but in Turkic locales), an ASCII name is kept
    // as it is and compared folding A-Z: only a name beyond ASCII is lower-cased, once.
    explicit FirstSlots(const QList<Slot> &entries)
    {
        m_keys.reserve(size_t(entries.size()));
        for (const Slot &slot : entries)
            m_keys.push_back(key(slot.Name));
    }

    // The empty name, which only a free slot lower-cases to, finds the first free slot;
    // -1 when there is no slot of the name.
    qint16 of(const QString &name) const { return ofKey(key(name)); }
    qint16 ofKey(const QString &asked) const
    {
        // Most keys differ in length: told apart without comparing their letters.
        const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                        [&](const QString &k) { return k.size() == asked.size() && same(k, asked); });
        return found == m_keys.end() ? qint16(-1) : qint16(found - m_keys.begin());
    }

    // The key of a slot's name, as the list was when this was made.
    const QString &keyAt(qsizetype slot) const { return m_keys[size_t(slot)]; }

    // The form a name is searched in: two names whose keys are the same find the same slot.
    // A lower-cased name holds no A-Z, so folding A-Z leaves it as it is.
    static QString key(const QString &name)
    {
        return asciiLowersPlainly() && isAscii(name) ? name : IniName::lower(name);
    }
    static bool same(const QString &a, const QString &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](QChar x, QChar y) { return fold(x) == fold(y); });
    }

private:
    static bool asciiLowersPlainly()
    {
        static const bool plain = IniName::lower(QStringLiteral("I")) == QStringLiteral("i");
        return plain;
    }
    static bool isAscii(const QString &text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    }
    static char16_t fold(QChar c)
    {
        const char16_t u = c.unicode();
        return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
    }

    std::vector<QString> m_keys; // by slot: the name, or lower-cased beyond ASCII
};
