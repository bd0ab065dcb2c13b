// The editing operations: slot reuse, counts, the refusal messages, and the errors that
// leave the document as it was.
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "inifiles.h"
#include "initestaccess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs edits on documents built in memory and compares them mainly through IniTestAccess::dump,
// whose text also shows freed slots and what they still store. A delete clears a name and lowers a
// count but leaves the slot in place, so later entries keep their slot numbers and the next add
// fills the hole. Failure takes two forms: a duplicate or empty name gives back an IniRefusal,
// while a missing target of a delete or an add, or a number past the qint16 range, throws
// WseError. Either way the dump taken before the call must equal the one after it.
class tst_IniEditing : public QObject
{
    Q_OBJECT
private slots:
    void addSectionReusesFreedSlot();
    void addSectionStartsEmpty();
    void addValueAppendsThenReuses();
    void addValueStoresTextForms();
    void iniSetReplacesParameters();
    void iniSetOnMissingChangesNothing();
    void aCopyKeepsItsOwnParameters();
    void shiftParametersActsAsIniSet();
    void emptyParameterList();
    void delValueLeavesTheOthers();
    void refusals_data();
    void refusals();
    void errorsLeaveDocument_data();
    void errorsLeaveDocument();
    void overflow_data();
    void overflow();
};

namespace {

const QString S = u"S"_s;

// Slots 0, 1 and 2 hold A, B and C, so deleting B leaves a hole with a used slot on either side.
clsINI threeSections()
{
    clsINI ini;
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        ini.AddSection(name);
    return ini;
}

} // namespace

// The delete asks for b and finds B, since names match in any case. D then takes the freed slot 1,
// and E, with no hole left, is appended as slot 3.
void tst_IniEditing::addSectionReusesFreedSlot()
{
    clsINI ini = threeSections();
    QCOMPARE(ini.GetSectionCount(), qint16(3));
    ini.DelSection(u"b"_s);
    QCOMPARE(ini.GetSectionCount(), qint16(2));
    ini.AddSection(u"D"_s);
    QCOMPARE(ini.GetSectionCount(), qint16(3));
    QCOMPARE(ini.GetSectionName(1), u"D"_s);
    ini.AddSection(u"E"_s);
    // The lone = after each count is the free value slot that AddSection makes: no name before the
    // sign, no parameters after it.
    QCOMPARE(IniTestAccess::dump(ini), u"4|[A]0 =|[D]0 =|[C]0 =|[E]0 ="_s);
}

// A section put into a freed slot must not inherit what the old one held. New takes slot 1 from B,
// and x and y must be gone from it, leaving a count of 0 and a single free value slot.
void tst_IniEditing::addSectionStartsEmpty()
{
    clsINI ini = threeSections();
    ini.AddValue(u"B"_s, u"x"_s, {1});
    ini.AddValue(u"B"_s, u"y"_s, {2});
    ini.DelSection(u"B"_s);
    QVERIFY(!ini.ValueExists(u"B"_s, u"x"_s));
    ini.AddSection(u"New"_s);
    QCOMPARE(ini.GetSectionName(1), u"New"_s);
    QCOMPARE(ini.GetValueCount(u"New"_s), qint16(0));
    QVERIFY(!ini.ValueExists(u"New"_s, u"x"_s));
    QCOMPARE(IniTestAccess::dump(ini), u"3|[A]0 =|[New]0 =|[C]0 ="_s);
}

void tst_IniEditing::addValueAppendsThenReuses()
{
    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"x"_s, {u"a"_s, u"b"_s, u"c"_s}); // into the free slot AddSection made
    ini.AddValue(S, u"y"_s, {2});
    ini.AddValue(S, u"z"_s, {3});
    QCOMPARE(ini.GetValueCount(S), qint16(3));
    ini.DelValue(S, u"x"_s);
    // Slot 0 is free again, so w lands ahead of the older y and z: slot order is not the order of
    // adding.
    ini.AddValue(S, u"w"_s, {4});
    QCOMPARE(ini.GetValueCount(S), qint16(3));
    // The reused slot carries the new parameters only.
    QCOMPARE(IniTestAccess::dump(ini), u"1|[S]3 w=(4) y=(2) z=(3)"_s);
    // Parameter numbers start at 1. The old x had b as its second parameter; w has only one, so
    // the default comes back.
    QCOMPARE(ini.INIGet(S, u"w"_s, 2, u"none"_s), u"none"_s);
}

