// The Create Code action: the worked example in both forms, and the edge cases that decide
// which lines a code gets and where an error leaves the text.
#include "app/gamedata.h"
#include "codegen/codegenerator.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest columns and QFETCH carry values as meta types, so the struct must be declared before
// edgeCases_data() uses it.
Q_DECLARE_METATYPE(CodeChoices)

namespace {

const QString crlf = u"\r\n"_s;

// Sets without standard weapons count a slot as unchanged only when it has no selection (-1).
const QByteArray edgeData = "[WeaponSets]\r\n" + exampleSetLines()
                            + "2=Abcd,12500,23500,4\r\n"
                              "3=Abc,12600,23600,3\r\n"
                              "4=,12700,23700,0\r\n"
                              "5=No Table\r\n"
                              "6=No Name,12800\r\n"
                              "7=Bad Name,12900,2G450\r\n"
                              "8=Top,7FFFFFF8,23450\r\n"
                              "9=Edge,12340,7FFFFFFF\r\n"
                              "10=Missing Standard,12340,23450,8,1,2,0,0,0,0,0,9\r\n"
                              "11=Low,FFFFFFF0,23450\r\n"
                              "12=Huge,123456789,23450\r\n"
                            + exampleWeapons()
                            + "4=Bare\r\n"
                              "5=Below Zero,05,00,50,00,-3\r\n"
                              "6=Fraction,06,00,60,00,2.5\r\n"
                              "7=Long Byte,0123456789ABCDEF0123456789,00,70,00,1\r\n";

using Weapons = std::array<qint16, 8>;
// In a set without standard weapons this gives no slot lines at all, which leaves only the header
// and the name lines to check.
const Weapons none{-1, -1, -1, -1, -1, -1, -1, -1};

// The display name is passed apart from the set's row because its length decides how many name
// bytes are overwritten. A test can therefore pair a set with a display name its row does not
// have.
CodeChoices choose(qint16 set, const QString &display, const QString &name, const Weapons &weapons,
                   bool threeParts = false)
{
    CodeChoices c;
    c.set = set;
    c.setDisplayName = display;
    c.name = name;
    c.weapons = weapons;
    c.threeParts = threeParts;
    return c;
}

// There is no line end after the last line, just as in a finished code. Rows that stop on an error
// add crlf themselves.
QString lines(const QStringList &list)
{
    return list.join(crlf);
}

// The seven name lines of "Demo" over the 13 characters of "Example Set A".
const QStringList demoName{u"81223450 4465"_s, u"81223452 6D6F"_s, u"81223454 0000"_s, u"81223456 0000"_s,
                           u"81223458 0000"_s, u"8122345A 0000"_s, u"8122345C 0000"_s};

} // namespace

class tst_CodeGenerator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest forgets these patterns after each test function, so they are set again before every
    // one. A warning from Qt then fails the test instead of passing unseen in the log.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }
    void workedExample_data();
    void workedExample();
    void edgeCases_data();
    void edgeCases();
    void appendsToWhatIsThere();
    void hexAddress_data();
    void hexAddress();

private:
    void readInto(GameDataRows &rows, const QString &fileName, const QByteArray &bytes);

    // The folder is deleted with this object, so it is a member and outlives the reading of both
    // files.
    QTemporaryDir m_dir;
    GameDataRows m_example;
    GameDataRows m_edge;
};

// The bytes go through a real file and clsINI, so the tests work on rows made by the same reading
// and conversion that a file on disk gets.
void tst_CodeGenerator::readInto(GameDataRows &rows, const QString &fileName, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(fileName);
    // The names passed in hold a subfolder, which a new temporary folder does not have yet.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Bytes still in the buffer of QFile would be missing for ReadFile(), so the file is closed
    // before it is read.
    file.close();
    clsINI ini;
    QCOMPARE(ini.ReadFile(path).status, IniReadResult::Read);
    rows = GameData::rowsOf(ini);
}

