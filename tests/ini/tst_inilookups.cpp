// Lookups and counts of clsINI: case-blind names, first match winning, the name index
// agreeing with a walk of the slots, and the bounds of names. The values' getters are in
// tst_inivalues.
#include "ini/clsini.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"
#include "inireadsuite.h"
#include "initestaccess.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// Asks for names and slots in documents read from literal text or built by adds, through the
// public getters and through the private finders that IniTestAccess opens. Two rules run through
// the tests: a name matches by its lower-cased form with the lowest slot winning, and a free slot
// is one with an empty name. The finders therefore answer an empty name with the first free slot,
// whereas SectionExists answers false for it. indexAgreesWithWalk ties the rules together by
// checking the finders against plain walks after random edits.
class tst_IniLookups : public IniReadSuite
{
    Q_OBJECT
private slots:
    void newDocument();
    void afterNewINI();
    void caseBlindNames();
    void namesMatchAsLowerCased_data();
    void namesMatchAsLowerCased();
    void duplicatesFirstMatchWins();
    void freedFirstNamesake();
    void emptyNameFindsFirstFreeSlot();
    void indexAgreesWithWalk();
    void valueCounts();
    void sectionNameBounds();
    void valueNameBounds();
};

// A fresh document has no slots at all, so the finders give -1 even for the empty name. The counts
// answer 1 for a missing section or value, so a count of 1 does not prove that it exists.
void tst_IniLookups::newDocument()
{
    clsINI ini;
    QCOMPARE(ini.GetSectionCount(), qint16(0));
    QVERIFY(!ini.SectionExists(u"Saved"_s));
    QVERIFY(!ini.SectionExists(QString()));
    QCOMPARE(ini.GetValueCount(u"Saved"_s), qint16(1));
    QCOMPARE(ini.GetParameterCount(u"Saved"_s, u"0"_s), qint16(1));
    QCOMPARE(ini.GetSectionName(0), QString());
    QCOMPARE(ini.GetValueName(u"Saved"_s, 0), QString());
    QCOMPARE(IniTestAccess::FindSection(ini, QString()), qint16(-1));
    QCOMPARE(IniTestAccess::FindSection(ini, u"Saved"_s), qint16(-1));
    QCOMPARE(IniTestAccess::FindFreeSection(ini), qint16(-1));
    QCOMPARE(IniTestAccess::FindValue(ini, QString(), QString()), qint16(-1));
    QCOMPARE(IniTestAccess::FindFreeValue(ini, QString()), qint16(-1));
}

// Unlike the constructor, NewINI leaves one free section slot with one free value slot, so the
// finders now give 0 for the empty name. FileName survives the reset.
void tst_IniLookups::afterNewINI()
{
    clsINI ini = read("[A]\r\nx=1\r\n[B]\r\n");
    ini.NewINI();
    QCOMPARE(IniTestAccess::dump(ini), u"0|[]0 ="_s);
    QCOMPARE(ini.FileName, m_dir.filePath(u"fixture.ini"_s));
    QVERIFY(!ini.SectionExists(QString()));
    QVERIFY(!ini.SectionExists(u"A"_s));
    QCOMPARE(ini.GetSectionName(0), QString());
    QCOMPARE(IniTestAccess::FindSection(ini, QString()), qint16(0));
    QCOMPARE(IniTestAccess::FindFreeSection(ini), qint16(0));
    QCOMPARE(IniTestAccess::FindFreeValue(ini, QString()), qint16(0));
}

void tst_IniLookups::caseBlindNames()
{
    const clsINI ini = read("[Saved]\r\nValue=1\r\nb=2\r\n[\xC4rger]\r\n\xDC=3\r\n");
    for (const QString &name : {u"Saved"_s, u"SAVED"_s, u"saved"_s}) {
        QVERIFY(ini.SectionExists(name));
        QCOMPARE(ini.GetValueCount(name), qint16(2));
        QCOMPARE(ini.INIGet(name, u"VALUE"_s), u"1"_s);
    }
    QCOMPARE(ini.GetSectionName(0), u"Saved"_s);
    QCOMPARE(ini.GetValueName(u"saved"_s, 0), u"Value"_s);
    // Beyond ASCII the locale lower-cases too.
    QCOMPARE(ini.INIGet(u"\u00E4RGER"_s, u"\u00FC"_s), u"3"_s);
}

void tst_IniLookups::namesMatchAsLowerCased_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << u"Saved"_s << u"Saved"_s << true;
    QTest::newRow("other case") << u"WeaponSets"_s << u"wEAPONsETS"_s << true;
    QTest::newRow("both empty") << QString() << QString() << true;
    QTest::newRow("one empty") << u"a"_s << QString() << false;
    QTest::newRow("prefix") << u"Weapon"_s << u"weapons"_s << false;
    // The characters @ and ` differ by the bit 0x20 (0x40 and 0x60), just as A and a do (0x41 and
    // 0x61). A comparison that merely ignored that bit would match them.
    QTest::newRow("not letters") << u"[@]"_s << u"[`]"_s << false;
    QTest::newRow("beyond ASCII") << u"\u00C4rger"_s << u"\u00E4RGER"_s << true;
    QTest::newRow("beyond ASCII, other") << u"\u00C4"_s << u"A"_s << false;
    // The Kelvin sign lower-cases to an ASCII k.
    QTest::newRow("Kelvin sign") << u"\u212A"_s << u"k"_s << true;
}

