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

// A name to ask for, and the slot the index must answer for it.
struct Probe
{
    QString name;
    qint16 first;
};
// On the stack: the check runs after every edit, and probes() stops past maxProbes.
using Probes = QVarLengthArray<Probe, maxProbes + 2>;

// Whether a stored name is among those already probed (the stored names stand at 3, 5, ...).
bool probed(const Probes &probes, const QString &name)
{
    for (qsizetype i = 3; i < probes.size(); i += 2) {
        if (probes[i].name == name)
            return true;
    }
    return false;
}

// As QString::toUpper, which for an ASCII name only turns a-z into A-Z: by hand for those,
// sharing the text when there is nothing to change.
QString upperCased(const QString &name)
{
    bool lower = false;
    for (QChar c : name) {
        if (c.unicode() >= 0x80)
            return name.toUpper();
        lower = lower || (c >= u'a' && c <= u'z');
    }
    if (!lower)
        return name;
    QString out = name;
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return out;
}

// The first slot of an upper-cased name: that of the stored name when their keys are the same.
template <typename Slot>
qint16 upperSlot(const FirstSlots<Slot> &first, const QString &key, const QString &upper, qint16 at)
{
    const QString upperKey = FirstSlots<Slot>::key(upper);
    return FirstSlots<Slot>::same(key, upperKey) ? at : first.ofKey(upperKey);
}

// The names worth asking for: the empty name, the two sections the program reads, and each
// distinct stored name as stored and upper-cased, each with its first slot. An upper-cased
// name of the same key as the stored one finds the same slot, so needs no search of its own.
template <typename Slot>
Probes probes(const QList<Slot> &entries, const FirstSlots<Slot> &first)
{
    Probes out;
    out.append({QString(), first.of(QString())});
    out.append({u"Saved"_s, first.of(u"Saved"_s)});
    out.append({u"WeaponSets"_s, first.of(u"WeaponSets"_s)});
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &name = entries[i].Name;
        if (name.isEmpty() || probed(out, name))
            continue;
        const QString &key = first.keyAt(i);
        const qint16 at = first.ofKey(key);
        QString upper = upperCased(name);
        const qint16 upperAt = upper == name ? at : upperSlot(first, key, upper, at);
        out.append({name, at});
        out.append({std::move(upper), upperAt});
        if (out.size() > maxProbes)
            break;
    }
    return out;
}

void verifyValues(const clsINI &ini, const QString &section, const QList<IniValue> &values)
{
    const FirstSlots<IniValue> firstValues(values);
    const Probes asked = probes(values, firstValues);
    FUZZ_CHECK(IniTestAccess::FindFreeValue(ini, section) == asked.front().first,
               u"first free value of \"%1\""_s.arg(section));
    for (const Probe &value : asked) {
        const qint16 v = IniTestAccess::FindValue(ini, section, value.name);
        FUZZ_CHECK(v == value.first, u"FindValue(\"%1\", \"%2\") gave %3"_s.arg(section, value.name).arg(v));
    }
}

} // namespace

void IndexCheck::verify(const clsINI &ini)
{
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    const FirstSlots<IniSection> firstSections(sections);
    const Probes asked = probes(sections, firstSections);
    FUZZ_CHECK(IniTestAccess::FindFreeSection(ini) == asked.front().first, u"first free section"_s);
    QVarLengthArray<qint16, 32> checked; // a few slots: a search of them allocates nothing
    for (const Probe &section : asked) {
        const qint16 s = IniTestAccess::FindSection(ini, section.name);
        FUZZ_CHECK(s == section.first, u"FindSection(\"%1\") gave %2"_s.arg(section.name).arg(s));
        // The values of each section slot once, for the first name that finds it.
        if (s < 0 || section.name.isEmpty() || checked.contains(s))
            continue;
        checked.append(s);
        verifyValues(ini, section.name, sections[s].Values);
    }
}