void tst_CodeGenerator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two subfolders let both files be called dataWSE.ini, the name that the error messages are
    // checked for.
    readInto(m_example, u"example/dataWSE.ini"_s, exampleGameData());
    readInto(m_edge, u"edge/dataWSE.ini"_s, edgeData);
}

void tst_CodeGenerator::workedExample_data()
{
    QTest::addColumn<bool>("threeParts");
    QTest::addColumn<QString>("expected");
    // Slots lie 18 hex apart from the table address 12340, so slot 2 starts at 12358. Its values
    // go to offsets 0, 4, C, 10 and 14.
    const QStringList slot2{u"80012358 0003"_s, u"8001235C 0001"_s, u"80012364 0030"_s, u"80012368 0000"_s,
                            u"8001236C 0002"_s};
    // Slot 3 starts at 12340 + 2 * 18 = 12370. The extra 16-bit line at offset 5 falls on the odd
    // address 12375, which the emulator formats later split.
    const QStringList slot3{u"80012370 0001"_s, u"80012374 0000"_s, u"81012375 3F80"_s,
                            u"8001237C 0010"_s, u"80012380 0000"_s, u"80012384 0001"_s};
    const QStringList slot6{u"800123B8 0002"_s, u"800123BC 0000"_s, u"810123BD 3F80"_s,
                            u"800123C4 0020"_s, u"800123C8 0000"_s, u"800123CC 0001"_s};
    QTest::addRow("one part") << false << lines(QStringList{u"\"Demo\""_s} + slot2 + slot3 + slot6 + demoName);
    // The parts hold the same lines in the same order as the single code, with headers put between
    // them. Slots 2 and 3 land in part 1, slot 6 in part 2, and the name is always part 3.
    QTest::addRow("three parts") << true
                                 << lines(QStringList{u"\"Demo - 1/3\""_s} + slot2 + slot3
                                          + QStringList{u"\"Demo - 2/3\""_s} + slot6
                                          + QStringList{u"\"Demo - 3/3\""_s} + demoName);
}

void tst_CodeGenerator::workedExample()
{
    QFETCH(bool, threeParts);
    QFETCH(QString, expected);
    // The standards of this set are 1,2,0,0,0,0,0,0, so only slots 2, 3 and 6 differ and get
    // lines.
    const CodeChoices c = choose(0, u"Example Set A"_s, u"Demo"_s, {1, 3, 1, 0, 0, 2, 0, 0}, threeParts);
    QString code;
    CodeGenerator::create(m_example, c, code);
    QCOMPARE(code, expected);
    // The next two checks together rule out a line end after the last line and a lone LF anywhere,
    // since every LF must belong to a CR LF.
    QVERIFY(!code.endsWith(u'\n'));
    QCOMPARE(code.count(u'\n'), code.count(crlf));

    // One slot at a time, as the reader tries weapons: the same lines, each with its CR LF.
    QString bySlot;
    // The slot index starts at 0, and a slot at its standard appends nothing, so five of the eight
    // calls leave the text as it is.
    for (int slot = 0; slot < 8; ++slot)
        CodeGenerator::createSlot(m_example, c, slot, bySlot);
    QString slotLines;
    // Slot lines begin with 800 or 810 and name lines with 812, so the prefix picks the slots out.
    // The header begins with a quote and drops out too.
    for (const QString &line : code.split(crlf)) {
        if (line.startsWith(u"800"_s) || line.startsWith(u"810"_s))
            slotLines += line + crlf;
    }
    QCOMPARE(bySlot, slotLines);
}