// Whatever the names, matching is comparing the lower-cased forms.
void tst_IniLookups::namesMatchAsLowerCased()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, match);
    // The expected answer is first checked against the lower-cased forms themselves, then matches
    // has to agree with it in both argument orders.
    QCOMPARE(IniName::lower(a) == IniName::lower(b), match);
    QCOMPARE(IniName::matches(a, b), match);
    QCOMPARE(IniName::matches(b, a), match);
}

// Reading keeps namesakes that AddSection and AddValue would refuse. By name only the first is
// reached, so a and X lead to slot 0 in both lists and give 1; the later ones answer by position.
void tst_IniLookups::duplicatesFirstMatchWins()
{
    const clsINI ini = read("[A]\r\nx=1\r\nX=2\r\n[a]\r\nx=3\r\n");
    QCOMPARE(ini.GetSectionCount(), qint16(2));
    QCOMPARE(IniTestAccess::FindSection(ini, u"a"_s), qint16(0));
    QCOMPARE(IniTestAccess::FindValue(ini, u"a"_s, u"X"_s), qint16(0));
    QCOMPARE(ini.INIGet(u"a"_s, u"X"_s), u"1"_s);
    QCOMPARE(ini.GetValueCount(u"a"_s), qint16(2));
    QCOMPARE(ini.GetSectionName(1), u"a"_s);
    QCOMPARE(ini.GetValueName(u"A"_s, 1), u"X"_s);
    QCOMPARE(ini.INIGetByValueNumber(u"A"_s, 1), u"2"_s);
}

// Freeing the first namesake uncovers the next: x moves from slot 0 to slot 1 and gives 2, and
// once [A] is gone the name reaches [a] and gives 3. An index that dropped the name along with its
// first slot would lose both.
void tst_IniLookups::freedFirstNamesake()
{
    clsINI ini = read("[A]\r\nx=1\r\nX=2\r\n[a]\r\nx=3\r\n");
    ini.DelValue(u"A"_s, u"x"_s);
    QCOMPARE(IniTestAccess::FindValue(ini, u"A"_s, u"x"_s), qint16(1));
    QCOMPARE(ini.INIGet(u"A"_s, u"x"_s), u"2"_s);
    ini.DelSection(u"A"_s);
    QCOMPARE(IniTestAccess::FindSection(ini, u"A"_s), qint16(1));
    QCOMPARE(ini.INIGet(u"A"_s, u"x"_s), u"3"_s);
    ini.DelSection(u"A"_s);
    QCOMPARE(IniTestAccess::FindSection(ini, u"A"_s), qint16(-1));
}

void tst_IniLookups::emptyNameFindsFirstFreeSlot()
{
    clsINI ini;
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        ini.AddSection(name);
    // Gives -2 when the two finders disagree, which no check below expects, so a mismatch fails
    // the comparison.
    const auto firstFree = [&ini] {
        const qint16 found = IniTestAccess::FindSection(ini, QString());
        if (found != IniTestAccess::FindFreeSection(ini))
            return qint16(-2);
        return found;
    };
    QCOMPARE(firstFree(), qint16(-1));
    ini.DelSection(u"C"_s);
    QCOMPARE(firstFree(), qint16(2));
    // Slots 0 and 2 are free now and the lower one wins. D then fills 0, which leaves 2 for E.
    ini.DelSection(u"A"_s);
    QCOMPARE(firstFree(), qint16(0));
    ini.AddSection(u"D"_s);
    QCOMPARE(firstFree(), qint16(2));
    ini.AddSection(u"E"_s);
    QCOMPARE(firstFree(), qint16(-1));
    QVERIFY(!ini.SectionExists(QString()));

    // The same for value slots; AddSection leaves one free value slot.
    QCOMPARE(IniTestAccess::FindFreeValue(ini, u"B"_s), qint16(0));
    // x takes the free slot and y is appended, so none is free until x is deleted.
    ini.AddValue(u"B"_s, u"x"_s, {1});
    ini.AddValue(u"B"_s, u"y"_s, {2});
    QCOMPARE(IniTestAccess::FindValue(ini, u"B"_s, QString()), qint16(-1));
    ini.DelValue(u"B"_s, u"x"_s);
    QCOMPARE(IniTestAccess::FindValue(ini, u"B"_s, QString()), qint16(0));
    QCOMPARE(IniTestAccess::FindFreeValue(ini, u"B"_s), qint16(0));
}

namespace {

// Lower-cases through QLocale directly, so that the walks do not call the IniName functions.
QString lower(const QString &name)
{
    return QLocale::system().toLower(name);
}

// The finders as walks from slot 0: the answers the index must give.
template <typename Slot>
qint16 walk(const QList<Slot> &entries, const QString &name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (lower(entries[i].Name) == lower(name))
            return qint16(i);
    }
    return -1;
}

