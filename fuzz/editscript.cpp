/*
 * Replays a few edits against a document and compares the outcome of each with what was there
 * before it. The constructor cuts the input into the document's bytes and the edits; apply runs
 * them in order, and applyOne reads the four bytes of an edit as operation, section, value and
 * parameters. Names and texts depend only on those bytes and on the document as it stands, so the
 * same input repeats the same run. A failed expectation ends the process, while two kinds of
 * WseError are accepted outcomes.
 */
#include "editscript.h"

#include "fuzzcheck.h"
#include "indexcheck.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "initestaccess.h"

using namespace Qt::StringLiterals;

namespace {

// Characters that the syntax gives a meaning, blanks, letters of both cases, and
// characters that Windows-1252 holds (é, €) or cannot hold (Ā).
constexpr char16_t alphabet[] = {u'a',  u'B',  u'0',  u' ',      u';',      u'[',      u']',  u'=', u',',
                                 u'\t', u'\r', u'\n', u'\u00e9', u'\u20ac', u'\u0100', u'\0', u'S', u'x'};
constexpr int alphabetSize = int(sizeof alphabet / sizeof alphabet[0]);

// The seed alone fixes the text; a multiple of 5 gives an empty one.
QString makeText(std::uint8_t seed)
{
    QString out;
    unsigned state = seed * 2654435761u + 1;
    const int length = seed % 5;
    for (int i = 0; i < length; ++i) {
        // The low bits of such a generator repeat after a few steps, so the letter is chosen by
        // the higher ones.
        state = state * 1103515245u + 12345u;
        out += QChar(alphabet[(state >> 16) % alphabetSize]);
    }
    return out;
}

// Mostly a name that is there (sometimes in other letter case), else a made-up one.
template <typename Slot>
QString pickName(const QList<Slot> &entries, std::uint8_t seed)
{
    if (seed >= 96 || entries.isEmpty())
        return makeText(seed);
    // Of three entries, seed 7 takes the second, in upper case. A free slot can be taken too,
    // which gives the empty name.
    const QString &name = entries[seed % entries.size()].Name;
    return (seed & 1) ? name.toUpper() : name;
}

// Seed 240 gives only -240, seed 241 one text and then -241, seed 3 three texts.
IniParameterList makeParameters(std::uint8_t seed)
{
    IniParameterList out;
    const int count = seed % 4;
    for (int i = 0; i < count; ++i)
        out.append(makeText(std::uint8_t(seed * 7 + i * 31)));
    if (seed >= 240)
        out.append(-int(seed)); // a whole number as a parameter
    return out;
}

QString firstText(const IniParameterList &parameters)
{
    return parameters.isEmpty() ? QString() : parameters.first().text();
}

// The reference can lead into the document, so use it before the next edit; the static empty list
// stands in for a missing section.
const QList<IniValue> &valuesOf(const clsINI &ini, const QString &section)
{
    static const QList<IniValue> none;
    const qint16 s = IniTestAccess::FindSection(ini, section);
    return s < 0 || section.isEmpty() ? none : IniTestAccess::Sections(ini)[s].Values;
}

const QString saved = u"Saved"_s;

// "seed.0" to "seed.9", made once for each seed: putting ten texts together cost more than
// the save itself.
const IniParameterList &savedParameters(std::uint8_t seed)
{
    static std::array<IniParameterList, 256> made;
    IniParameterList &out = made[seed];
    // Empty means not made yet, since a finished list holds ten texts.
    if (out.isEmpty()) {
        const QString stem = QString::number(seed) + u'.';
        for (char16_t p = u'0'; p <= u'9'; ++p)
            out.append(stem + QChar(p));
    }
    return out;
}

// The count names the new set: after "0" and "1" comes "2". In a document whose only saved value
// is "1", that name is taken, so no growth is expected.
void save(clsINI &ini, std::uint8_t seed)
{
    if (!ini.SectionExists(saved))
        ini.AddSection(saved);
    const qint16 n = ini.GetValueCount(saved);
    const IniParameterList &parameters = savedParameters(seed);
    const QString name = QString::number(n);
    const bool there = ini.ValueExists(saved, name);
    ini.AddValue(saved, name, parameters);
    if (!there) {
        FUZZ_CHECK(ini.GetValueCount(saved) == n + 1, u"saving did not count"_s);
        // Parameters are counted from 1 here, so 10 asks for the last, "seed.9".
        FUZZ_CHECK(ini.INIGet(saved, name, 10) == parameters.last().text(), u"saved set lost"_s);
    }
}

// As the saved-sets window deletes: the later sets move down one, the last value goes.
void deleteSaved(clsINI &ini, std::uint8_t seed)
{
    if (!ini.SectionExists(saved))
        return;
    const qint16 n = ini.GetValueCount(saved);
    // Leaving here also keeps seed % n below from dividing by zero.
    if (n <= 0)
        return;
    // With four sets and seed 5, "1" takes the parameters of "2", "2" those of "3", and "3" is
    // deleted.
    for (auto i = static_cast<qint16>(seed % n); i < n - 1; ++i) {
        IniParameterList next;
        for (qint16 p = 1; p <= 10; ++p)
            next.append(ini.INIGet(saved, QString::number(i + 1), p));
        ini.INISet(saved, QString::number(i), next);
    }
    ini.DelValue(saved, QString::number(n - 1));
}

} // namespace