void tst_IniEditing::addValueStoresTextForms()
{
    clsINI ini;
    ini.AddSection(S);
    // Numbers are kept as decimal text. The last one does not fit in 32 bits, so a narrowing on
    // the way in would show in the dump.
    ini.AddValue(S, u"v"_s, {u"a text"_s, 3, -1, qint64(-9000000000)});
    QCOMPARE(ini.GetParameterCount(S, u"v"_s), qint16(4));
    QCOMPARE(IniTestAccess::dump(ini), u"1|[S]1 v=(a text)(3)(-1)(-9000000000)"_s);
}

// INISet swaps the whole list, longer or shorter: 3 parameters become 10, then 2, and the third
// must then give the default, not a leftover. The name stays spelt as AddValue stored it, whatever
// case INISet is called with.
void tst_IniEditing::iniSetReplacesParameters()
{
    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"Name"_s, {1, 2, 3});
    ini.INISet(u"s"_s, u"NAME"_s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QCOMPARE(ini.GetParameterCount(S, u"Name"_s), qint16(10));
    ini.INISet(S, u"name"_s, {u"p"_s, u"q"_s});
    QCOMPARE(ini.GetParameterCount(S, u"Name"_s), qint16(2));
    QCOMPARE(ini.INIGet(S, u"Name"_s, 3, u"none"_s), u"none"_s);
    QCOMPARE(IniTestAccess::dump(ini), u"1|[S]1 Name=(p)(q)"_s);
}

void tst_IniEditing::iniSetOnMissingChangesNothing()
{
    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"gone"_s, {1});
    ini.DelValue(S, u"gone"_s);
    const QString before = IniTestAccess::dump(ini);
    ini.INISet(S, u"missing"_s, {2});
    ini.INISet(S, u"gone"_s, {2});
    // The freed slot of gone has an empty name, which the private finder would match. INISet must
    // not write into the slot by that route.
    ini.INISet(S, QString(), {2});
    ini.INISet(u"Missing"_s, u"gone"_s, {2});
    QCOMPARE(IniTestAccess::dump(ini), before);
}

// The bulk access that a delete of many saved sets uses: slots by position, free ones too,
// and a shift by one place that ends as INISet of each value with the next one's parameters.
void tst_IniEditing::shiftParametersActsAsIniSet()
{
    // The slots are a 0, gone 1 (freed), b 2, c 3 and d 4, so slot numbers differ from the order
    // of the live values. The comma and the empty parameter in b would show a shift that went
    // through joined text.
    auto fourValues = [] {
        clsINI ini;
        ini.AddSection(S);
        ini.AddValue(S, u"a"_s, {1});
        ini.AddValue(S, u"gone"_s, {9});
        ini.AddValue(S, u"b"_s, {u"x,y"_s, 2, u""_s});
        ini.AddValue(S, u"c"_s, {3, 3});
        ini.AddValue(S, u"d"_s, {4});
        ini.DelValue(S, u"gone"_s);
        return ini;
    };
    clsINI ini = fourValues();
    QCOMPARE(ini.ValueSlots(u"s"_s)->size(), qsizetype(5));
    QCOMPARE(ini.ValueSlots(u"s"_s)->at(1).Name, QString());
    QCOMPARE(ini.ValueSlots(u"Missing"_s), nullptr);

    // A listed slot takes the parameters of the next one in the list, and the last keeps its own:
    // a gets b's three, b gets 3 and 3, c gets 4, and d still has 4. Slot 1 is not listed and
    // stays free.
    ini.ShiftParameters(u"S"_s, {0, 2, 3, 4}); // a <- b <- c <- d
    clsINI viaIniSet = fourValues();
    viaIniSet.INISet(S, u"a"_s, {u"x,y"_s, 2, u""_s});
    viaIniSet.INISet(S, u"b"_s, {3, 3});
    viaIniSet.INISet(S, u"c"_s, {4});
    QCOMPARE(IniTestAccess::dump(ini), IniTestAccess::dump(viaIniSet));
    QCOMPARE(ini.GetParameterCount(S, u"a"_s), qint16(3));
    QCOMPARE(ini.INIGet(S, u"a"_s, 1), u"x,y"_s);

    // The text is shared, not tied: changing one value later leaves the other alone.
    ini.INISet(S, u"d"_s, {7});
    QCOMPARE(ini.INIGet(S, u"c"_s), u"4"_s);

    // A list of one slot, or none, changes nothing; a slot that does not exist, nothing either.
    const QString before = IniTestAccess::dump(ini);
    ini.ShiftParameters(S, {2});
    ini.ShiftParameters(S, {});
    // Slot 5 is one past the end and -1 lies before the start. The pair 0, 2 is valid in S, so
    // last() == 2 picks it out to be sent to the absent section instead.
    for (const QList<qint16> &bad : {QList<qint16>{0, 5}, {-1, 0}, {0, 2}}) {
        try {
            ini.ShiftParameters(bad.last() == 2 ? u"Missing"_s : S, bad);
            QFAIL("no error raised");
        } catch (const WseError &e) {
            QCOMPARE(e.number(), WseError::OutOfRange);
        }
    }
    // In the pair 0, 5 slot 0 is valid, yet it must keep its parameters: the whole list has to be
    // checked before the first write.
    QCOMPARE(IniTestAccess::dump(ini), before);
}

