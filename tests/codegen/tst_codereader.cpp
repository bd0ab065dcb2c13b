// Reading a code back: every form the program writes, text a user edited, codes that are
// cut, changed or of no set here, and random game data read back after Create Code.
#include "cheatformats.h"
#include "clsini.h"
#include "codegenerator.h"
#include "codereader.h"
#include "testfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;
using Weapons = std::array<qint16, 8>;

namespace {

clsINI documentOf(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dataWSE.ini"_s);
    writeFile(path, bytes);
    clsINI data;
    data.ReadFile(path);
    return data;
}

const clsINI &example()
{
    static const clsINI data = documentOf(exampleGameData());
    return data;
}

QString made(const clsINI &data, qint16 set, const Weapons &weapons, const QString &name, bool threeParts)
{
    CodeChoices choices;
    choices.set = set;
    choices.setDisplayName = data.INIGet(u"WeaponSets"_s, QString::number(set), 1);
    choices.name = name;
    choices.weapons = weapons;
    choices.threeParts = threeParts;
    QString code;
    CodeGenerator::create(data, choices, code);
    return code;
}

// The worked example: set 0, weapons 1,3,1,0,0,2,0,0, "Demo".
const Weapons demoWeapons{1, 3, 1, 0, 0, 2, 0, 0};

QString demo(bool threeParts = false)
{
    return made(example(), 0, demoWeapons, u"Demo"_s, threeParts);
}

} // namespace

Q_DECLARE_METATYPE(Weapons)

class tst_CodeReader : public QObject
{
    Q_OBJECT
private slots:
    void readsBack_data();
    void readsBack();
    void refuses_data();
    void refuses();
    void otherCheatsOfAnEmulatorFileArePassedOver();
    void randomDataReadsBack();
};

void tst_CodeReader::readsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint16>("set");
    QTest::addColumn<Weapons>("weapons");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("threeParts");

    for (const Format format : CheatFormats::formats()) {
        for (const bool three : {false, true}) {
            QTest::addRow("worked example, %s, %s", qPrintable(CheatFormats::name(format)),
                          three ? "three parts" : "one part")
                << CheatFormats::render(format, demo(three)) << qint16(0) << demoWeapons << u"Demo"_s << three;
        }
    }
    QTest::addRow("edited: lower case, blanks, empty lines, LF")
        << demo().toLower().replace(u"\r\n"_s, u"\n\n   "_s).replace(u' ', u"   "_s) << qint16(0) << demoWeapons
        << u"Demo"_s << false;
    QTest::addRow("lone CR line ends") << demo().replace(u"\r\n"_s, u"\r"_s) << qint16(0) << demoWeapons << u"Demo"_s
                                       << false;
    QTest::addRow("every slot at its standard: name lines only")
        << made(example(), 1, {2, 2, 3, 0, 0, 0, 0, 0}, u"Std"_s, false) << qint16(1)
        << Weapons{2, 2, 3, 0, 0, 0, 0, 0} << u"Std"_s << false;
    QTest::addRow("a character the table does not hold ends the name")
        << made(example(), 0, demoWeapons, u"Dem\u00E9"_s, false) << qint16(0) << demoWeapons << u"Dem"_s << false;
}

void tst_CodeReader::readsBack()
{
    QFETCH(QString, text);
    QFETCH(qint16, set);
    QFETCH(Weapons, weapons);
    QFETCH(QString, name);
    QFETCH(bool, threeParts);
    const CodeReader::Result read = CodeReader::read(example(), text);
    QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.value(0).message));
    QCOMPARE(read.codes.size(), 1);
    const CodeReader::Code &code = read.codes.first();
    QCOMPARE(code.set, set);
    QCOMPARE(code.weapons, weapons);
    QCOMPARE(code.name, name);
    QCOMPARE(code.threeParts, threeParts);
}

void tst_CodeReader::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("said");
    const QStringList lines = demo().split(u"\r\n"_s);
    QTest::addRow("a code cut short") << lines.mid(0, 5).join(u"\r\n"_s) << 5 << u"the code ends here"_s;
    QTest::addRow("a line edited by hand")
        << demo().replace(u"8001235C 0001"_s, u"8001235C 0002"_s) << 3 << u"not what the code of set 0 holds there"_s;
    QTest::addRow("a slot whose bytes match no weapon")
        << demo().replace(u"80012358 0003"_s, u"80012358 0007"_s) << 2 << u"slot 2 match no weapon"_s;
    QTest::addRow("a code of another table") << u"\"X\"\r\n80099990 0001"_s << 1 << u"writes to no set"_s;
    QTest::addRow("plain text that is no code")
        << demo() + u"\r\nhello"_s << int(lines.size()) + 1 << u"neither a header nor a code line"_s;
    // "Ab" reads as the name, and its code holds no "c" after the 00 of the "\u00E9".
    const QString cut = made(example(), 0, demoWeapons, u"Ab\u00E9cd"_s, false);
    const int secondNameLine = int(cut.split(u"\r\n"_s).indexOf(u"81223452 0063"_s)) + 1;
    QTest::addRow("a character the table does not hold inside the name")
        << cut << secondNameLine << u"(\"81223452 0063\") is not what the code of set 0 holds there"_s;
}

// Strict: what is read is what Create Code would make again, or it names the first line.
void tst_CodeReader::refuses()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, said);
    const CodeReader::Result read = CodeReader::read(example(), text);
    QVERIFY(!read.problems.isEmpty());
    QCOMPARE(read.problems.first().line, line);
    QVERIFY2(read.problems.first().message.contains(said), qPrintable(read.problems.first().message));
}

// Two codes of a RetroArch file, with a cheat of some other game between them.
void tst_CodeReader::otherCheatsOfAnEmulatorFileArePassedOver()
{
    QString two = CheatFormats::render(Format::RetroArch,
                                       demo() + u"\r\n"_s
                                           + made(example(), 1, {2, 1, 3, 0, 0, 0, 0, 3}, u"Two"_s, false));
    two.replace(u"cheats = 2\n"_s, u"cheats = 3\n"_s);
    two += u"\ncheat2_desc = \"Moon Jump\"\ncheat2_code = \"D0000000 0020\"\ncheat2_enable = false\n"_s;
    const CodeReader::Result read = CodeReader::read(example(), two);
    QVERIFY(read.problems.isEmpty());
    QCOMPARE(read.codes.size(), 2);
    QCOMPARE(read.codes[1].name, u"Two"_s);
    QCOMPARE(read.codes[1].weapons, (Weapons{2, 1, 3, 0, 0, 0, 0, 3}));

    const QString mixed = u"[Game]\n\n$Moon Jump\nD0000000 0020\n"_s
                          + CheatFormats::render(Format::Project64, demo(true));
    const CodeReader::Result withOther = CodeReader::read(example(), mixed);
    QVERIFY(withOther.problems.isEmpty());
    QCOMPARE(withOther.codes.size(), 1);
    QCOMPARE(withOther.codes.first().name, u"Demo"_s);
}

// Random game data and choices: Create Code's code reads back to the same choices whenever
// the weapons' bytes tell them apart and the name holds only characters of the table.
void tst_CodeReader::randomDataReadsBack()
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
        const clsINI doc = documentOf(data);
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

QTEST_GUILESS_MAIN(tst_CodeReader)
#include "tst_codereader.moc"
