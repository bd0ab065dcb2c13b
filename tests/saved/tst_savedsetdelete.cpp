// The saved-set store's delete: the exact file it leaves, the sets it moves down kept as
// their text or moved through numbers, as the plain walk of lookups leaves them.
#include "saved/savedsetslots.h"
#include "savedfixture.h"
#include "savedsetwalk.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray threeSets()
{
    return "[Saved]\r\n"
           "0=Alpha,0,1,2,3,0,0,0,0,0\r\n"
           "1=Beta,1,2.0,3,0,0,0,0,0,0\r\n" // a weapon written with a fraction
           "2=Gamma,1,3";                   // weapons 2 to 8 missing
}

// A saved-sets file of n sets in a shuffled line order, whose parameters are drawn from texts
// that a number lookup keeps and texts that it changes, with too few or too many of them.
QByteArray randomSets(QRandomGenerator &random, int n)
{
    static const char *const texts[] = {"0",  "1",  "12",  "-1", "123456789012345", "007", "-0", "1.0", "abc", "",
                                        "+4", " 3", "1e2", "-",  "1234567890123456"};
    QList<QByteArray> lines;
    for (int k = 0; k < n; ++k) {
        QByteArray line = QByteArray::number(k) + "=Set" + QByteArray::number(random.bounded(100));
        const int parameters = random.bounded(10) == 0 ? random.bounded(1, 13) : 10;
        for (int p = 1; p < parameters; ++p)
            line += ',' + QByteArray(texts[random.bounded(int(std::size(texts)))]);
        lines.append(line);
    }
    std::shuffle(lines.begin(), lines.end(), random);
    return "[Saved]\r\n" + lines.join("\r\n");
}

// The decimal text of a whole number, one at a time: the reference the joined check must match.
bool isDecimalText(const QString &text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && QString::number(number) == text && text.size() - text.startsWith(u'-') <= 15;
}

// The file the plain walk of lookups leaves after deleting the set at position.
QByteArray deletedByLookups(const QByteArray &saved, qint16 position)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"savedWS.ini"_s);
    writeFile(path, saved);
    clsINI ini;
    ini.ReadFile(path);
    SavedSetWalk::remove(ini, position);
    return ini.toBytes();
}

} // namespace

class tst_SavedSetDelete : public QObject
{
    Q_OBJECT
private slots:
    void deleteGivesExactFile_data();
    void deleteGivesExactFile();
    void deleteLastSetLeavesHeader();
    void decimalTexts_data();
    void decimalTexts();
    void deleteMatchesMovingEachSetThroughLookups();
    void deletesInARowMatchTheWalk();
    void deleteMovesWeaponsThroughNumbers_data();
    void deleteMovesWeaponsThroughNumbers();
};

void tst_SavedSetDelete::deleteGivesExactFile_data()
{
    QTest::addColumn<qint16>("position");
    QTest::addColumn<QByteArray>("expected");
    // Moved sets get all ten parameters back, weapons through a number.
    QTest::addRow("first") << qint16(0)
                           << QByteArray("[Saved]\r\n0=Beta,1,2,3,0,0,0,0,0,0\r\n1=Gamma,1,3,0,0,0,0,0,0,0\r\n");
    QTest::addRow("middle") << qint16(1)
                            << QByteArray("[Saved]\r\n0=Alpha,0,1,2,3,0,0,0,0,0\r\n1=Gamma,1,3,0,0,0,0,0,0,0\r\n");
    QTest::addRow("last") << qint16(2)
                          << QByteArray("[Saved]\r\n0=Alpha,0,1,2,3,0,0,0,0,0\r\n1=Beta,1,2.0,3,0,0,0,0,0,0\r\n");
}