void tst_CodeGenerator::edgeCases_data()
{
    QTest::addColumn<CodeChoices>("choices");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("error"); // 0: none
    QTest::addColumn<QStringList>("mentions");

    const QStringList ok;
    // Choosing the standard weapon is the same as no change: the name lines follow the header
    // directly.
    QTest::addRow("every slot standard") << choose(0, u"Example Set A"_s, u"Demo"_s, {1, 2, 0, 0, 0, 0, 0, 0})
                                         << lines(QStringList{u"\"Demo\""_s} + demoName) << 0 << ok;
    // The headers of parts 1 and 2 are written even when nothing stands under them. Dropping such
    // empty parts is left to the emulator formats.
    QTest::addRow("every slot standard, three parts")
        << choose(0, u"Example Set A"_s, u"Demo"_s, {1, 2, 0, 0, 0, 0, 0, 0}, true)
        << lines(QStringList{u"\"Demo - 1/3\""_s, u"\"Demo - 2/3\""_s, u"\"Demo - 3/3\""_s} + demoName) << 0 << ok;
    // Four characters fill two lines exactly, and no closing zero line is added after them.
    QTest::addRow("even name as long as the display name")
        << choose(2, u"Abcd"_s, u"WXyz"_s, none) << lines({u"\"WXyz\""_s, u"81223500 5758"_s, u"81223502 797A"_s})
        << 0 << ok;
    // The longer of the two names decides the number of lines: 5 characters need 3, with 00 to
    // fill the last. The limit of 4 in the set's row does not cut the name here.
    QTest::addRow("odd name longer than the display name")
        << choose(2, u"Abcd"_s, u"Hello"_s, none)
        << lines({u"\"Hello\""_s, u"81223500 4865"_s, u"81223502 6C6C"_s, u"81223504 6F00"_s}) << 0 << ok;
    // Both characters are written as 00, but the header keeps them as typed. The other two zero
    // bytes clear the rest of the old name.
    QTest::addRow("characters outside the table")
        << choose(2, u"Abcd"_s, u"\u00E9\\"_s, none)
        << lines({u"\"\u00E9\\\""_s, u"81223500 0000"_s, u"81223502 0000"_s}) << 0 << ok;
    // Three characters to clear are rounded up to two lines of two bytes.
    QTest::addRow("empty name, display name of three")
        << choose(3, u"Abc"_s, QString(), none) << lines({u"\"\""_s, u"81223600 0000"_s, u"81223602 0000"_s}) << 0
        << ok;
    QTest::addRow("empty name and empty display name")
        << choose(4, QString(), QString(), none) << u"\"\""_s << 0 << ok;
    QTest::addRow("empty name and empty display name, three parts")
        << choose(4, QString(), QString(), none, true) << lines({u"\" - 1/3\""_s, u"\" - 2/3\""_s, u"\" - 3/3\""_s})
        << 0 << ok;
    // The row of weapon 4 has a name and nothing else. Its missing values are written as 0000
    // instead of raising an error.
    QTest::addRow("weapon with no parameters")
        << choose(0, u"Example Set A"_s, u"Demo"_s, {4, 2, 0, 0, 0, 0, 0, 0})
        << lines(QStringList{u"\"Demo\""_s, u"80012340 0000"_s, u"80012344 0000"_s, u"81012345 3F80"_s,
                             u"8001234C 0000"_s, u"80012350 0000"_s}
                 + demoName)
        << 0 << ok;
    // Without a standard the slot is changed, and the flags compare against weapon 0.
    QTest::addRow("slot without a standard weapon")
        << choose(2, u"Abcd"_s, u"Abcd"_s, {1, -1, -1, -1, -1, -1, -1, -1})
        << lines({u"\"Abcd\""_s, u"80012500 0001"_s, u"80012504 0000"_s, u"81012505 3F80"_s, u"8001250C 0010"_s,
                  u"80012510 0000"_s, u"80012514 0001"_s, u"81223500 4162"_s, u"81223502 6364"_s})
        << 0 << ok;
    // Slot 8's standard is weapon 9, which is not there: its flag counts as 1.
    QTest::addRow("missing standard weapon in slot 8")
        << choose(10, QString(), QString(), {1, 2, 0, 0, 0, 0, 0, 0})
        << lines({u"\"\""_s, u"800123E8 0000"_s, u"800123EC 0000"_s, u"800123F4 0000"_s, u"800123F8 0000"_s,
                  u"800123FC 0000"_s})
        << 0 << ok;
    // FFFFFFF0 is read as the signed number -16, so offset 10 gives 0 and offset 14 gives 4
    // without an overflow. Addresses get no leading zeros, which is why these lines are as short
    // as 8000 and 8004.
    QTest::addRow("negative and zero addresses")
        << choose(11, QString(), QString(), {1, -1, -1, -1, -1, -1, -1, -1})
        << lines({u"\"\""_s, u"800FFFFFFF0 0001"_s, u"800FFFFFFF4 0000"_s, u"810FFFFFFF5 3F80"_s,
                  u"800FFFFFFFC 0010"_s, u"8000 0000"_s, u"8004 0001"_s})
        << 0 << ok;

    // Flag numbers as the file writes them, and a byte text longer than a code line.
    QTest::addRow("negative, fractional and long weapon values")
        << choose(2, u"Abcd"_s, QString(), {5, 6, 7, -1, -1, -1, -1, -1})
        << lines({u"\"\""_s, u"80012500 0005"_s, u"80012504 0000"_s, u"8001250C 0050"_s, u"80012510 0000"_s,
                  u"80012514 000-3"_s, u"80012518 0006"_s, u"8001251C 0000"_s, u"80012524 0060"_s, u"80012528 0000"_s,
                  u"8001252C 0002.5"_s, u"80012530 000123456789ABCDEF0123456789"_s, u"80012534 0000"_s,
                  u"81012535 3F80"_s, u"8001253C 0070"_s, u"80012540 0000"_s, u"80012544 0001"_s, u"81223500 0000"_s,
                  u"81223502 0000"_s})
        << 0 << ok;

    // A name past the room of a line goes into the header whole.
    const QString forty = u"ABCDEFGHIJ"_s.repeated(4);
    QStringList fortyLines{u"\"%1\""_s.arg(forty)};
    // Two characters to a line give 20 lines; the first is 81223700 4142 for "AB". arg() writes
    // hex digits in lower case, so the whole line is turned to upper case.
    for (int k = 0; k < forty.size(); k += 2) {
        fortyLines.append(u"812%1 %2%3"_s.arg(0x23700 + k, 0, 16)
                              .arg(forty[k].unicode(), 2, 16)
                              .arg(forty[k + 1].unicode(), 2, 16)
                              .toUpper());
    }
    QTest::addRow("a name of forty characters") << choose(4, QString(), forty, none) << lines(fortyLines) << 0 << ok;

    // On an error the text keeps what was appended, CR LF included.
    QTest::addRow("table address missing")
        << choose(5, u"No Table"_s, u"X"_s, {0, 0, 0, 0, 0, 0, 0, 0}, true) << u"\"X - 1/3\""_s + crlf
        << int(WseError::TypeMismatch) << QStringList{u"table address"_s, u"set 5"_s, u"dataWSE.ini"_s};
    // The name address is needed only after the third header, so all slot lines are already there.
    // Slot 5, at 12800 + 4 * 18 = 12860, belongs to part 2.
    QTest::addRow("name address missing")
        << choose(6, u"No Name"_s, u"X"_s, {-1, -1, -1, -1, 1, -1, -1, -1}, true)
        << lines({u"\"X - 1/3\""_s, u"\"X - 2/3\""_s, u"80012860 0001"_s, u"80012864 0000"_s, u"81012865 3F80"_s,
                  u"8001286C 0010"_s, u"80012870 0000"_s, u"80012874 0001"_s, u"\"X - 3/3\""_s})
               + crlf
        << int(WseError::TypeMismatch) << QStringList{u"name address"_s, u"set 6"_s, u"dataWSE.ini"_s};
    QTest::addRow("name address not hexadecimal")
        << choose(7, u"Bad Name"_s, u"X"_s, none) << u"\"X\""_s + crlf << int(WseError::TypeMismatch)
        << QStringList{u"name address"_s, u"set 7"_s, u"dataWSE.ini"_s, u"2G450"_s};
    // Nine hex digits are valid as a number but too large, so this is an overflow and not a type
    // mismatch.
    QTest::addRow("table address past 32 bits")
        << choose(12, u"Huge"_s, u"X"_s, none) << u"\"X\""_s + crlf << int(WseError::Overflow)
        << QStringList{u"table address"_s, u"set 12"_s, u"123456789"_s};
    // Offset 5 still fits at 7FFFFFFD, while offset C would be 80000004, past the largest signed
    // 32-bit number. Three lines are therefore in the text when the error comes.
    QTest::addRow("address overflow inside a slot")
        << choose(8, u"Top"_s, u"X"_s, {1, -1, -1, -1, -1, -1, -1, -1})
        << lines({u"\"X\""_s, u"8007FFFFFF8 0001"_s, u"8007FFFFFFC 0000"_s, u"8107FFFFFFD 3F80"_s}) + crlf
        << int(WseError::Overflow) << QStringList{u"set 8"_s, u"dataWSE.ini"_s};
    // A slot without lines still moves the address on by 18 hex, and that step alone overflows.
    QTest::addRow("address overflow after an unchanged slot")
        << choose(8, u"Top"_s, u"X"_s, none) << u"\"X\""_s + crlf << int(WseError::Overflow)
        << QStringList{u"set 8"_s};
    // The first half of a name line is in the text before the second address step fails.
    QTest::addRow("address overflow inside a name line")
        << choose(9, u"Edge"_s, u"Demo"_s, none) << u"\"Demo\""_s + crlf + u"8127FFFFFFF 44"_s
        << int(WseError::Overflow) << QStringList{u"set 9"_s, u"dataWSE.ini"_s};
}

