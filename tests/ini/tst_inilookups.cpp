// Lookups and counts of clsINI: case-blind names, first match winning, the answers for
// missing entries, the number lookups, and the name index agreeing with a walk of the slots.
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "inifiles.h"
#include "initestaccess.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class tst_IniLookups : public QObject
{
    Q_OBJECT
private slots:
    void newDocument();
    void afterNewINI();
    void caseBlindNames();
    void duplicatesFirstMatchWins();
    void freedFirstNamesake();
    void emptyNameFindsFirstFreeSlot();
    void indexAgreesWithWalk();
    void valueCounts();
    void sectionNameBounds();
    void valueNameBounds();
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

private:
    clsINI read(const QByteArray &bytes)
    {
        clsINI ini;
        readBytes(ini, m_dir.filePath(u"fixture.ini"_s), bytes);
        return ini;
    }

    QTemporaryDir m_dir;
};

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
    const auto firstFree = [&ini] {
        const qint16 found = IniTestAccess::FindSection(ini, QString());
        if (found != IniTestAccess::FindFreeSection(ini))
            return qint16(-2);
        return found;
    };
    QCOMPARE(firstFree(), qint16(-1));
    ini.DelSection(u"C"_s);
    QCOMPARE(firstFree(), qint16(2));
    ini.DelSection(u"A"_s);
    QCOMPARE(firstFree(), qint16(0));
    ini.AddSection(u"D"_s);
    QCOMPARE(firstFree(), qint16(2));
    ini.AddSection(u"E"_s);
    QCOMPARE(firstFree(), qint16(-1));
    QVERIFY(!ini.SectionExists(QString()));

    // The same for value slots; AddSection leaves one free value slot.
    QCOMPARE(IniTestAccess::FindFreeValue(ini, u"B"_s), qint16(0));
    ini.AddValue(u"B"_s, u"x"_s, {1});
    ini.AddValue(u"B"_s, u"y"_s, {2});
    QCOMPARE(IniTestAccess::FindValue(ini, u"B"_s, QString()), qint16(-1));
    ini.DelValue(u"B"_s, u"x"_s);
    QCOMPARE(IniTestAccess::FindValue(ini, u"B"_s, QString()), qint16(0));
    QCOMPARE(IniTestAccess::FindFreeValue(ini, u"B"_s), qint16(0));
}

namespace {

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

template <typename Slot>
qint16 walkFree(const QList<Slot> &entries)
{
    return walk(entries, QString());
}

} // namespace

void tst_IniLookups::indexAgreesWithWalk()
{
    clsINI ini = read("[a]\r\nx=1\r\nX=2\r\n=3\r\n[A]\r\nx=4\r\n[b\r\nx=5\r\n[]\r\n[\xC4]\r\ny=6\r\n");
    const QStringList sections{u"a"_s, u"A"_s, u"b"_s, u"B"_s, u"c"_s, u"\u00E4"_s, u"\u00C4"_s, QString()};
    const QStringList values{u"x"_s, u"X"_s, u"y"_s, u"z"_s, QString()};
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

        const QList<IniSection> &entries = IniTestAccess::Sections(ini);
        QCOMPARE(IniTestAccess::FindFreeSection(ini), walkFree(entries));
        for (const QString &section : sections) {
            const qint16 found = IniTestAccess::FindSection(ini, section);
            QCOMPARE(found, walk(entries, section));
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
    ini.DelValue(u"S"_s, u"b"_s);
    QCOMPARE(ini.GetValueName(u"S"_s, -1), QString());
    QCOMPARE(ini.GetValueName(u"S"_s, 0), u"a"_s);
    QCOMPARE(ini.GetValueName(u"S"_s, 1), QString());
    QCOMPARE(ini.GetValueName(u"S"_s, 2), QString());
    QVERIFY(ini.ValueExists(u"S"_s, u"c"_s));
    QCOMPARE(ini.GetValueName(u"Missing"_s, 0), QString());
}

void tst_IniLookups::existence()
{
    clsINI ini = read("[S]\r\nv=a,b,c\r\ngone=1,2\r\n[\r\nfree=1\r\n");
    ini.DelValue(u"S"_s, u"gone"_s);
    QVERIFY(ini.ValueExists(u"s"_s, u"V"_s));
    QVERIFY(!ini.ValueExists(u"S"_s, u"gone"_s));
    QVERIFY(!ini.ValueExists(u"S"_s, QString()));
    QCOMPARE(ini.GetParameterCount(u"S"_s, u"gone"_s), qint16(1));
    QCOMPARE(ini.GetParameterCount(u"S"_s, u"v"_s), qint16(3));
    QVERIFY(ini.ParameterExists(u"S"_s, u"v"_s, 3));
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, 4));
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, 0));
    QVERIFY(!ini.ParameterExists(u"S"_s, u"v"_s, std::numeric_limits<qint16>::min()));
    // A free section stays out of reach of the name lookups.
    QVERIFY(!ini.SectionExists(QString()));
    QCOMPARE(ini.INIGet(QString(), u"free"_s, 1, u"none"_s), u"none"_s);
}

