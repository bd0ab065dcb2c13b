/*
 * Turns lists of INI sections into plain pictures and compares slots with a picture or with other
 * slots. One pair, of() and shows(), keeps the free slots and goes position by position; the
 * other, written() and showsWritten(), skips slots with an empty name. The comparing functions go
 * down from section to value to parameter and stop at the first difference. Both functions of a
 * pair must follow the same rules, or the quick comparison and the picture would disagree.
 */
#include "iniview.h"

using namespace Qt::StringLiterals;

IniView IniView::of(const QList<IniSection> &entries)
{
    IniView view;
    view.sections.reserve(entries.size());
    for (const IniSection &s : entries) {
        Section section{s.Name, {}};
        section.values.reserve(s.Values.size());
        for (const IniValue &v : s.Values)
            section.values.append({v.Name, v.Parameters()});
        view.sections.append(std::move(section));
    }
    return view;
}

namespace {

bool sameParameters(const QStringList &parameters, const IniValue &value)
{
    // Equal counts keep p in range on both sides in the loop below.
    if (parameters.size() != value.storedParameters())
        return false;
    for (qsizetype p = 0; p < parameters.size(); ++p) {
        if (parameters[p] != value.parameterView(p))
            return false;
    }
    return true;
}

bool sameValues(const QList<IniView::Value> &values, const QList<IniValue> &entries)
{
    if (values.size() != entries.size())
        return false;
    for (qsizetype v = 0; v < values.size(); ++v) {
        if (values[v].name != entries[v].Name || !sameParameters(values[v].parameters, entries[v]))
            return false;
    }
    return true;
}

// The writer gives a value without parameters one empty one ("name=").
bool sameWrittenParameters(const IniValue &from, const IniValue &read)
{
    if (!from.hasParameters())
        return read.storedParameters() == 1 && read.parameterView(0).isEmpty();
    if (from.storedParameters() != read.storedParameters())
        return false;
    for (qsizetype p = 0; p < from.storedParameters(); ++p) {
        if (from.parameterView(p) != read.parameterView(p))
            return false;
    }
    return true;
}

// The free slots are not written: read holds the named values of from, in their order.
bool sameWrittenValues(const QList<IniValue> &from, const QList<IniValue> &read)
{
    // The next slot of read to match; only a named value moves it on. If from holds "a", a free
    // slot and "b", read must hold "a" at 0 and "b" at 1.
    qsizetype r = 0;
    for (const IniValue &v : from) {
        if (v.Name.isEmpty())
            continue;
        // The size test comes first, as read[r] would be out of range once read has run out.
        if (r == read.size() || read[r].Name != v.Name || !sameWrittenParameters(v, read[r]))
            return false;
        ++r;
    }
    return r == read.size();
}

} // namespace

bool IniView::showsWritten(const QList<IniSection> &entries, const QList<IniSection> &read)
{
    qsizetype r = 0;
    for (const IniSection &s : entries) {
        if (s.Name.isEmpty())
            continue;
        if (r == read.size() || read[r].Name != s.Name || !sameWrittenValues(s.Values, read[r].Values))
            return false;
        ++r;
    }
    // Sections left over in read make the answer false, also when entries has no named one.
    return r == read.size();
}

bool IniView::shows(const QList<IniSection> &entries) const
{
    if (sections.size() != entries.size())
        return false;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        if (sections[s].name != entries[s].Name || !sameValues(sections[s].values, entries[s].Values))
            return false;
    }
    return true;
}

IniView IniView::written(const QList<IniSection> &entries)
{
    IniView out;
    for (const IniSection &s : entries) {
        if (s.Name.isEmpty())
            continue;
        Section section{s.Name, {}};
        section.values.reserve(s.Values.size());
        for (const IniValue &v : s.Values) {
            if (!v.Name.isEmpty())
                section.values.append({v.Name, v.hasParameters() ? v.Parameters() : QStringList{QString()}});
        }
        out.sections.append(std::move(section));
    }
    return out;
}

QString IniView::describe() const
{
    QString out;
    for (const Section &s : sections) {
        out += u"[%1]\n"_s.arg(s.name);
        // One arg() call takes both texts, so a "%2" inside a name stays as it is. Parameters "1"
        // and "2" show as "(1)(2)"; no parameters and one empty one both show as "()".
        for (const Value &v : s.values)
            out += u"  %1 = (%2)\n"_s.arg(v.name, v.parameters.join(u")("_s));
    }
    return out;
}
