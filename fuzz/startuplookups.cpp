#include "startuplookups.h"

#include "firstslots.h"
#include "fuzzcheck.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "initestaccess.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

constexpr qint16 maxItems = 12; // enough to reach every kind of slot without slowing the fuzzer

// The sections' names, searched for the few sections start-up reads: each name beyond ASCII
// is lower-cased once, where a walk for each section lower-cased it for every comparison.
class SectionFinder
{
public:
    explicit SectionFinder(const clsINI &ini) : m_sections(IniTestAccess::Sections(ini)), m_first(m_sections) {}

    // The first section slot of the name; a free slot has no name, so is never found.
    const IniSection *first(const QString &name) const
    {
        const qint16 at = m_first.of(name);
        return at >= 0 ? &m_sections[at] : nullptr;
    }

private:
    const QList<IniSection> &m_sections;
    const FirstSlots<IniSection> m_first;
};

// Compared with the stored text in place: most answers are checked, none needs a copy.
QStringView expectedGet(const IniValue *v, qint16 parameter)
{
    if (!v || !v->holdsParameter(parameter))
        return u"<default>";
    return v->parameterView(parameter - 1);
}

// A numbered list as the windows fill it: count, then "0" to count - 1, with the
// parameters that start-up reads (a few, and the numbers around the ends).
void numberedList(const clsINI &ini, const SectionFinder &sections, const QString &section,
                  std::initializer_list<qint16> parameters)
{
    const qint16 count = qMin(ini.GetValueCount(section), maxItems);
    const IniSection *first = sections.first(section);
    const FirstSlots<IniValue> firstValues(first ? first->Values : QList<IniValue>());
    for (qint16 k = 0; k < count; ++k) {
        const QString name = QString::number(k);
        (void)ini.GetValueName(section, k);
        (void)ini.GetParameterCount(section, name);
        const qint16 at = firstValues.of(name);
        const IniValue *value = at >= 0 ? &first->Values[at] : nullptr;
        for (qint16 p : parameters) {
            const QString got = ini.INIGet(section, name, p, u"<default>"_s);
            FUZZ_CHECK(got == expectedGet(value, p),
                       u"INIGet(%1, %2, %3) gave \"%4\""_s.arg(section, name).arg(p).arg(got));
            (void)ini.INIGetNumber(section, name, p, 7.0);
            (void)ini.INIGetNumberByValueNumber(section, k, p, 7.0);
        }
    }
}

// One answer by position against the slots: the stored text, the default without the
// section, OutOfRange for a slot or parameter that is not stored.
void askByPosition(const clsINI &ini, const QString &section, const IniSection *s, qint16 k, qint16 p)
{
    try {
        const QString got = ini.INIGetByValueNumber(section, k, p, u"<default>"_s);
        if (!s) {
            FUZZ_CHECK(got == u"<default>"_s, u"by position without a section"_s);
            return;
        }
        FUZZ_CHECK(k >= 0 && k < s->Values.size() && s->Values[k].holdsParameter(p), u"by position out of range"_s);
        FUZZ_CHECK(got == s->Values[k].parameterView(p - 1), u"by position gave \"%1\""_s.arg(got));
    } catch (const WseError &e) {
        FUZZ_CHECK(e.number() == WseError::OutOfRange, e.describe());
    }
}

// The saved-sets window reads by position; a missing slot or parameter raises OutOfRange.
// Every slot is asked parameter 1 (a free slot throws) and the others it stores of those the
// window reads; the first and the last also parameter 0 and those past their last, and the
// slots before the first and past the last are asked once: each of those costs a throw, and
// one tells what all would.
void byPosition(const clsINI &ini, const SectionFinder &sections, const QString &section)
{
    const IniSection *s = sections.first(section);
    const qint16 count = qMin(ini.GetValueCount(section), maxItems);
    for (qint16 k = 0; k < count; ++k) {
        const bool atEnd = k == 0 || k == count - 1;
        for (const qint16 p : std::initializer_list<qint16>{0, 1, 10, 11}) {
            const bool stored = !s || (k < s->Values.size() && s->Values[k].holdsParameter(p));
            if (atEnd || stored || p == 1)
                askByPosition(ini, section, s, k, p);
        }
    }
    askByPosition(ini, section, s, -1, 1);
    askByPosition(ini, section, s, count, 1);
}

} // namespace

void StartupLookups::run(const clsINI &ini)
{
    (void)ini.GetSectionCount();
    const SectionFinder sections(ini);
    numberedList(ini, sections, u"WeaponSets"_s, {0, 1, 4, 12, 14});
    numberedList(ini, sections, u"Weapons"_s, {1, 6, 7});
    numberedList(ini, sections, u"Saved"_s, {1, 10, 11});
    byPosition(ini, sections, u"Saved"_s);
    for (qint16 k = -1; k <= qMin(ini.GetSectionCount(), maxItems); ++k) {
        const QString name = ini.GetSectionName(k);
        (void)ini.SectionExists(name);
        (void)ini.GetValueCount(name);
    }
}
