#include "indexcheck.h"

#include "fuzzcheck.h"
#include "ini/ininame.h"
#include "initestaccess.h"

#include <QSet>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The first slot of every name, by one walk of the slots: what a lookup by name must find.
template <typename Slot>
class FirstSlots
{
public:
    explicit FirstSlots(const QList<Slot> &entries)
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].Name.isEmpty()) {
                if (m_free < 0)
                    m_free = qint16(i);
                continue;
            }
            m_first.try_emplace(IniName::lower(entries[i].Name), qint16(i));
        }
    }

    // The empty name finds the first free slot.
    qint16 of(const QString &name) const
    {
        if (name.isEmpty())
            return m_free;
        const auto found = m_first.find(IniName::lower(name));
        return found == m_first.end() ? qint16(-1) : found->second;
    }

private:
    std::map<QString, qint16> m_first;
    qint16 m_free = -1;
};

// Enough names to reach every kind of slot; each edit of the round-trip harness is checked,
// so more would slow every run.
constexpr qsizetype maxProbes = 24;

// The names worth asking for: each distinct stored name as stored and upper-cased, and the empty name.
template <typename Slot>
QStringList probes(const QList<Slot> &entries)
{
    std::map<QString, bool> seen;
    QStringList out{QString(), u"Saved"_s, u"WeaponSets"_s};
    for (const Slot &slot : entries) {
        if (slot.Name.isEmpty() || seen.count(slot.Name))
            continue;
        seen[slot.Name] = true;
        out.append(slot.Name);
        out.append(slot.Name.toUpper());
        if (out.size() > maxProbes)
            break;
    }
    return out;
}

} // namespace

void IndexCheck::verify(const clsINI &ini)
{
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    const FirstSlots<IniSection> firstSections(sections);
    FUZZ_CHECK(IniTestAccess::FindFreeSection(ini) == firstSections.of(QString()), u"first free section"_s);
    QSet<qint16> checked;
    for (const QString &name : probes(sections)) {
        const qint16 s = IniTestAccess::FindSection(ini, name);
        FUZZ_CHECK(s == firstSections.of(name), u"FindSection(\"%1\") gave %2"_s.arg(name).arg(s));
        // The values of each section slot once, for the first name that finds it.
        if (s < 0 || name.isEmpty() || checked.contains(s))
            continue;
        checked.insert(s);
        const QList<IniValue> &values = sections[s].Values;
        const FirstSlots<IniValue> firstValues(values);
        FUZZ_CHECK(IniTestAccess::FindFreeValue(ini, name) == firstValues.of(QString()),
                   u"first free value of \"%1\""_s.arg(name));
        for (const QString &value : probes(values)) {
            const qint16 v = IniTestAccess::FindValue(ini, name, value);
            FUZZ_CHECK(v == firstValues.of(value), u"FindValue(\"%1\", \"%2\") gave %3"_s.arg(name, value).arg(v));
        }
    }
}
