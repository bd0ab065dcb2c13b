// CharToHex and HexToLong: the character table and the reading of address texts.
#include "codegen/hexcodes.h"
#include "codegen/wholenumber.h"
#include "ini/wseerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the conversion of one character to two hex digits, the reading of hex texts into signed
// 32-bit numbers, and the rounding of a double to a narrower integer. Qt Test pairs each slot with
// the slot of the same name ending in _data and runs it once per row, so a new case is usually
// just a new row. Hex texts go through two entry points, HexToLong, which throws WseError, and
// readHexNumber, which returns a fault, and the tests hold both to the same verdict. No state is
// shared between the slots.
class tst_HexCodes : public QObject
{
    Q_OBJECT
private slots:
    void charToHex_data();
    void charToHex();
    void charToHexTableSize();
    void hexToLong_data();
    void hexToLong();
    void hexToLongRefuses_data();
    void hexToLongRefuses();
    void wholeNumberOutOfRange();
};

void tst_HexCodes::charToHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::addRow("blank") << u" "_s << u"20"_s;
    QTest::addRow("exclamation mark") << u"!"_s << u"21"_s;
    QTest::addRow("digit 0") << u"0"_s << u"30"_s;
    QTest::addRow("A") << u"A"_s << u"41"_s;
    QTest::addRow("Z") << u"Z"_s << u"5A"_s;
    QTest::addRow("a, case matters") << u"a"_s << u"61"_s;
    QTest::addRow("q") << u"q"_s << u"71"_s;
    QTest::addRow("z") << u"z"_s << u"7A"_s;
    QTest::addRow("tilde") << u"~"_s << u"7E"_s;
    QTest::addRow("apostrophe") << u"'"_s << u"27"_s;
    // Two characters share 27, so the table cannot be inverted: a 27 read back may have been
    // either one.
    QTest::addRow("acute accent as apostrophe") << u"\u00B4"_s << u"27"_s;
    QTest::addRow("double quote") << u"\""_s << u"22"_s;
    QTest::addRow("backslash") << u"\\"_s << u"00"_s;
    QTest::addRow("accented letter") << u"\u00E9"_s << u"00"_s;
    QTest::addRow("delete") << u"\u007F"_s << u"00"_s;
    QTest::addRow("unit separator") << u"\u001F"_s << u"00"_s;
    QTest::addRow("tab") << u"\t"_s << u"00"_s;
    // A string of length one holding U+0000, unlike the empty text in the next row, though both
    // give 00.
    QTest::addRow("nul") << QString(QChar(0)) << u"00"_s;
    QTest::addRow("empty text") << QString() << u"00"_s;
    // A longer text is not converted piece by piece: the result is 00, not 4142.
    QTest::addRow("two characters") << u"AB"_s << u"00"_s;
    // One visible character, but two UTF-16 units in a QString, so it counts as a text of two.
    QTest::addRow("surrogate pair") << u"\U0001F600"_s << u"00"_s;
}

void tst_HexCodes::charToHex()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(CharToHex(text), hex);
}

// 94 printable ASCII characters and the acute accent; every other code unit gives "00".
void tst_HexCodes::charToHexTableSize()
{
    int listed = 0;
    // The counter must be wider than 16 bits: a char16_t would wrap from FFFF to 0 and the loop
    // would not end.
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QString hex = CharToHex(QString(QChar(char16_t(u))));
        QCOMPARE(hex.size(), 2);
        if (hex != u"00"_s)
            ++listed;
    }
    // 20 to 7E is 95 codes; less the backslash that is 94, and the acute accent makes 95 again.
    QCOMPARE(listed, 95);
}