// Documents share their data until one changes: a change to a copy leaves the original alone.
void tst_IniEditing::aCopyKeepsItsOwnParameters()
{
    clsINI original;
    original.AddSection(S);
    for (const QString &name : {u"a"_s, u"b"_s, u"c"_s})
        original.AddValue(S, name, {name});
    const QString before = IniTestAccess::dump(original);

    // The copy goes through a set, a shift, a delete and an add, as any of them could write into
    // shared data. Its a is set to changed and then takes b's parameter by the shift.
    clsINI copy = original;
    copy.INISet(S, u"a"_s, {u"changed"_s});
    copy.ShiftParameters(S, {0, 1, 2});
    copy.DelValue(S, u"c"_s);
    copy.AddValue(S, u"d"_s, {4});
    QCOMPARE(IniTestAccess::dump(original), before);
    QCOMPARE(copy.INIGet(S, u"a"_s), u"b"_s);
}

void tst_IniEditing::emptyParameterList()
{
    // Stores one empty parameter, as the file line "v=" reads.
    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"v"_s, {});
    ini.AddValue(S, u"w"_s, {1, 2});
    ini.INISet(S, u"w"_s, {});
    QCOMPARE(IniTestAccess::dump(ini), u"1|[S]2 v=() w=()"_s);
    // Parameter 1 exists and is empty, so the answer is the empty text and not the default.
    QCOMPARE(ini.INIGet(S, u"v"_s, 1, u"none"_s), QString());
}

void tst_IniEditing::delValueLeavesTheOthers()
{
    clsINI ini;
    ini.AddSection(S);
    for (int i = 0; i < 3; ++i)
        ini.AddValue(S, QString::number(i), {i * 10, i});
    // Only the name is cleared. The value 1 was stored with 10 and 1, and 0 and 2 keep their slots
    // on either side of it.
    ini.DelValue(S, u"1"_s);
    QCOMPARE(ini.GetValueCount(S), qint16(2));
    QVERIFY(!ini.ValueExists(S, u"1"_s));
    QCOMPARE(ini.GetValueName(S, 0), u"0"_s);
    QCOMPARE(ini.INIGet(S, u"2"_s), u"20"_s);
    // The freed slot keeps its parameters until it is reused.
    QCOMPARE(IniTestAccess::dump(ini), u"1|[S]2 0=(0)(0) =(10)(1) 2=(20)(2)"_s);
}

// The first and third names differ only in case from the Saved and x already there, so they count
// as duplicates only if matching ignores case. The message repeats the name as the caller spelt
// it.
void tst_IniEditing::refusals_data()
{
    QTest::addColumn<bool>("section"); // AddSection, else AddValue into "Saved"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::addRow("section in small letters") << true << u"saved"_s << u"Section \"saved\" could not be added!"_s;
    QTest::addRow("empty section name") << true << QString() << u"Section \"\" could not be added!"_s;
    QTest::addRow("value in capitals") << false << u"X"_s << u"Value \"X\" could not be added!"_s;
    QTest::addRow("empty value name") << false << QString() << u"Value \"\" could not be added!"_s;
}