// A freed slot has an empty name, so the first free slot is the first match for the empty name.
template <typename Slot>
qint16 walkFree(const QList<Slot> &entries)
{
    return walk(entries, QString());
}

} // namespace

void tst_IniLookups::indexAgreesWithWalk()
{
    // The text starts the run with duplicate names, a nameless value, a nameless section and a
    // heading without its closing bracket.
    clsINI ini = read("[a]\r\nx=1\r\nX=2\r\n=3\r\n[A]\r\nx=4\r\n[b\r\nx=5\r\n[]\r\n[\xC4]\r\ny=6\r\n");
    // Few names, in both cases and with the empty one among them, make collisions, misses and
    // reuse of freed slots frequent.
    const QStringList sections{u"a"_s, u"A"_s, u"b"_s, u"B"_s, u"c"_s, u"\u00E4"_s, u"\u00C4"_s, QString()};
    const QStringList values{u"x"_s, u"X"_s, u"y"_s, u"z"_s, QString()};
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);

    for (int step = 0; step < 3000; ++step) {
        const QString &s = sections[random.bounded(int(sections.size()))];
        const QString &v = values[random.bounded(int(values.size()))];
        try {
            switch (random.bounded(4)) {
            case 0:
                ini.AddSection(s);
                break;
            case 1:
                ini.DelSection(s);
                break;
            case 2:
                ini.AddValue(s, v, {step});
                break;
            default:
                ini.DelValue(s, v);
                break;
            }
        } catch (const WseError &) {
            // refused edits are part of the mix
        }

        // The comparison also follows edits that were refused or threw, so an index changed ahead
        // of an error would show here.
        const QList<IniSection> &entries = IniTestAccess::Sections(ini);
        QCOMPARE(IniTestAccess::FindFreeSection(ini), walkFree(entries));
        for (const QString &section : sections) {
            const qint16 found = IniTestAccess::FindSection(ini, section);
            QCOMPARE(found, walk(entries, section));
            // A missing section has no values to compare, and entries[-1] would be out of range.
            // The empty name can pass this point, and then the value slots of a free section are
            // compared as well.
            if (found < 0)
                continue;
            QCOMPARE(IniTestAccess::FindFreeValue(ini, section), walkFree(entries[found].Values));
            for (const QString &value : values)
                QCOMPARE(IniTestAccess::FindValue(ini, section, value), walk(entries[found].Values, value));
        }
    }
}

void tst_IniLookups::valueCounts()
{
    const clsINI ini = read("[Empty]\r\n[Full]\r\na=1\r\nb=2\r\n");
    QCOMPARE(ini.GetValueCount(u"Empty"_s), qint16(0));
    QCOMPARE(ini.GetValueCount(u"Full"_s), qint16(2));
    // A missing section counts 1, more than the 0 of one that exists without values.
    QCOMPARE(ini.GetValueCount(u"Missing"_s), qint16(1));
    QCOMPARE(ini.GetValueCount(QString()), qint16(1));
    QCOMPARE(ini.GetValueName(u"Empty"_s, 0), QString());
    QCOMPARE(ini.GetParameterCount(u"Full"_s, u"a"_s), qint16(1));
}

void tst_IniLookups::sectionNameBounds()
{
    clsINI ini = read("[A]\r\n[B]\r\n[C]\r\n");
    QCOMPARE(ini.GetSectionName(-1), QString());
    QCOMPARE(ini.GetSectionName(2), u"C"_s);
    QCOMPARE(ini.GetSectionName(3), QString());
    // Three slots remain but the count is now 2, and GetSectionName checks its position against
    // the count. Position 0 is the nameless hole, 1 is B, and 2 is out of bounds although C sits
    // there.
    ini.DelSection(u"A"_s);
    QCOMPARE(ini.GetSectionCount(), qint16(2));
    QCOMPARE(ini.GetSectionName(0), QString());
    QCOMPARE(ini.GetSectionName(1), u"B"_s);
    // Past the count by position, still there by name.
    QCOMPARE(ini.GetSectionName(2), QString());
    QVERIFY(ini.SectionExists(u"C"_s));
}

void tst_IniLookups::valueNameBounds()
{
    clsINI ini = read("[S]\r\na=1\r\nb=2\r\nc=3\r\n");
    // The value count drops to 2 and is the bound for positions. Positions 1 and 2 both give an
    // empty name, but for different reasons: 1 is the freed b, while 2, where c sits, is past the
    // count.
    ini.DelValue(u"S"_s, u"b"_s);
    QCOMPARE(ini.GetValueName(u"S"_s, -1), QString());
    QCOMPARE(ini.GetValueName(u"S"_s, 0), u"a"_s);
    QCOMPARE(ini.GetValueName(u"S"_s, 1), QString());
    QCOMPARE(ini.GetValueName(u"S"_s, 2), QString());
    QVERIFY(ini.ValueExists(u"S"_s, u"c"_s));
    QCOMPARE(ini.GetValueName(u"Missing"_s, 0), QString());
}

QTEST_GUILESS_MAIN(tst_IniLookups)
#include "tst_inilookups.moc"
