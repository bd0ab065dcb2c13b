// The values of clsINI: which exist, the answers for missing entries, the number forms and
// lookups, and the error that names the entry it could not read.
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "inireadsuite.h"

#include <QTest>

#include <cmath>

#include <limits>

using namespace Qt::StringLiterals;

// Loads small INI texts into clsINI, mostly through the inherited read(), and checks what the
// lookups answer. Lookups by name give the caller's default when the entry is missing. Lookups by
// position give it only when the section is missing; for a bad position the text form raises
// WseError and the number form returns -1. Texts that are present but not numbers also read as -1.
// Values count from 0 and parameters from 1 throughout.
class tst_IniValues : public IniReadSuite
{
    Q_OBJECT
private slots:
    void existence();
    void getWithDefaults_data();
    void getWithDefaults();
    void numberForms_data();
    void numberForms();
    void getByValueNumber_data();
    void getByValueNumber();
    void errorNamesTheEntry();
    void getNumberByValueNumber_data();
    void getNumberByValueNumber();
};

void tst_IniValues::existence()
{
    // The lone "[" opens a section without a name, which holds the value "free".
    clsINI ini = read("[S]\r\nv=a,b,c\r\ngone=1,2\r\n[\r\nfree=1\r\n");
    ini.DelValue(u"S"_s, u"gone"_s);
    // Section and value names match without regard to letter case.
    QVERIFY(ini.ValueExists(u"s"_s, u"V"_s));
    QVERIFY(!ini.ValueExists(u"S"_s, u"gone"_s));
    // An empty name must not find the slot that DelValue has just freed.
    QVERIFY(!ini.ValueExists(u"S"_s, QString()));
    // A missing value answers 1, not 0, so the count cannot tell whether a value exists. It is not
    // a leftover either, since "gone" had two parameters.
    QCOMPARE(ini.GetParameterCount(u"S"_s, u"gone"_s), qint16(1));
    QCOMPARE(ini.GetParameterCount(u"S"_s, u"v"_s), qint16(3));
    QVERIFY(ini.ParameterExists(u"S"_s, u"v"_s, 3));
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, 4));
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, 0));
    // One less than this number no longer fits in 16 bits, so turning it into a position from 0
    // needs care; the answer must still be a plain false.
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, std::numeric_limits<qint16>::min()));
    // A free section stays out of reach of the name lookups.
    QVERIFY(!ini.SectionExists(QString()));
    QCOMPARE(ini.INIGet(QString(), u"free"_s, 1, u"none"_s), u"none"_s);
}

void tst_IniValues::getWithDefaults_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    // 7.0 is the default passed in and means the entry is missing; -1 means that it is there but
    // is not a number.
    QTest::addColumn<double>("number");

    const QString d = u"dflt"_s;
    QTest::addRow("first parameter") << u"S"_s << u"v"_s << 1 << u"2.5"_s << 2.5;
    QTest::addRow("other letter case") << u"s"_s << u"V"_s << 1 << u"2.5"_s << 2.5;
    // An empty parameter exists, so the text is empty and not the default.
    QTest::addRow("present but empty") << u"S"_s << u"v"_s << 2 << QString() << -1.0;
    QTest::addRow("not a number") << u"S"_s << u"v"_s << 3 << u"c"_s << -1.0;
    QTest::addRow("parameter 0") << u"S"_s << u"v"_s << 0 << d << 7.0;
    QTest::addRow("one past the last") << u"S"_s << u"v"_s << 4 << d << 7.0;
    QTest::addRow("missing value") << u"S"_s << u"nope"_s << 1 << d << 7.0;
    QTest::addRow("empty value name") << u"S"_s << QString() << 1 << d << 7.0;
    QTest::addRow("freed value") << u"S"_s << u"gone"_s << 1 << d << 7.0;
    QTest::addRow("missing section") << u"X"_s << u"v"_s << 1 << d << 7.0;
    // The section is found, but it holds no value of that name, so the default is given as for a
    // missing section.
    QTest::addRow("section without values") << u"Empty"_s << u"v"_s << 1 << d << 7.0;
    QTest::addRow("value in a free section") << QString() << u"f"_s << 1 << d << 7.0;
}

void tst_IniValues::getWithDefaults()
{
    QFETCH(QString, section);
    QFETCH(QString, value);
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(double, number);

    // The value v has three parameters: "2.5", an empty one and "c". The "[" line puts f in a
    // nameless section.
    clsINI ini = read("[S]\r\nv=2.5,,c\r\ngone=4\r\n[Empty]\r\n[\r\nf=5\r\n");
    ini.DelValue(u"S"_s, u"gone"_s);
    QCOMPARE(ini.INIGet(section, value, qint16(parameter), u"dflt"_s), text);
    QCOMPARE(ini.INIGetNumber(section, value, qint16(parameter), 7.0), number);
}

