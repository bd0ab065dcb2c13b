#include "indexcheck.h"

#include "firstslots.h"
#include "fuzzcheck.h"
#include "initestaccess.h"

#include <QVarLengthArray>

using namespace Qt::StringLiterals;

namespace {

// Enough names to reach every kind of slot; each edit of the round-trip harness is checked,
// so more would slow every run.
constexpr qsizetype maxProbes = 24;

// The names worth asking for: each distinct stored name as stored and upper-cased, and the empty name.
template <typename Slot>
QStringList probes(const QList<Slot> &entries)
{
    QStringList seen; // a dozen names at most: a search of them allocates nothing
    QStringList out{QString(), u"Saved"_s, u"WeaponSets"_s};
    for (const Slot &slot : entries) {
        if (slot.Name.isEmpty() || seen.contains(slot.Name))
            continue;
        seen.append(slot.Name);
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
    QVarLengthArray<qint16, 32> checked; // a few slots: a search of them allocates nothing
    for (const QString &name : probes(sections)) {
        const qint16 s = IniTestAccess::FindSection(ini, name);
        FUZZ_CHECK(s == firstSections.of(name), u"FindSection(\"%1\") gave %2"_s.arg(name).arg(s));
        // The values of each section slot once, for the first name that finds it.
        if (s < 0 || name.isEmpty() || checked.contains(s))
            continue;
        checked.append(s);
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