void tst_SavedSetDelete::deleteGivesExactFile()
{
    QFETCH(qint16, position);
    QFETCH(QByteArray, expected);
    SavedFixture f(threeSets());
    QVERIFY(f.removeShown(position));
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.savedBytes(), expected);
    QCOMPARE(f.store.count(), qint16(2));

    // The freed last slot is reused, so a new set lands at the end again.
    QVERIFY(f.save(u"Delta"_s));
    QVERIFY(f.savedBytes().endsWith("\r\n2=Delta,0,0,0,0,0,0,0,0,0"));
}

void tst_SavedSetDelete::deleteLastSetLeavesHeader()
{
    SavedFixture f(QByteArray("[Saved]\r\n0=Alpha,0,1,2,0,0,0,0,0,0"));
    QVERIFY(!f.removeShown(1)); // no such set: nothing happens
    QVERIFY(f.removeShown(0));
    QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n"));
    QCOMPARE(f.store.count(), qint16(0));
}

// Texts that come back unchanged from a number lookup, alone and joined by commas: a moved
// set whose weapons are such texts keeps them as they are.
void tst_SavedSetDelete::decimalTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("decimal");
    const std::tuple<const char16_t *, int, bool> rows[] = {
        {u"1,2,3", 3, true},
        {u"0,-1,12", 3, true},
        {u"1", 1, true},
        {u"0", 1, true},
        {u"-7", 1, true},
        {u"123456789012345", 1, true},
        {u"-123456789012345", 1, true},
        {u"9,123456789012345", 2, true},
        {u"", 1, false},
        {u"-0", 1, false},
        {u"-", 1, false},
        {u"01", 1, false},
        {u"-01", 1, false},
        {u"1-", 1, false},
        {u"--1", 1, false},
        {u"+1", 1, false},
        {u" 1", 1, false},
        {u"1 ", 1, false},
        {u"1.0", 1, false},
        {u"1e2", 1, false},
        {u"\u0661", 1, false},
        {u"1234567890123456", 1, false},
        {u"-1234567890123456", 1, false},
        {u"1,1234567890123456", 2, false},
        {u"1,,2", 3, false},
        {u",1,2", 3, false},
        {u"1,2,", 3, false},
        {u"1,2", 3, false},
        {u"1,2,3,4", 3, false},
        {u"07,1", 2, false},
        {u"1,07", 2, false},
        {u"1,-0", 2, false},
        {u"-,1", 2, false},
        {u"1,-", 2, false},
    };
    for (const auto &[text, count, decimal] : rows)
        QTest::addRow("\"%s\" as %d", qPrintable(QString::fromUtf16(text)), count)
            << QString::fromUtf16(text) << count << decimal;
}

void tst_SavedSetDelete::decimalTexts()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, decimal);
    QCOMPARE(SavedSetSlots::areDecimalTexts(text, count), decimal);
    // The same as asking each part on its own.
    const QStringList parts = text.split(u',');
    const bool eachDecimal = parts.size() == count && std::all_of(parts.begin(), parts.end(), isDecimalText);
    QCOMPARE(eachDecimal, decimal);
}

// The store finds the sets in one pass and moves their stored text; the file must come out
// as the plain walk gives it, whatever the texts and the order of the lines.
void tst_SavedSetDelete::deleteMatchesMovingEachSetThroughLookups()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 300; ++round) {
        const int n = random.bounded(1, 12);
        const QByteArray saved = randomSets(random, n);
        const auto position = qint16(random.bounded(n));
        SavedFixture f(saved);
        QVERIFY(f.removeShown(position));
        QVERIFY2(f.savedBytes() == deletedByLookups(saved, position),
                 qPrintable(u"deleting %1 from %2"_s.arg(position).arg(QString::fromLatin1(saved))));
    }
}