void tst_IniValues::numberForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::addRow("point") << u"2.5"_s << 2.5;
    // Point and comma both serve as the decimal separator, whatever the locale of the machine.
    QTest::addRow("comma") << u"2,5"_s << 2.5;
    // The point is never taken for a thousands separator, so this is one and not a thousand.
    QTest::addRow("point as thousands reads as separator") << u"1.000"_s << 1.0;
    QTest::addRow("whole") << u"12"_s << 12.0;
    QTest::addRow("leading zeros") << u"007"_s << 7.0;
    QTest::addRow("fifteen digits") << u"123456789012345"_s << 123456789012345.0;
    // More digits than a double can hold are rounded, not rejected.
    QTest::addRow("twenty digits") << u"12345678901234567890"_s << 12345678901234567890.0;
    QTest::addRow("negative zero") << u"-0"_s << -0.0;
    QTest::addRow("negative") << u"-3"_s << -3.0;
    QTest::addRow("plus sign") << u"+5"_s << 5.0;
    QTest::addRow("blanks around") << u" 4 "_s << 4.0;
    QTest::addRow("leading separator") << u".5"_s << 0.5;
    QTest::addRow("trailing separator") << u"5."_s << 5.0;
    QTest::addRow("exponent") << u"1e3"_s << 1000.0;
    QTest::addRow("capital signed exponent") << u"25E-1"_s << 2.5;
    // A number beyond the range of double gives 0, neither infinity nor the -1 of a text that is
    // no number.
    QTest::addRow("too large") << u"1e400"_s << 0.0;
    QTest::addRow("too small rounds to zero") << u"1e-400"_s << 0.0;
    QTest::addRow("letters") << u"abc"_s << -1.0;
    // With one separator allowed, a second one makes the whole text no number; its first part is
    // not used.
    QTest::addRow("two separators") << u"1.000.000"_s << -1.0;
    QTest::addRow("empty") << QString() << -1.0;
    QTest::addRow("sign alone") << u"-"_s << -1.0;
    QTest::addRow("exponent without digits") << u"1e"_s << -1.0;
    // Blanks around the number are accepted, but a tab is not, as in the trimming of the reader.
    QTest::addRow("tab is no blank") << u"\t4"_s << -1.0;
    QTest::addRow("inner blank") << u"1 000"_s << -1.0;
    QTest::addRow("hexadecimal") << u"0x10"_s << -1.0;
    QTest::addRow("nan") << u"nan"_s << -1.0;
    QTest::addRow("inf") << u"inf"_s << -1.0;
}

void tst_IniValues::numberForms()
{
    QFETCH(QString, text);
    QFETCH(double, number);

    clsINI ini;
    ini.AddSection(u"S"_s);
    // The text is added directly and not read from a file, where "2,5" would be split into two
    // parameters and " 4 " trimmed.
    ini.AddValue(u"S"_s, u"v"_s, {text});
    QCOMPARE(ini.INIGet(u"S"_s, u"v"_s), text);
    QCOMPARE(ini.INIGetNumber(u"S"_s, u"v"_s, 1, 7.0), number);
    // An ordinary comparison takes -0.0 and 0.0 as equal, so the sign is compared on its own.
    QCOMPARE(std::signbit(ini.INIGetNumber(u"S"_s, u"v"_s, 1, 7.0)), std::signbit(number)); // -0 too
    QCOMPARE(ini.INIGetNumberByValueNumber(u"S"_s, 0, 1, 7.0), number);
}

void tst_IniValues::getByValueNumber_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("valueNumber");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error"); // 0 when none is raised

    QTest::addRow("first parameter") << u"S"_s << 0 << 1 << u"a"_s << 0;
    QTest::addRow("last parameter") << u"s"_s << 0 << 2 << u"b"_s << 0;
    // DelValue frees the slot for lookups by name only; by position its old parameters can still
    // be read.
    QTest::addRow("freed slot keeps its parameters") << u"S"_s << 1 << 1 << u"c"_s << 0;
    // The section is looked up first, so the bad position 5 does not matter when there is no
    // section.
    QTest::addRow("missing section gives Default") << u"X"_s << 5 << 1 << u"dflt"_s << 0;
    QTest::addRow("free section gives Default") << QString() << 0 << 1 << u"dflt"_s << 0;
    QTest::addRow("slot past the last") << u"S"_s << 2 << 1 << QString() << 9;
    QTest::addRow("negative slot") << u"S"_s << -1 << 1 << QString() << 9;
    QTest::addRow("parameter 0") << u"S"_s << 0 << 0 << QString() << 9;
    QTest::addRow("parameter past the last") << u"S"_s << 0 << 3 << QString() << 9;
    QTest::addRow("section without value slots") << u"Empty"_s << 0 << 1 << QString() << 9;
    QTest::addRow("slot without parameters") << u"Added"_s << 0 << 1 << QString() << 9;
    // This number raises error 6, while the other parameter numbers out of range in this table
    // raise 9.
    QTest::addRow("smallest parameter number") << u"S"_s << 0 << -32768 << QString() << 6;
}

