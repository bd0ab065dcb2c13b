// Random game data read back after Create Code: the choices come back, or others whose
// code is the same, in every form.
#include "codegen/cheatformats.h"
#include "codegen/codereader.h"
#include "codereading.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;

class tst_RandomCodes : public QObject
{
    Q_OBJECT
private slots:
    void randomDataReadsBack();
    void everyReadMakesTheSameCode();
};

// Random game data and choices: Create Code's code reads back to the same choices whenever
// the weapons' bytes tell them apart and the name holds only characters of the table.
void tst_RandomCodes::randomDataReadsBack()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 300; ++round) {
        const int sets = random.bounded(1, 5);
        const int weapons = random.bounded(2, 9);
        QByteArray data = "[WeaponSets]\r\n";
        for (int s = 0; s < sets; ++s) {
            data += QByteArray::number(s) + "=Set " + QByteArray::number(s) + ','
                    + QByteArray::number(0x12000 + s * 0x200, 16) + ',' + QByteArray::number(0x23000 + s * 0x40, 16)
                    + ',' + QByteArray::number(random.bounded(0, 13));
            for (int slot = 0; slot < 8; ++slot)
                data += ',' + QByteArray::number(random.bounded(weapons));
            data += "\r\n";
        }
        data += "[Weapons]\r\n";
        for (int w = 0; w < weapons; ++w) {
            data += QByteArray::number(w) + "=W" + QByteArray::number(w);
            for (int b = 0; b < 4; ++b)
                data += ','
                        + QByteArray::number(b == 0 ? w : random.bounded(256), 16).rightJustified(2, '0').toUpper();
            data += ',' + QByteArray::number(random.bounded(3)) + "\r\n";
        }
        const GameDataRows doc = documentOf(data);
        const auto set = qint16(random.bounded(sets));
        Weapons chosen;
        for (qint16 &w : chosen)
            w = qint16(random.bounded(weapons));
        QString name;
        for (int k = random.bounded(0, 9); k > 0; --k) {
            const char16_t c = char16_t(random.bounded(0x21, 0x7F));
            name += QChar(c == u'\\' ? u'x' : c); // a backslash is written as 00
        }
        const bool three = random.bounded(2) == 1;
        const QString code = made(doc, set, chosen, name, three);
        const CodeReader::Result read = CodeReader::read(doc, code);
        const QString where = u"round %1: %2"_s.arg(round).arg(code);
        QVERIFY2(read.problems.isEmpty(), qPrintable(where + u"\n"_s + read.problems.value(0).message));
        QCOMPARE(read.codes.size(), 1);
        QCOMPARE(read.codes.first().set, set);
        // A slot at its standard writes nothing: it reads back as the standard, which it is.
        QCOMPARE(read.codes.first().weapons, chosen);
        QCOMPARE(read.codes.first().name, name);
        QCOMPARE(read.codes.first().threeParts, three);
    }
}