void tst_IniLookups::getWithDefaults_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    const QString d = u"dflt"_s;
    QTest::addRow("first parameter") << u"S"_s << u"v"_s << 1 << u"2.5"_s << 2.5;
    QTest::addRow("other letter case") << u"s"_s << u"V"_s << 1 << u"2.5"_s << 2.5;
    QTest::addRow("present but empty") << u"S"_s << u"v"_s << 2 << QString() << -1.0;
    QTest::addRow("not a number") << u"S"_s << u"v"_s << 3 << u"c"_s << -1.0;
    QTest::addRow("parameter 0") << u"S"_s << u"v"_s << 0 << d << 7.0;
    QTest::addRow("one past the last") << u"S"_s << u"v"_s << 4 << d << 7.0;
    QTest::addRow("missing value") << u"S"_s << u"nope"_s << 1 << d << 7.0;
    QTest::addRow("empty value name") << u"S"_s << QString() << 1 << d << 7.0;
    QTest::addRow("freed value") << u"S"_s << u"gone"_s << 1 << d << 7.0;
    QTest::addRow("missing section") << u"X"_s << u"v"_s << 1 << d << 7.0;
    QTest::addRow("section without values") << u"Empty"_s << u"v"_s << 1 << d << 7.0;
    QTest::addRow("value in a free section") << QString() << u"f"_s << 1 << d << 7.0;
}

void tst_IniLookups::getWithDefaults()
{
    QFETCH(QString, section);
    QFETCH(QString, value);
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(double, number);

    clsINI ini = read("[S]\r\nv=2.5,,c\r\ngone=4\r\n[Empty]\r\n[\r\nf=5\r\n");
    ini.DelValue(u"S"_s, u"gone"_s);
    QCOMPARE(ini.INIGet(section, value, qint16(parameter), u"dflt"_s), text);
    QCOMPARE(ini.INIGetNumber(section, value, qint16(parameter), 7.0), number);
}

void tst_IniLookups::numberForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::addRow("point") << u"2.5"_s << 2.5;
    QTest::addRow("comma") << u"2,5"_s << 2.5;
    QTest::addRow("point as thousands reads as separator") << u"1.000"_s << 1.0;
    QTest::addRow("whole") << u"12"_s << 12.0;
    QTest::addRow("negative") << u"-3"_s << -3.0;
    QTest::addRow("plus sign") << u"+5"_s << 5.0;
    QTest::addRow("blanks around") << u" 4 "_s << 4.0;
    QTest::addRow("leading separator") << u".5"_s << 0.5;
    QTest::addRow("trailing separator") << u"5."_s << 5.0;
    QTest::addRow("exponent") << u"1e3"_s << 1000.0;
    QTest::addRow("capital signed exponent") << u"25E-1"_s << 2.5;
    QTest::addRow("too large") << u"1e400"_s << 0.0;
    QTest::addRow("too small rounds to zero") << u"1e-400"_s << 0.0;
    QTest::addRow("letters") << u"abc"_s << -1.0;
    QTest::addRow("two separators") << u"1.000.000"_s << -1.0;
    QTest::addRow("empty") << QString() << -1.0;
    QTest::addRow("sign alone") << u"-"_s << -1.0;
    QTest::addRow("exponent without digits") << u"1e"_s << -1.0;
    QTest::addRow("tab is no blank") << u"\t4"_s << -1.0;
    QTest::addRow("inner blank") << u"1 000"_s << -1.0;
    QTest::addRow("hexadecimal") << u"0x10"_s << -1.0;
    QTest::addRow("nan") << u"nan"_s << -1.0;
    QTest::addRow("inf") << u"inf"_s << -1.0;
}