void tst_IniEditing::refusals()
{
    QFETCH(bool, section);
    QFETCH(QString, name);
    QFETCH(QString, message);

    clsINI ini;
    // An IniRefusal tests true when the add was refused, so the ! here means that it went through.
    QVERIFY(!ini.AddSection(u"Saved"_s));
    QVERIFY(!ini.AddValue(u"Saved"_s, u"x"_s, {1}));
    ini.AddSection(u"Spare"_s);
    ini.DelSection(u"Spare"_s); // a free slot an empty name must not take
    const QString before = IniTestAccess::dump(ini);

    const IniRefusal refused = section ? ini.AddSection(name) : ini.AddValue(u"Saved"_s, name, {2});

    QCOMPARE(IniTestAccess::dump(ini), before);
    QVERIFY(refused);
    QCOMPARE(refused.message, message);
}

// The rows with an empty name have something to hit: the document holds a freed section slot and a
// freed value slot, both nameless. A bare lookup would find them, but the call must raise the
// error.
void tst_IniEditing::errorsLeaveDocument_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");

    QTest::addRow("DelSection of a missing section") << u"DelSection"_s << u"Missing"_s << QString();
    QTest::addRow("DelSection of the empty name") << u"DelSection"_s << QString() << QString();
    QTest::addRow("DelValue in a missing section") << u"DelValue"_s << u"Missing"_s << u"x"_s;
    QTest::addRow("DelValue of a missing value") << u"DelValue"_s << S << u"missing"_s;
    QTest::addRow("DelValue of a freed value") << u"DelValue"_s << S << u"gone"_s;
    QTest::addRow("DelValue of the empty name") << u"DelValue"_s << S << QString();
    QTest::addRow("AddValue into a missing section") << u"AddValue"_s << u"Missing"_s << u"x"_s;
    QTest::addRow("AddValue into a free section") << u"AddValue"_s << QString() << u"y"_s;
}

void tst_IniEditing::errorsLeaveDocument()
{
    QFETCH(QString, operation);
    QFETCH(QString, section);
    QFETCH(QString, value);

    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"x"_s, {1});
    ini.AddValue(S, u"gone"_s, {1});
    ini.DelValue(S, u"gone"_s);
    ini.AddSection(u"Freed"_s);
    ini.DelSection(u"Freed"_s);
    const QString before = IniTestAccess::dump(ini);

    try {
        if (operation == u"DelSection")
            ini.DelSection(section);
        else if (operation == u"DelValue")
            ini.DelValue(section, value);
        else
            ini.AddValue(section, value, {2});
        // QFAIL returns from the test, so the comparison after the catch is reached only when the
        // call threw.
        QFAIL("no error raised");
    } catch (const WseError &e) {
        QCOMPARE(e.number(), WseError::OutOfRange);
    }
    QCOMPARE(IniTestAccess::dump(ini), before);
}

void tst_IniEditing::overflow_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addRow("the 32768th section") << u"AddSection"_s;
    QTest::addRow("the 32768th value") << u"AddValue"_s;
    QTest::addRow("32768 parameters by AddValue") << u"AddValue parameters"_s;
    QTest::addRow("32768 parameters by INISet") << u"INISet parameters"_s;
}

void tst_IniEditing::overflow()
{
    QFETCH(QString, operation);

    clsINI ini;
    ini.AddSection(S);
    ini.AddValue(S, u"x"_s, {1});
    IniParameterList tooMany;
    if (operation == u"AddSection") {
        // S is there already, so i from 1 to 32766 brings the sections to 32767, the largest
        // qint16. The add in the try block is the 32768th.
        for (int i = 1; i < 32767; ++i)
            ini.AddSection(QString::number(i));
    } else if (operation == u"AddValue") {
        for (int i = 1; i < 32767; ++i)
            ini.AddValue(S, QString::number(i), {i});
    } else {
        // Here the document stays small and the list itself is one too long. In the other two rows
        // tooMany stays empty, so only the number of slots can overflow.
        tooMany = IniParameterList(32768, IniParameter(u"p"_s));
    }
    const QString before = IniTestAccess::dump(ini);

    try {
        if (operation == u"AddSection")
            ini.AddSection(u"one too many"_s);
        else if (operation == u"INISet parameters")
            ini.INISet(S, u"x"_s, tooMany);
        else
            ini.AddValue(S, u"one too many"_s, tooMany);
        QFAIL("no overflow error");
    } catch (const WseError &e) {
        QCOMPARE(e.number(), WseError::Overflow);
    }
    QVERIFY(IniTestAccess::dump(ini) == before);
}

QTEST_GUILESS_MAIN(tst_IniEditing)
#include "tst_iniediting.moc"
