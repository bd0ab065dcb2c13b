#include "indexcheck.h"

#include "fuzzcheck.h"
#include "ininame.h"
#include "initestaccess.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

template <typename Slot>
qint16 walk(const QList<Slot> &entries, const QString &name)
{
    const QString key = IniName::lower(name);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (name.isEmpty() ? entries[i].Name.isEmpty()
                           : (!entries[i].Name.isEmpty() && IniName::lower(entries[i].Name) == key))
            return qint16(i);
    }
    return -1;
}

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
        if (out.size() > 200)
            break;
    }
    return out;
}

} // namespace

void IndexCheck::verify(const clsINI &ini)
{
    const QList<IniSection> &sections = IniTestAccess::Sections(ini);
    FUZZ_CHECK(IniTestAccess::FindFreeSection(ini) == walk(sections, QString()), u"first free section"_s);
    for (const QString &name : probes(sections)) {
        const qint16 s = IniTestAccess::FindSection(ini, name);
        FUZZ_CHECK(s == walk(sections, name), u"FindSection(\"%1\") gave %2"_s.arg(name).arg(s));
        if (s < 0 || name.isEmpty())
            continue;
        const QList<IniValue> &values = sections[s].Values;
        FUZZ_CHECK(IniTestAccess::FindFreeValue(ini, name) == walk(values, QString()),
                   u"first free value of \"%1\""_s.arg(name));
        for (const QString &value : probes(values)) {
            const qint16 v = IniTestAccess::FindValue(ini, name, value);
            FUZZ_CHECK(v == walk(values, value), u"FindValue(\"%1\", \"%2\") gave %3"_s.arg(name, value).arg(v));
        }
    }
}