void tst_IniLookups::numberForms()
{
    QFETCH(QString, text);
    QFETCH(double, number);

    clsINI ini;
    ini.AddSection(u"S"_s);
    ini.AddValue(u"S"_s, u"v"_s, {text});
    QCOMPARE(ini.INIGet(u"S"_s, u"v"_s), text);
    QCOMPARE(ini.INIGetNumber(u"S"_s, u"v"_s, 1, 7.0), number);
    QCOMPARE(ini.INIGetNumberByValueNumber(u"S"_s, 0, 1, 7.0), number);
}

void tst_IniLookups::getByValueNumber_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("valueNumber");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error"); // 0 when none is raised

    QTest::addRow("first parameter") << u"S"_s << 0 << 1 << u"a"_s << 0;
    QTest::addRow("last parameter") << u"s"_s << 0 << 2 << u"b"_s << 0;
    QTest::addRow("freed slot keeps its parameters") << u"S"_s << 1 << 1 << u"c"_s << 0;
    QTest::addRow("missing section gives Default") << u"X"_s << 5 << 1 << u"dflt"_s << 0;
    QTest::addRow("free section gives Default") << QString() << 0 << 1 << u"dflt"_s << 0;
    QTest::addRow("slot past the last") << u"S"_s << 2 << 1 << QString() << 9;
    QTest::addRow("negative slot") << u"S"_s << -1 << 1 << QString() << 9;
    QTest::addRow("parameter 0") << u"S"_s << 0 << 0 << QString() << 9;
    QTest::addRow("parameter past the last") << u"S"_s << 0 << 3 << QString() << 9;
    QTest::addRow("section without value slots") << u"Empty"_s << 0 << 1 << QString() << 9;
    QTest::addRow("slot without parameters") << u"Added"_s << 0 << 1 << QString() << 9;
    QTest::addRow("smallest parameter number") << u"S"_s << 0 << -32768 << QString() << 6;
}

void tst_IniLookups::getByValueNumber()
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
        QCOMPARE(error, 0);
    } catch (const WseError &e) {
        QCOMPARE(int(e.number()), error);
    }
}

void tst_IniLookups::errorNamesTheEntry()
{
    // A name that looks like a placeholder must not swallow the numbers after it.
    const clsINI ini = read("[a%1]\r\nv=1\r\n");
    try {
        ini.INIGetByValueNumber(u"a%1"_s, 5, 2);
        QFAIL("no error raised");
    } catch (const WseError &e) {
        QCOMPARE(e.message(), u"section \"a%1\" has no value at position 5"_s);
    }
    try {
        ini.INIGetByValueNumber(u"a%1"_s, 0, 2);
        QFAIL("no error raised");
    } catch (const WseError &e) {
        QCOMPARE(e.message(), u"value 0 of section \"a%1\" has no parameter 2"_s);
    }
}

void tst_IniLookups::getNumberByValueNumber_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("valueNumber");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<double>("number");

    QTest::addRow("number") << u"N"_s << 0 << 1 << 2.5;
    QTest::addRow("not a number") << u"N"_s << 0 << 2 << -1.0;
    QTest::addRow("freed slot keeps its parameters") << u"N"_s << 1 << 1 << 7.0;
    QTest::addRow("missing section gives Default") << u"X"_s << 0 << 1 << 42.0;
    QTest::addRow("slot past the last") << u"N"_s << 2 << 1 << -1.0;
    QTest::addRow("negative slot") << u"N"_s << -1 << 1 << -1.0;
    QTest::addRow("parameter 0") << u"N"_s << 0 << 0 << -1.0;
    QTest::addRow("parameter past the last") << u"N"_s << 0 << 3 << -1.0;
    QTest::addRow("smallest parameter number") << u"N"_s << 0 << -32768 << -1.0;
    QTest::addRow("slot without parameters") << u"Added"_s << 0 << 1 << -1.0;
}

void tst_IniLookups::getNumberByValueNumber()
{
    QFETCH(QString, section);
    QFETCH(int, valueNumber);
    QFETCH(int, parameter);
    QFETCH(double, number);

    clsINI ini = read("[N]\r\nv=2.5,x\r\nw=7\r\n");
    ini.DelValue(u"N"_s, u"w"_s);
    ini.AddSection(u"Added"_s);
    QCOMPARE(ini.INIGetNumberByValueNumber(section, qint16(valueNumber), qint16(parameter), 42.0), number);
}

QTEST_GUILESS_MAIN(tst_IniLookups)
#include "tst_inilookups.moc"
