// RandomInt and RandomText: alphabets per flag combination, lengths, coverage, the range limits and
// the check of what a text may be.
#include "ini/wseerror.h"
#include "saved/randomtext.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The alphabets written out by code point, independent of the literals in the code under test.
QString capitals()
{
    return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
}
QString digits()
{
    return u"0123456789"_s;
}
QString specials()
{
    // 16-bit units, since 0x20AC does not fit a byte. There are 29 of them and no terminator, so
    // std::size gives the length of the string exactly.
    static const char16_t points[] = {0x21, 0x22, 0xA7, 0x24, 0x25, 0x26,   0x2F, 0x28, 0x29, 0x3D,
                                      0x3F, 0x2B, 0x23, 0x2D, 0x2E, 0x2C,   0x3C, 0xB0, 0x2A, 0x27,
                                      0x5F, 0x3A, 0x3B, 0x3E, 0x40, 0x20AC, 0x7E, 0xB5, 0x7C};
    return QString(reinterpret_cast<const QChar *>(points), qsizetype(std::size(points)));
}

QSet<QChar> charsOf(const QString &text)
{
    // Drops order and repeats, so two texts compare equal when they use the same characters.
    return QSet<QChar>(text.cbegin(), text.cend());
}

constexpr qint32 Min32 = std::numeric_limits<qint32>::min();
constexpr qint32 Max32 = std::numeric_limits<qint32>::max();

} // namespace

// Qt Test runs each slot once per row of the slot that has its name plus _data, and a slot without
// one once.
class tst_RandomText : public QObject
{
    Q_OBJECT
private slots:
    void alphabetAndLength_data();
    void alphabetAndLength();
    void everyCharacterAppears_data();
    void everyCharacterAppears();
    void specialsComeEvenly();
    void drawsContinueWithinOneTick();
    void randomIntSingleValue();
    void randomIntStaysInRange();
    void topOfRange_data();
    void topOfRange();
    void spanOverflow_data();
    void spanOverflow();
};

void tst_RandomText::alphabetAndLength_data()
{
    QTest::addColumn<qint16>("length");
    QTest::addColumn<qint16>("letters");
    QTest::addColumn<qint16>("digitFlag");
    QTest::addColumn<qint16>("specialFlag");
    QTest::addColumn<QString>("alphabet");
    // Kept apart from the requested length, because a length below 0 or a missing alphabet must
    // give an empty text.
    QTest::addColumn<int>("expectedLength");

    const QString c = capitals(), d = digits(), s = specials();
    QTest::newRow("1 capitals") << qint16(40) << qint16(-1) << qint16(0) << qint16(0) << c << 40;
    // Alphabets add up with the flags: 26 capitals and 10 digits make 36 characters to draw from.
    QTest::newRow("2 capitals+digits (sentinel)") << qint16(8) << qint16(-1) << qint16(-1) << qint16(0) << c + d << 8;
    QTest::newRow("3 capitals+specials") << qint16(40) << qint16(-1) << qint16(0) << qint16(-1) << c + s << 40;
    QTest::newRow("4 all three") << qint16(40) << qint16(-1) << qint16(-1) << qint16(-1) << c + d + s << 40;
    QTest::newRow("5 digits") << qint16(40) << qint16(0) << qint16(-1) << qint16(0) << d << 40;
    QTest::newRow("6 digits+specials") << qint16(40) << qint16(0) << qint16(-1) << qint16(-1) << d + s << 40;
    QTest::newRow("7 specials") << qint16(40) << qint16(0) << qint16(0) << qint16(-1) << s << 40;
    QTest::newRow("flag 1 counts as set") << qint16(1) << qint16(0) << qint16(0) << qint16(1) << s << 1;
    // Neither 7 nor -32768 is the usual -1, yet both must switch their alphabet on.
    QTest::newRow("any non-zero flags") << qint16(20) << qint16(7) << qint16(-32768) << qint16(0) << c + d << 20;
    QTest::newRow("longest length") << qint16(32767) << qint16(-1) << qint16(0) << qint16(0) << c << 32767;
    QTest::newRow("length 0") << qint16(0) << qint16(-1) << qint16(0) << qint16(0) << c << 0;
    QTest::newRow("negative length") << qint16(-5) << qint16(-1) << qint16(0) << qint16(0) << c << 0;
    // The lowest qint16 has no positive counterpart in 16 bits, so a length that were negated
    // would show up here.
    QTest::newRow("lowest length") << qint16(-32768) << qint16(-1) << qint16(-1) << qint16(-1) << c << 0;
    // With nothing to draw from, the result is empty even though 8 characters are asked for.
    QTest::newRow("no flag") << qint16(8) << qint16(0) << qint16(0) << qint16(0) << QString() << 0;
    QTest::newRow("no flag, long") << qint16(32767) << qint16(0) << qint16(0) << qint16(0) << QString() << 0;
}

