#include "indexcheck.h"

#include "fuzzcheck.h"
#include "ini/ininame.h"
#include "initestaccess.h"

#include <QSet>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The first slot of a name (in any letter case), by a walk of the slots: what a lookup by
// name must find. The empty name finds the first free slot. A walk for each of the few
// names asked costs less than ordering all the names of a large section first.
template <typename Slot>
qint16 firstSlot(const QList<Slot> &entries, const QString &name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &slotName = entries[i].Name;
        if (name.isEmpty() ? slotName.isEmpty() : !slotName.isEmpty() && IniName::matches(slotName, name))
            return qint16(i);
    }
    return -1;
}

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
    FUZZ_CHECK(IniTestAccess::FindFreeSection(ini) == firstSlot(sections, QString()), u"first free section"_s);
    QSet<qint16> checked;
    for (const QString &name : probes(sections)) {
        const qint16 s = IniTestAccess::FindSection(ini, name);
        FUZZ_CHECK(s == firstSlot(sections, name), u"FindSection(\"%1\") gave %2"_s.arg(name).arg(s));
        // The values of each section slot once, for the first name that finds it.
        if (s < 0 || name.isEmpty() || checked.contains(s))
            continue;
        checked.insert(s);
        const QList<IniValue> &values = sections[s].Values;
        FUZZ_CHECK(IniTestAccess::FindFreeValue(ini, name) == firstSlot(values, QString()),
                   u"first free value of \"%1\""_s.arg(name));
        for (const QString &value : probes(values)) {
            const qint16 v = IniTestAccess::FindValue(ini, name, value);
            FUZZ_CHECK(v == firstSlot(values, value), u"FindValue(\"%1\", \"%2\") gave %3"_s.arg(name, value).arg(v));
        }
    }
}
