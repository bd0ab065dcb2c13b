#include "gamedatacheckagreement.h"

#include "codegen/gamedatalayout.h"
#include "firstslots.h"
#include "fuzzcheck.h"
#include "ini/clsini.h"
#include "ini/ininame.h"
#include "initestaccess.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool byLine(const Diagnostic &a, const Diagnostic &b)
{
    return a.line < b.line;
}

// `found` is ordered by line (verify holds it so before asking), so the diagnostics of a
// line are one run of it, found by halving.
bool saysAt(const Diagnostics &found, int line, const QString &message)
{
    const auto onLine = std::equal_range(found.begin(), found.end(), Diagnostic(line), byLine);
    return std::any_of(onLine.first, onLine.second, [&](const Diagnostic &d) { return d.message == message; });
}

// The first slots of the names in the document and in each section asked about, each made
// by one walk when first needed: the report names the same few sections again and again.
class FirstSlotsOfDocument
{
public:
    explicit FirstSlotsOfDocument(const QList<IniSection> &sections) : m_sections(sections) {}

    const QList<IniSection> &sections() const { return m_sections; }
    qint16 section(const QString &name)
    {
        if (!m_firstSections)
            m_firstSections.emplace(m_sections);
        return m_firstSections->of(name);
    }
    // The diagnostics of one value stand together (they are ordered by line): the last
    // answer is asked for again and again.
    qint16 value(qint32 section, const QString &name)
    {
        if (section == m_lastSection && name == m_lastName)
            return m_lastValue;
        auto found = m_firstValues.find(section);
        if (found == m_firstValues.end())
            found = m_firstValues.emplace(section, m_sections[section].Values);
        m_lastSection = section;
        m_lastName = name;
        m_lastValue = found->of(name);
        return m_lastValue;
    }

private:
    const QList<IniSection> &m_sections;
    std::optional<FirstSlots<IniSection>> m_firstSections;
    QHash<qint32, FirstSlots<IniValue>> m_firstValues; // by section slot
    qint32 m_lastSection = -1;
    QString m_lastName;
    qint16 m_lastValue = -1;
};

bool sameValueAndLine(const Diagnostic &a, const Diagnostic &b)
{
    return a.line == b.line && a.section == b.section && a.value == b.value;
}

// The value a diagnostic names stands on its line: a value line of the section's first slot
// of that name, holding the first value of that name.
void onItsLine(FirstSlotsOfDocument &first, const IniLineReport &lines, const Diagnostic &d)
{
    // Made only for a failure: most runs check many diagnostics.
    const auto where = [&] { return u"\"%1\" on line %2"_s.arg(d.message).arg(d.line); };
    FUZZ_CHECK(d.line > 0, where() + u": a value's problem on no line"_s);
    const IniLine &line = lines.lines[d.line - 1];
    FUZZ_CHECK(line.kind == IniLine::Value, where() + u": not a value line"_s);
    const IniSection &section = first.sections()[line.section];
    FUZZ_CHECK(IniName::matches(section.Name, d.section), where() + u": a line of another section"_s);
    FUZZ_CHECK(first.section(d.section) == line.section, where() + u": a line of a section the lookups never reach"_s);
    FUZZ_CHECK(first.value(line.section, d.value) == line.value, where() + u": not the line of the value read"_s);
}

} // namespace

void GameDataCheckAgreement::verify(const clsINI &data, const IniLineReport &lines, const QString &overflow,
                                    const Diagnostics &found)
{
    const int lineCount = int(lines.lines.size());
    FirstSlotsOfDocument first(IniTestAccess::Sections(data));
    for (qsizetype k = 0; k < found.size(); ++k) {
        const Diagnostic &d = found[k];
        FUZZ_CHECK(d.line >= 0 && d.line <= lineCount,
                   u"\"%1\" on line %2 of %3"_s.arg(d.message).arg(d.line).arg(lineCount));
        FUZZ_CHECK(k == 0 || found[k - 1].line <= d.line, u"the report is not ordered by line"_s);
        // What follows depends on the line and the value alone, and the problems of one value
        // on its line stand together: a second of them needs no second look.
        if (k > 0 && sameValueAndLine(found[k - 1], d))
            continue;
        // A missing value in the numbering belongs to that value, which has no line of its own.
        if (!d.section.isEmpty() && data.ValueExists(d.section, d.value))
            onItsLine(first, lines, d);
    }
    for (int i = 0; i < lineCount; ++i) {
        for (const QString &problem : lines.lines[i].problems)
            FUZZ_CHECK(saysAt(found, i + 1, problem), u"line %1's problem \"%2\" left out"_s.arg(i + 1).arg(problem));
    }
    for (const QString &section : {GameDataLayout::setsSection(), GameDataLayout::weaponsSection()}) {
        if (!data.SectionExists(section))
            FUZZ_CHECK(saysAt(found, 0, u"the file has no section [%1]"_s.arg(section)),
                       u"[%1] missing unsaid"_s.arg(section));
    }
    if (!overflow.isEmpty())
        FUZZ_CHECK(saysAt(found, int(lines.overflowLine), overflow), u"the passed limit unsaid"_s);
}