void tst_RandomText::alphabetAndLength()
{
    QFETCH(qint16, length);
    QFETCH(qint16, letters);
    QFETCH(qint16, digitFlag);
    QFETCH(qint16, specialFlag);
    QFETCH(QString, alphabet);
    QFETCH(int, expectedLength);

    const QString text = RandomText(length, letters, digitFlag, specialFlag);
    QCOMPARE(text.size(), qsizetype(expectedLength));
    for (QChar ch : text) {
        if (!alphabet.contains(ch))
            QFAIL(qPrintable(u"U+%1 is not in the alphabet"_s.arg(ch.unicode(), 4, 16, QLatin1Char('0'))));
    }
    // The check that spares a draw lets through what is drawn, and nothing longer or outside the alphabet.
    QVERIFY(RandomTextMayBe(text, length, letters, digitFlag, specialFlag));
    // One character too many. With capitals allowed, the added A is itself permitted, so only the
    // length can refuse it; for a length of 0 or less this is a one-character text.
    QVERIFY(!RandomTextMayBe(text + u'A', length, letters, digitFlag, specialFlag));
    if (!text.isEmpty()) {
        QString outside = text;
        // No alphabet has small letters, and the length stays right, so this refusal must come
        // from the characters alone.
        outside[0] = u'a';
        QVERIFY(!RandomTextMayBe(outside, length, letters, digitFlag, specialFlag));
    }
}

// Enough draws that a character of a 65-character alphabet is missed with a chance below e^-70.
void tst_RandomText::everyCharacterAppears_data()
{
    QTest::addColumn<qint16>("letters");
    QTest::addColumn<qint16>("digitFlag");
    QTest::addColumn<qint16>("specialFlag");
    QTest::addColumn<QString>("alphabet");

    const QString c = capitals(), d = digits(), s = specials();
    QTest::newRow("1") << qint16(-1) << qint16(0) << qint16(0) << c;
    QTest::newRow("2") << qint16(-1) << qint16(-1) << qint16(0) << c + d;
    QTest::newRow("3") << qint16(-1) << qint16(0) << qint16(-1) << c + s;
    QTest::newRow("4") << qint16(-1) << qint16(-1) << qint16(-1) << c + d + s;
    QTest::newRow("5") << qint16(0) << qint16(-1) << qint16(0) << d;
    QTest::newRow("6") << qint16(0) << qint16(-1) << qint16(-1) << d + s;
    QTest::newRow("7") << qint16(0) << qint16(0) << qint16(-1) << s;
}

void tst_RandomText::everyCharacterAppears()
{
    QFETCH(qint16, letters);
    QFETCH(qint16, digitFlag);
    QFETCH(qint16, specialFlag);
    QFETCH(QString, alphabet);

    // Over the largest alphabet, 5000 draws give each character about 77 times on average.
    const QString text = RandomText(5000, letters, digitFlag, specialFlag);
    // Comparing sets catches both a character that never came and one that does not belong.
    QCOMPARE(charsOf(text), charsOf(alphabet));
}

// The euro and micro signs are single characters drawn about once in 29; the bounds lie
// about ten standard deviations out, so they catch a skew but never a fair run.
void tst_RandomText::specialsComeEvenly()
{
    const QString text = RandomText(29000, 0, 0, -1);
    QCOMPARE(text.size(), qsizetype(29000));
    for (QChar ch : specials()) {
        // 29000 draws over 29 characters make 1000 of each on average, with a standard deviation
        // near 31, so the bounds leave 300 either way.
        const qsizetype n = text.count(ch);
        if (n < 700 || n > 1300)
            QFAIL(qPrintable(u"U+%1 came %2 times"_s.arg(ch.unicode(), 4, 16, QLatin1Char('0')).arg(n)));
    }
}