void tst_CodeGenerator::edgeCases()
{
    QFETCH(CodeChoices, choices);
    QFETCH(QString, expected);
    QFETCH(int, error);
    QFETCH(QStringList, mentions);
    QString code;
    int raised = 0;
    QString message;
    // The code is filled through a reference, so what was appended before the error can still be
    // compared after the catch.
    try {
        CodeGenerator::create(m_edge, choices, code);
    } catch (const WseError &e) {
        raised = e.number();
        message = e.message();
    }
    QCOMPARE(code, expected);
    QCOMPARE(raised, error);
    // Rows without an error pass an empty list, so this loop has nothing to check for them.
    for (const QString &word : mentions)
        QVERIFY2(message.contains(word), qPrintable(message));
}

// The action appends; emptying the box first is the caller's part, so two runs give twice the text.
void tst_CodeGenerator::appendsToWhatIsThere()
{
    const CodeChoices c = choose(3, u"Abc"_s, QString(), none);
    QString code = u"typed"_s;
    // No line break is put before the header, so it follows the typed text directly.
    CodeGenerator::create(m_edge, c, code);
    QCOMPARE(code, u"typed\"\"\r\n81223600 0000\r\n81223602 0000"_s);
}

void tst_CodeGenerator::hexAddress_data()
{
    QTest::addColumn<qint32>("address");
    QTest::addColumn<QString>("hex");
    QTest::addRow("zero") << qint32(0) << u"0"_s;
    QTest::addRow("no leading zeros") << qint32(0xABC) << u"ABC"_s;
    QTest::addRow("five digits") << qint32(0x123E8) << u"123E8"_s;
    QTest::addRow("largest") << qint32(0x7FFFFFFF) << u"7FFFFFFF"_s;
    // Negative addresses show their 32-bit two's complement pattern, without a minus sign.
    QTest::addRow("minus one") << qint32(-1) << u"FFFFFFFF"_s;
    QTest::addRow("smallest") << std::numeric_limits<qint32>::min() << u"80000000"_s;
}

void tst_CodeGenerator::hexAddress()
{
    QFETCH(qint32, address);
    QFETCH(QString, hex);
    QCOMPARE(CodeGenerator::hexAddress(address), hex);
}

QTEST_GUILESS_MAIN(tst_CodeGenerator)
#include "tst_codegenerator.moc"