void tst_IniValues::getByValueNumber()
{
    QFETCH(QString, section);
    QFETCH(int, valueNumber);
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(int, error);

    clsINI ini = read("[S]\r\nv=a,b\r\nw=c\r\n[Empty]\r\n[\r\nf=z\r\n");
    ini.DelValue(u"S"_s, u"w"_s);
    ini.AddSection(u"Added"_s);
    try {
        QCOMPARE(ini.INIGetByValueNumber(section, qint16(valueNumber), qint16(parameter), u"dflt"_s), text);
        // Reached only when nothing was raised, so a row that expects an error fails here even if
        // its text matched.
        QCOMPARE(error, 0);
    } catch (const WseError &e) {
        QCOMPARE(int(e.number()), error);
    }
}

void tst_IniValues::errorNamesTheEntry()
{
    // A name that looks like a placeholder must not swallow the numbers after it.
    const clsINI ini = read("[a%1]\r\nv=1\r\n");
    try {
        ini.INIGetByValueNumber(u"a%1"_s, 5, 2);
        // Without this the case would pass when no error is raised, as the checks are in the
        // handler.
        QFAIL("no error raised");
    } catch (const WseError &e) {
        // If the name were filled in first and the position after it, the 5 would replace the "%1"
        // inside the name and give "a5".
        QCOMPARE(e.message(), u"section \"a%1\" has no value at position 5"_s);
        QCOMPARE(e.describe(), u"section \"a%1\" has no value at position 5, error 9"_s);
    }
    try {
        ini.INIGetByValueNumber(u"a%1"_s, 0, 2);
        QFAIL("no error raised");
    } catch (const WseError &e) {
        // The message counts as the callers do: value 0 is the first value, and parameter 2 the
        // second parameter, which v does not have.
        QCOMPARE(e.message(), u"value 0 of section \"a%1\" has no parameter 2"_s);
    }
}

void tst_IniValues::getNumberByValueNumber_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("valueNumber");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<double>("number");

    QTest::addRow("number") << u"N"_s << 0 << 1 << 2.5;
    QTest::addRow("not a number") << u"N"_s << 0 << 2 << -1.0;
    QTest::addRow("freed slot keeps its parameters") << u"N"_s << 1 << 1 << 7.0;
    // The only row that expects the default of 42; the other failing rows expect -1.
    QTest::addRow("missing section gives Default") << u"X"_s << 0 << 1 << 42.0;
    QTest::addRow("slot past the last") << u"N"_s << 2 << 1 << -1.0;
    QTest::addRow("negative slot") << u"N"_s << -1 << 1 << -1.0;
    QTest::addRow("parameter 0") << u"N"_s << 0 << 0 << -1.0;
    QTest::addRow("parameter past the last") << u"N"_s << 0 << 3 << -1.0;
    // Even the number that makes the text form raise error 6 gives -1 here, without an error.
    QTest::addRow("smallest parameter number") << u"N"_s << 0 << -32768 << -1.0;
    QTest::addRow("slot without parameters") << u"Added"_s << 0 << 1 << -1.0;
}

void tst_IniValues::getNumberByValueNumber()
{
    QFETCH(QString, section);
    QFETCH(int, valueNumber);
    QFETCH(int, parameter);
    QFETCH(double, number);

    // Slot 0 holds "2.5" and "x", and slot 1 holds "7", which stays readable by position after the
    // deletion below.
    clsINI ini = read("[N]\r\nv=2.5,x\r\nw=7\r\n");
    ini.DelValue(u"N"_s, u"w"_s);
    ini.AddSection(u"Added"_s);
    QCOMPARE(ini.INIGetNumberByValueNumber(section, qint16(valueNumber), qint16(parameter), 42.0), number);
}

QTEST_GUILESS_MAIN(tst_IniValues)
#include "tst_inivalues.moc"