namespace {

// Random game data with twins of both kinds and sets of one address with other name limits.
QByteArray randomTwinData(QRandomGenerator &random, int sets, int weapons)
{
    QList<std::array<int, 8>> standards;
    QByteArray data = "[WeaponSets]\r\n";
    QList<QByteArray> places;
    for (int s = 0; s < sets; ++s) {
        // Addresses of every alignment; a set may write where an earlier one does.
        QByteArray place = QByteArray::number(0x12000 + s * 0x200 + random.bounded(4), 16) + ','
                           + QByteArray::number(0x23000 + s * 0x40 + random.bounded(4), 16);
        if (s > 0 && random.bounded(3) == 0)
            place = places[random.bounded(s)];
        places.append(place);
        data += QByteArray::number(s) + "=Set " + QByteArray::number(s) + ',' + place + ','
                + QByteArray::number(random.bounded(0, 9));
        std::array<int, 8> standard{};
        for (int &w : standard) {
            w = random.bounded(weapons);
            data += ',' + QByteArray::number(w);
        }
        standards.append(standard);
        data += "\r\n";
    }
    data += "[Weapons]\r\n";
    QList<QByteArrayList> rows;
    for (int w = 0; w < weapons; ++w) {
        QByteArrayList row;
        for (int b = 0; b < 4; ++b)
            row.append(QByteArray::number(random.bounded(3), 16).rightJustified(2, '0'));
        row.append(QByteArray::number(random.bounded(3)));
        rows.append(row);
    }
    for (int w = 1; w < weapons; ++w) {
        const int kind = random.bounded(3);
        if (kind == 1) { // the bytes of another weapon, with another flag
            const int of = random.bounded(weapons);
            rows[w] = rows[of].mid(0, 4) << QByteArray::number((rows[of][4].toInt() + 1 + random.bounded(2)) % 3);
        } else if (kind == 2) { // the bytes and flag of a slot's standard
            const int standard = standards[random.bounded(sets)][size_t(random.bounded(8))];
            rows[w] = rows[standard];
        }
    }
    for (int w = 0; w < weapons; ++w)
        data += QByteArray::number(w) + "=W" + QByteArray::number(w) + ',' + rows[w].join(',') + "\r\n";
    return data;
}

QString randomName(QRandomGenerator &random)
{
    switch (random.bounded(4)) {
    case 0:
        return QString();
    case 1:
        return QString(random.bounded(1, 4), u' ');
    default: {
        QString name;
        for (int k = random.bounded(1, 10); k > 0; --k) {
            const char16_t c = char16_t(random.bounded(0x20, 0x7F));
            name += QChar(c == u'\\' ? u'x' : c); // a backslash is written as 00
        }
        return name;
    }
    }
}

QStringList codeLines(const QString &code)
{
    QStringList lines;
    for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(code))
        lines += cheat.lines;
    return lines;
}

} // namespace

// Whatever the choices, in every form: what is read is the choice that made the code, or
// another whose code is the same.
void tst_RandomCodes::everyReadMakesTheSameCode()
{
    const quint32 seed = 20261225;
    QRandomGenerator random(seed);
    int reads = 0;
    int same = 0;
    int other = 0;
    for (int round = 0; round < 400; ++round) {
        const GameDataRows doc = documentOf(randomTwinData(random, random.bounded(1, 5), random.bounded(2, 9)));
        const auto set = qint16(random.bounded(int(doc.sets.size())));
        Weapons chosen;
        for (qint16 &w : chosen)
            w = qint16(random.bounded(int(doc.weapons.size())));
        const QString name = randomName(random);
        const bool three = random.bounded(2) == 1;
        const QString code = made(doc, set, chosen, name, three);
        for (const Format format : CheatFormats::formats()) {
            for (const QString &plain : {code, byteExactPlain(code)}) {
                const QString text = CheatFormats::render(format, plain);
                const QString where =
                    u"seed %1, round %2, %3:\n%4"_s.arg(seed).arg(round).arg(CheatFormats::name(format), text);
                const CodeReader::Result read = CodeReader::read(doc, text);
                QVERIFY2(read.problems.isEmpty(), qPrintable(where + u"\n"_s + read.problems.value(0).message));
                QVERIFY2(read.codes.size() == 1, qPrintable(where));
                const CodeReader::Code &r = read.codes.first();
                ++reads;
                if (r.set == set && r.weapons == chosen && r.name == name && r.threeParts == three) {
                    ++same;
                    continue;
                }
                ++other;
                QVERIFY2(codeLines(made(doc, r.set, r.weapons, r.name, r.threeParts)) == codeLines(code),
                         qPrintable(where));
                // The lowest: a higher set only for a name the chosen one cannot hold.
                const int limit = int(doc.sets[set].nameLimit);
                QVERIFY2(r.set < set || (r.set > set && limit > 0 && name.size() > limit)
                             || (r.set == set
                                 && std::equal(r.weapons.begin(), r.weapons.end(), chosen.begin(),
                                               std::less_equal<>())),
                         qPrintable(where));
            }
        }
    }
    qInfo("seed %u: %d reads, %d the choice itself, %d another choice of the same code", seed, reads, same, other);
}

QTEST_GUILESS_MAIN(tst_RandomCodes)
#include "tst_randomcodes.moc"