void tst_HexCodes::hexToLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    // 1*65536 + 2*4096 + 3*256 + 4*16 + 0 = 74560.
    QTest::addRow("five digits") << u"12340"_s << qint32(74560);
    QTest::addRow("lower case") << u"12abc"_s << qint32(0x12ABC);
    QTest::addRow("upper case") << u"12ABC"_s << qint32(0x12ABC);
    QTest::addRow("mixed case") << u"aBcDeF"_s << qint32(0xABCDEF);
    QTest::addRow("zero") << u"0"_s << qint32(0);
    QTest::addRow("leading zeros") << u"00012340"_s << qint32(74560);
    // The sign comes from bit 31 alone. Widening from 16 bits would give -32768 here and -1 for
    // FFFF.
    QTest::addRow("four digits 8000 stay positive") << u"8000"_s << qint32(32768);
    QTest::addRow("four digits FFFF stay positive") << u"FFFF"_s << qint32(65535);
    QTest::addRow("largest positive") << u"7FFFFFFF"_s << qint32(2147483647);
    // From here up the 32 bits are taken as two's complement, so the eight-digit texts past
    // 7FFFFFFF are negative numbers and not overflows.
    QTest::addRow("top bit set") << u"80000000"_s << std::numeric_limits<qint32>::min();
    QTest::addRow("all bits set") << u"FFFFFFFF"_s << qint32(-1);
    QTest::addRow("blanks around") << u"  12340 "_s << qint32(74560);
}

void tst_HexCodes::hexToLong()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(HexToLong(text), value);
    const HexNumber read = readHexNumber(text);
    QCOMPARE(read.fault, HexNumber::None);
    QCOMPARE(read.value, value);
}

void tst_HexCodes::hexToLongRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addRow("empty") << QString() << int(WseError::TypeMismatch);
    QTest::addRow("blanks only") << u"   "_s << int(WseError::TypeMismatch);
    QTest::addRow("not a digit") << u"12G4"_s << int(WseError::TypeMismatch);
    QTest::addRow("blank inside") << u"12 34"_s << int(WseError::TypeMismatch);
    QTest::addRow("minus sign") << u"-1"_s << int(WseError::TypeMismatch);
    QTest::addRow("plus sign") << u"+1"_s << int(WseError::TypeMismatch);
    QTest::addRow("C prefix") << u"0x12"_s << int(WseError::TypeMismatch);
    QTest::addRow("own prefix") << u"&H12"_s << int(WseError::TypeMismatch);
    // U+FF11 is a digit to Unicode, and QChar::isDigit accepts it, so the reader must test for the
    // ASCII digits.
    QTest::addRow("full-width digit") << u"\uFF11"_s << int(WseError::TypeMismatch);
    // 100000000 is 2^32, the first value that needs a 33rd bit.
    QTest::addRow("nine digits") << u"100000000"_s << int(WseError::Overflow);
    QTest::addRow("nine F") << u"FFFFFFFFF"_s << int(WseError::Overflow);
    QTest::addRow("far too long") << u"123456789ABCDEF0123"_s << int(WseError::Overflow);
}

void tst_HexCodes::hexToLongRefuses()
{
    QFETCH(QString, text);
    QFETCH(int, error);
    const HexNumber::Fault fault = readHexNumber(text).fault;
    QCOMPARE(fault == HexNumber::TooLarge, error == int(WseError::Overflow));
    // Needed beside the comparison above, which a fault of None would also pass in the
    // TypeMismatch rows, as both sides would be false.
    QVERIFY(fault != HexNumber::None);
    try {
        const qint32 value = HexToLong(text);
        // Reached only when nothing was thrown; without it a wrongly accepted text would pass
        // unnoticed.
        QFAIL(qPrintable(u"read as %1"_s.arg(value)));
    } catch (const WseError &e) {
        QCOMPARE(int(e.number()), error);
    }
}

// The words for the number are given as they are, even when they quote a "%1".
void tst_HexCodes::wholeNumberOutOfRange()
{
    // A tie goes to -2, which rules out truncation, but rounding away from zero and rounding to
    // even both give this result.
    QCOMPARE(WholeNumber::round<qint16>(-1.5, u"x"_s), qint16(-2));
    try {
        // Filling the message with chained arg() calls would break on this text: once the words
        // are in, the next call replaces the lowest marker, the %1 inside the path, and leaves the
        // number's own marker unfilled.
        WholeNumber::round<qint16>(1e10, u"the name limit of set 0 in /home/a%1b/dataWSE.ini"_s);
        QFAIL("a number past 16 bits was taken");
    } catch (const WseError &e) {
        QCOMPARE(e.number(), int(WseError::Overflow));
        QCOMPARE(e.message(), u"the name limit of set 0 in /home/a%1b/dataWSE.ini is out of range (1e+10)"_s);
    }
}

QTEST_GUILESS_MAIN(tst_HexCodes)
#include "tst_hexcodes.moc"