EditScript::EditScript(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    qsizetype count = std::uint8_t(input.back()) % 8;
    // Ten bytes ending in 7 ask for seven edits, but only (10 - 1) / 4 = 2 fit: the file is byte
    // 0, and the edits start at 1 and 5.
    count = qMin(count, (input.size() - 1) / 4);
    const qsizetype start = input.size() - 1 - 4 * count;
    // A view, not a copy: the input must outlive what file() returns.
    m_file = input.first(start);
    for (qsizetype i = 0; i < count; ++i) {
        const char *e = input.data() + start + 4 * i;
        m_edits.append({std::uint8_t(e[0]), std::uint8_t(e[1]), std::uint8_t(e[2]), std::uint8_t(e[3])});
    }
}

void EditScript::apply(clsINI &ini) const
{
    for (const Edit &edit : m_edits) {
        // An edit that raises skips the rest of its own checks, but the index must still hold and
        // the later edits still run.
        try {
            applyOne(ini, edit);
        } catch (const WseError &e) {
            FUZZ_CHECK(e.number() == WseError::OutOfRange || e.number() == WseError::Overflow, e.describe());
        }
        IndexCheck::verify(ini);
    }
}

void EditScript::applyOne(clsINI &ini, const Edit &edit) const
{
    const QString section = pickName(IniTestAccess::Sections(ini), edit[1]);
    const QString value = pickName(valuesOf(ini, section), edit[2]);
    const IniParameterList parameters = makeParameters(edit[3]);
    // Taken before the switch, because the checks compare with the state the edit began from.
    const qint16 sections = ini.GetSectionCount();
    const bool sectionThere = ini.SectionExists(section);
    const bool valueThere = ini.ValueExists(section, value);
    const qint16 values = ini.GetValueCount(section);

    switch (edit[0] % 8) {
    case 0:
        // A true result means refused: the name is empty or already there.
        FUZZ_CHECK(bool(ini.AddSection(section)) == (section.isEmpty() || sectionThere),
                   u"AddSection(\"%1\") refusal"_s.arg(section));
        FUZZ_CHECK(ini.GetSectionCount() == sections + (section.isEmpty() || sectionThere ? 0 : 1),
                   u"AddSection(\"%1\") count"_s.arg(section));
        FUZZ_CHECK(section.isEmpty() || ini.SectionExists(section), u"AddSection lost it"_s);
        break;
    case 1:
        ini.DelSection(section);
        // Reached only when DelSection returned normally, which a missing section must prevent.
        FUZZ_CHECK(sectionThere, u"DelSection of a missing section did not raise"_s);
        FUZZ_CHECK(ini.GetSectionCount() == sections - 1, u"DelSection count"_s);
        break;
    case 2:
        FUZZ_CHECK(bool(ini.AddValue(section, value, parameters)) == (value.isEmpty() || valueThere),
                   u"AddValue(\"%1\", \"%2\") refusal"_s.arg(section, value));
        FUZZ_CHECK(sectionThere || value.isEmpty() || valueThere, u"AddValue to a missing section"_s);
        if (!value.isEmpty() && !valueThere) {
            FUZZ_CHECK(ini.GetValueCount(section) == values + 1, u"AddValue count"_s);
            FUZZ_CHECK(ini.INIGet(section, value, 1, u"<none>"_s) == firstText(parameters),
                       u"AddValue(\"%1\", \"%2\") stored another text"_s.arg(section, value));
        }
        break;
    case 3:
        ini.DelValue(section, value);
        FUZZ_CHECK(valueThere, u"DelValue of a missing value did not raise"_s);
        // With the empty section name the value is taken from the first free section slot.
        if (sectionThere)
            FUZZ_CHECK(ini.GetValueCount(section) == values - 1, u"DelValue count"_s);
        break;
    case 4:
        ini.INISet(section, value, parameters);
        // With either one missing, only the index check judges the result.
        if (sectionThere && valueThere) {
            FUZZ_CHECK(ini.INIGet(section, value, 1, u"<none>"_s) == firstText(parameters),
                       u"INISet stored another text"_s);
        }
        break;
    case 5:
        if (edit[1] == 0)
            ini.NewINI();
        else
            save(ini, edit[3]);
        break;
    case 6:
        save(ini, edit[3]);
        break;
    default:
        deleteSaved(ini, edit[1]);
        break;
    }
}