// A generator restarted from the clock alone repeats itself while the clock stands still.
void tst_RandomText::drawsContinueWithinOneTick()
{
    // 64 draws from 36 characters: a generator restarted for each character would give one
    // character repeated.
    const QString text = RandomText(64, -1, -1, 0);
    QVERIFY2(charsOf(text).size() > 1, qPrintable(text));
    // Two calls in quick succession must differ as well, which fails if each call restarts the
    // generator. Equal texts by chance have odds of 1 in 36 to the 16th power.
    QVERIFY(RandomText(16, -1, -1, 0) != RandomText(16, -1, -1, 0));
}

void tst_RandomText::randomIntSingleValue()
{
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(RandomInt(1, 1), 1);
    // At the limits, High + 1 or the negation of Low would leave 32 bits although the range holds
    // a single value.
    QCOMPARE(RandomInt(Max32, Max32), Max32);
    QCOMPARE(RandomInt(Min32, Min32), Min32);
}

void tst_RandomText::randomIntStaysInRange()
{
    QSet<qint32> seen;
    for (int i = 0; i < 10000; ++i) {
        const qint32 n = RandomInt(1, 26);
        QVERIFY2(n >= 1 && n <= 26, qPrintable(QString::number(n)));
        seen.insert(n);
    }
    // Since each value was checked to lie in 1 to 26, 26 distinct ones mean that the whole range
    // came up, both ends included.
    QCOMPARE(seen.size(), 26);
}

// The largest draw below 1 lands on High, also where the double sum rounds up near the
// ends of the 32-bit range. A draw has 24 bits, so on the widest spans it stops 127 short.
void tst_RandomText::topOfRange_data()
{
    QTest::addColumn<qint32>("low");
    QTest::addColumn<qint32>("high");
    // The result expected from the largest draw below 1, which is High except on the two widest
    // spans.
    QTest::addColumn<qint32>("fromLargest");

    QTest::newRow("1..26") << 1 << 26 << 26;
    QTest::newRow("one value at the top") << Max32 << Max32 << Max32;
    QTest::newRow("one value at the bottom") << Min32 << Min32 << Min32;
    // The largest draw times 2 is 2 - 2^-23. Added to 2147483646 in double it rounds to
    // 2147483648, one past High, so the result has to be held at Max32.
    QTest::newRow("two at the top") << Max32 - 1 << Max32 << Max32;
    QTest::newRow("two at the bottom") << Min32 << Min32 + 1 << Min32 + 1;
    // The span is 2147483647; times 1 - 2^-24 it is just above 2147483519, which is Max32 - 128
    // and 127 below High.
    QTest::newRow("widest from 0") << 0 << Max32 - 1 << Max32 - 128;
    // The same product added to Min32 is just above -129, so rounding must go down; cutting toward
    // zero would give -128.
    QTest::newRow("widest from the bottom") << Min32 << -2 << -129;
}

void tst_RandomText::topOfRange()
{
    QFETCH(qint32, low);
    QFETCH(qint32, high);
    QFETCH(qint32, fromLargest);

    // The float next below 1, 1 - 2^-24. Passing it in directly tests an edge that random draws
    // would hardly ever reach.
    const float largest = std::nextafter(1.0f, 0.0f);
    QCOMPARE(RandomIntFromDraw(largest, low, high), fromLargest);
    QCOMPARE(RandomIntFromDraw(0.0f, low, high), low);
    // Real draws as well, so that the range also holds on the path through the generator.
    for (int i = 0; i < 200; ++i) {
        const qint32 n = RandomInt(low, high);
        QVERIFY(n >= low && n <= high);
    }
}

void tst_RandomText::spanOverflow_data()
{
    QTest::addColumn<qint32>("low");
    QTest::addColumn<qint32>("high");

    // One value more than the widest accepted range from 0: the count High - Low + 1 is
    // 2147483648, which no longer fits a qint32.
    QTest::newRow("0..max") << 0 << Max32;
    QTest::newRow("min..-1") << Min32 << -1;
    // Here even High - Low overflows 32 bits, so the span has to be worked out in a wider type
    // before it can be refused.
    QTest::newRow("min..max") << Min32 << Max32;
}

void tst_RandomText::spanOverflow()
{
    QFETCH(qint32, low);
    QFETCH(qint32, high);

    try {
        RandomInt(low, high);
        // Reached only when the call returns; QFAIL records the failure and leaves the slot. An
        // exception of another type is not caught here and fails the test too.
        QFAIL("no error raised");
    } catch (const WseError &e) {
        QCOMPARE(e.number(), WseError::Overflow);
    }
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_RandomText)
#include "tst_randomtext.moc"
