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

IniView IniView::written() const
{
    IniView out;
    for (const Section &s : sections) {
        if (s.name.isEmpty())
            continue;
        Section section{s.name, {}};
        section.values.reserve(s.values.size());
        for (const Value &v : s.values) {
            if (v.name.isEmpty())
                continue;
            section.values.append({v.name, v.parameters.isEmpty() ? QStringList{QString()} : v.parameters});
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
        for (const Value &v : s.values)
            out += u"  %1 = (%2)\n"_s.arg(v.name, v.parameters.join(u")("_s));
    }
    return out;
}