// One store deletes again and again, with saves and other programs' writes between: what it
// learnt of the sets a delete moves must follow every change, so that each file still comes
// out as the plain walk gives it.
void tst_SavedSetDelete::deletesInARowMatchTheWalk()
{
    // A store that keeps its document leaves the freed slot behind the last set, so a line
    // end may follow the last line where a fresh read writes none: only the lines count.
    const auto lines = [](QByteArray bytes) { return bytes.endsWith("\r\n") ? bytes.chopped(2) : bytes; };
    QRandomGenerator random(20261225);
    for (int round = 0; round < 100; ++round) {
        SavedFixture f(randomSets(random, random.bounded(2, 12)));
        for (int step = 0; step < 8 && f.store.count() > 0; ++step) {
            if (random.bounded(4) == 0) // another program writes as many other sets
                f.write(u"savedWS.ini"_s, randomSets(random, f.store.count()));
            const QByteArray saved = f.savedBytes();
            if (random.bounded(3) == 0) {
                // A new set, or an update of the first set of an existing name.
                const QString name = random.bounded(2) == 0 ? f.store.name(qint16(random.bounded(f.store.count())))
                                                            : u"New%1"_s.arg(step);
                QVERIFY(f.save(name, 1, {1, 2, 3, 0, 1, 2, 3, 0}));
                continue;
            }
            const auto position = qint16(random.bounded(f.store.count()));
            QVERIFY(f.removeAt(position)); // the set there under the lock, read again or not
            QVERIFY2(lines(f.savedBytes()) == lines(deletedByLookups(saved, position)),
                     qPrintable(u"deleting %1 from %2"_s.arg(position).arg(QString::fromLatin1(saved))));
        }
    }
}

void tst_SavedSetDelete::deleteMovesWeaponsThroughNumbers_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray first("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n");
    // Deleting set 0 moves set 1 down; its name and set are kept as text.
    QTest::addRow("decimal texts as they are")
        << first + "1=B x,1.0,12,-1,0,123456789012345,3,4,5,6"
        << QByteArray("[Saved]\r\n0=B x,1.0,12,-1,0,123456789012345,3,4,5,6\r\n");
    // One odd weapon per row, between decimal ones, so that each must be seen on its own.
    const std::pair<const char *, const char *> odd[] = {{"007", "7"},
                                                         {"-0", "0"},
                                                         {"1.0", "1"},
                                                         {"abc", "-1"},
                                                         {"", "-1"},
                                                         {"+4", "4"},
                                                         {"1e2", "100"},
                                                         {"--1", "-1"},
                                                         {"-", "-1"},
                                                         {"1-", "-1"},
                                                         {"1234567890123456", "1.23456789012346e+15"}};
    for (const auto &[text, number] : odd) {
        QTest::addRow("weapon \"%s\" through a number", text)
            << first + "1=B,1,5,6,7," + text + ",8,9,10,11"
            << QByteArray("[Saved]\r\n0=B,1,5,6,7,") + number + ",8,9,10,11\r\n";
    }
    QTest::addRow("blanks around a number")
        << first + "1=B,1, 3,4 ,5,6,7,8,9,10" << QByteArray("[Saved]\r\n0=B,1,3,4,5,6,7,8,9,10\r\n");
    QTest::addRow("missing weapons become 0")
        << first + "1=B,1,1,2" << QByteArray("[Saved]\r\n0=B,1,1,2,0,0,0,0,0,0\r\n");
    QTest::addRow("parameters past ten are dropped")
        << first + "1=B,1,1,2,3,4,5,6,7,8,9" << QByteArray("[Saved]\r\n0=B,1,1,2,3,4,5,6,7,8\r\n");
    // Sets are found by their names, whatever the order of their lines.
    QTest::addRow("lines out of order")
        << QByteArray("[Saved]\r\n1=B,1,1,0,0,0,0,0,0,0\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=C,1,2,0,0,0,0,0,0,0")
        << QByteArray("[Saved]\r\n1=C,1,2,0,0,0,0,0,0,0\r\n0=B,1,1,0,0,0,0,0,0,0\r\n");
}

void tst_SavedSetDelete::deleteMovesWeaponsThroughNumbers()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, expected);
    SavedFixture f(saved);
    QVERIFY(f.removeShown(0));
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.savedBytes(), expected);
}

QTEST_GUILESS_MAIN(tst_SavedSetDelete)
#include "tst_savedsetdelete.moc"
