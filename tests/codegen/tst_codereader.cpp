// Reading a code back: every form the program writes, text a user edited, and codes that
// are cut, changed or of no set here.
#include "app/gamedata.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "codegen/codereader.h"
#include "codereading.h"
#include "testfiles.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;

namespace {

// The game data is parsed on the first call and kept for the whole run, so the reference stays
// valid for each caller.
const GameDataRows &example()
{
    static const GameDataRows data = documentOf(exampleGameData());
    return data;
}

// The worked example: set 0, weapons 1,3,1,0,0,2,0,0, "Demo".
const Weapons demoWeapons{1, 3, 1, 0, 0, 2, 0, 0};

QString demo(bool threeParts = false)
{
    return made(example(), 0, demoWeapons, u"Demo"_s, threeParts);
}

// Game data with twins: weapon 3 has the bytes of weapon 4 and another flag, weapon 5 the
// bytes and flag of weapon 2, set 0's standard in slot 2. Sets 0 and 1 write to the same
// addresses; set 0 holds names of at most 2 characters, set 1 of at most 8.
const GameDataRows &twins()
{
    // The odd name address 23451 puts the 16-bit name lines at odd addresses. The offset 5 line of
    // the first slot lands on the even address 12346, so these sets test the name lines alone and
    // the example tests the slot lines.
    static const GameDataRows data = documentOf("[WeaponSets]\r\n"
                                                "0=Set A,12341,23451,2,1,2,0,0,0,0,0,0\r\n"
                                                "1=Set B,12341,23451,8,1,2,0,0,0,0,0,0\r\n"
                                                "[Weapons]\r\n"
                                                "0=Nothing,00,00,00,00,0\r\n"
                                                "1=W1,01,00,10,00,1\r\n"
                                                "2=W2,02,00,20,00,1\r\n"
                                                "3=Twin of W4,04,01,40,00,1\r\n"
                                                "4=W4,04,01,40,00,2\r\n"
                                                "5=Like W2,02,00,20,00,1\r\n");
    return data;
}

// The example with weapon 3's second byte written "1" for "01".
const GameDataRows &brokenByte()
{
    // The replaced text includes the weapon's key and name, so no other row with the same bytes
    // can change.
    static const GameDataRows data = documentOf(exampleGameData().replace("3=Example Weapon 3,03,01,",
                                                                          "3=Example Weapon 3,03,1,"));
    return data;
}

// The rows of a test table carry this name in place of the data itself. A name that is not one of
// the two here gives the example.
const GameDataRows &dataNamed(const QString &name)
{
    if (name == u"twins")
        return twins();
    if (name == u"broken byte")
        return brokenByte();
    return example();
}

// The emulator forms' headers of a part of a code with an empty name, as the renders write them now.
QString withDefaultName(QString text)
{
    // The first group keeps what stands before the dash: a line start, a quote, the $ or the cn
    // mark. A header with a name in front of its dash does not match and stays as it is.
    static const QRegularExpression emptyPart(u"(^|\"|\\$| cn )- (\\d/3)"_s, QRegularExpression::MultilineOption);
    return text.replace(emptyPart, u"\\1Weapon set - \\2"_s);
}

} // namespace

// Needed for the Weapons column and its QFETCH.
Q_DECLARE_METATYPE(Weapons)

class tst_CodeReader : public QObject
{
    Q_OBJECT
private slots:
    void readsBack_data();
    void readsBack();
    void refuses_data();
    void refuses();
    void everyCodeOfEveryFormIsRead();
    void problemsPastAThousandAreCounted();
    void otherCheatsOfAnEmulatorFileArePassedOver();
    void aRetroArchCheatStartsAtItsFirstLine();
};

void tst_CodeReader::readsBack_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint16>("set");
    QTest::addColumn<Weapons>("weapons");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("threeParts");

    // newRow() takes the tag as it is, unlike addRow(), which would read a percent sign in it as a
    // printf format.
    const auto row = [](const QString &tag, const QString &data, const QString &text, qint16 set,
                        const Weapons &weapons, const QString &name, bool threeParts) {
        QTest::newRow(qPrintable(tag)) << data << text << set << weapons << name << threeParts;
    };
    const QString exampleData;
    const Weapons standards{1, 2, 0, 0, 0, 0, 0, 0};
    // Running over formats() means that a format added there is tested here without a new row.
    // Each format is read back in one part and in three.
    for (const Format format : CheatFormats::formats()) {
        const QString f = CheatFormats::name(format);
        for (const bool three : {false, true}) {
            const QString parts = three ? u"three parts"_s : u"one part"_s;
            row(u"worked example, %1, %2"_s.arg(f, parts), exampleData, CheatFormats::render(format, demo(three)), 0,
                demoWeapons, u"Demo"_s, three);
            // The byte lines are made in the plain text before it is rendered, so Plain is tested
            // with them as well. 81012375 3F80 arrives as 80012375 003F and 80012376 0080, and the
            // reader has to join the two again.
            row(u"flag lines at odd addresses as byte lines, %1, %2"_s.arg(f, parts), exampleData,
                CheatFormats::render(format, byteExactPlain(demo(three))), 0, demoWeapons, u"Demo"_s, three);
            // Both sets write to these addresses, but set 0 holds only 2 characters, so "Demo" can
            // only be read as set 1.
            row(u"name lines at odd addresses as byte lines, %1, %2"_s.arg(f, parts), u"twins"_s,
                CheatFormats::render(format,
                                     byteExactPlain(made(twins(), 1, {1, 4, 3, 0, 0, 0, 0, 2}, u"Demo"_s, three))),
                1, {1, 4, 3, 0, 0, 0, 0, 2}, u"Demo"_s, three);
        }
        // Plain text has blank-name headers (" - 1/3"), older exports "- 1/3", newer ones
        // "Weapon set - 1/3".
        const QString empty = CheatFormats::render(format, made(example(), 0, demoWeapons, QString(), true));
        // The name must come back empty even where the headers say Weapon set: the default name is
        // no name the user chose.
        row(u"empty name, three parts, %1"_s.arg(f), exampleData, empty, 0, demoWeapons, QString(), true);
        if (format != Format::Plain) {
            row(u"empty name, three parts, headers named, %1"_s.arg(f), exampleData, withDefaultName(empty), 0,
                demoWeapons, QString(), true);
        }
    }
    // The CR LF is replaced first, so the blanks put in for the indent are tripled too. The header
    // now says "demo", yet the name expected is "Demo": it comes from the bytes of the name lines
    // and not from the header.
    QTest::addRow("edited: lower case, blanks, empty lines, LF")
        << exampleData << demo().toLower().replace(u"\r\n"_s, u"\n\n   "_s).replace(u' ', u"   "_s) << qint16(0)
        << demoWeapons << u"Demo"_s << false;
    QTest::addRow("lone CR line ends") << exampleData << demo().replace(u"\r\n"_s, u"\r"_s) << qint16(0)
                                       << demoWeapons << u"Demo"_s << false;
    // With no slot line in the text, the set is found by its name address and the weapons are
    // filled in from its standards.
    QTest::addRow("every slot at its standard: name lines only")
        << exampleData << made(example(), 1, {2, 2, 3, 0, 0, 0, 0, 0}, u"Std"_s, false) << qint16(1)
        << Weapons{2, 2, 3, 0, 0, 0, 0, 0} << u"Std"_s << false;
    // The last character is written as 00, the same byte that fills the space after a name, so it
    // cannot be told from the end of the name.
    QTest::addRow("a character the table does not hold ends the name")
        << exampleData << made(example(), 0, demoWeapons, u"Dem\u00E9"_s, false) << qint16(0) << demoWeapons
        << u"Dem"_s << false;
    QString four;
    {
        // A RetroArch code cut into more cheats, numbered across: not three parts.
        QStringList lines;
        // The three parts hold 11, 6 and 7 lines. Put in a row without their headers they make 24,
        // which gives four cheats of six.
        for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(demo(true)))
            lines += cheat.lines;
        four = u"cheats = 4\n"_s;
        for (int k = 0; k < 4; ++k) {
            // The first cut falls inside slot 3, after its first line, so the reader has to put
            // the cheats together before it looks at slots. The -1 gives the last cheat whatever
            // is left.
            four += u"cheat%1_desc = \"Demo - %2/4\"\ncheat%1_code = \"%3\"\n"_s.arg(k)
                        .arg(k + 1)
                        .arg(lines.mid(k * 6, k == 3 ? -1 : 6).join(u'+'));
        }
    }
    // The headers count to 4, so this is a split made by the export, and the code is read as one
    // part.
    row(u"a RetroArch code in four cheats"_s, exampleData, four, 0, demoWeapons, u"Demo"_s, false);
    // Weapons 3 and 4 differ only in the flag, 1 against 2. The bytes alone would give 3, the
    // lower number, so the flag line has to be compared as well.
    row(u"a lower twin with another flag is not read"_s, u"twins"_s,
        made(twins(), 1, {1, 4, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false), 1, {1, 4, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false);
    // Weapon 5 writes exactly the lines that weapon 2 would. But 2 is the standard here and would
    // write none, so the lines themselves rule it out.
    row(u"a twin of the standard is read when the slot has lines"_s, u"twins"_s,
        made(twins(), 1, {1, 5, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false), 1, {1, 5, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false);
    // In slot 1 the standard is weapon 1, so both 2 and 5 could have made these lines. The lower
    // number is taken, and the result differs from what the code was made with.
    row(u"a twin of the same flag: the lowest"_s, u"twins"_s,
        made(twins(), 1, {5, 2, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false), 1, {2, 2, 0, 0, 0, 0, 0, 0}, u"Demo"_s, false);
    // The code is made for set 0, whose limit of 2 is too short for "Demo". Both display names
    // have five characters, so the name lines fit either set and only the limit decides.
    row(u"sets of one address: the lowest whose limit holds the name"_s, u"twins"_s,
        made(twins(), 0, standards, u"Demo"_s, false), 1, standards, u"Demo"_s, false);
    // "De" fits both limits, so nothing but the order of the sets is left to choose by.
    row(u"sets of one address: the lowest set"_s, u"twins"_s, made(twins(), 1, standards, u"De"_s, false), 0,
        standards, u"De"_s, false);
}

void tst_CodeReader::readsBack()
{
    QFETCH(QString, data);
    QFETCH(QString, text);
    QFETCH(qint16, set);
    QFETCH(Weapons, weapons);
    QFETCH(QString, name);
    QFETCH(bool, threeParts);
    const CodeReader::Result read = CodeReader::read(dataNamed(data), text);
    // value(0) gives an empty problem when the list is empty, so the message can be built even if
    // the check passes.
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
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("said");
    const QString exampleData;
    const QStringList lines = demo().split(u"\r\n"_s);
    // The header and four of the five lines of slot 2 remain. The problem is put on the last line
    // present, as the missing one has no number.
    QTest::addRow("a code cut short") << exampleData << lines.mid(0, 5).join(u"\r\n"_s) << 5
                                      << u"the code ends here"_s;
    // The message quotes the line with its own case and inner blanks but without the indent, so
    // the user can find it in the text. The line expected is shown in the form the program writes.
    QTest::addRow("a line edited by hand, quoted as written")
        << exampleData << demo().replace(u"8001235C 0001"_s, u"  8001235c   0002"_s) << 3
        << u"line 3 (\"8001235c   0002\") is not what the code of set 0 holds there (\"8001235C 0001\")"_s;
    QTest::addRow("a slot whose bytes match no weapon")
        << exampleData << demo().replace(u"80012358 0003"_s, u"80012358 0007"_s) << 2 << u"slot 2 match no weapon"_s;
    QTest::addRow("a code of another table")
        << exampleData << u"\"X\"\r\n80099990 0001"_s << 1 << u"writes to no set"_s;
    QTest::addRow("plain text that is no code")
        << exampleData << demo() + u"\r\nhello"_s << int(lines.size()) + 1 << u"neither a header nor a code line"_s;
    // The quote stops after 99 characters and an ellipsis, which keeps the message under the 300
    // that refuses() allows.
    QTest::addRow("a line of 3 MB is quoted cut") << exampleData << demo() + u"\r\n"_s + QString(3'000'000, u'x')
                                                  << int(lines.size()) + 1 << u"(\"%1…\")"_s.arg(QString(99, u'x'));
    // "Ab" reads as the name, and its code holds no "c" after the 00 of the "\u00E9".
    const QString cut = made(example(), 0, demoWeapons, u"Ab\u00E9cd"_s, false);
    // The name bytes are 41 62, 00 63 and 64 00. After the 00 only zeros are expected, so the
    // first wrong line is the one with 63.
    const int secondNameLine = int(cut.split(u"\r\n"_s).indexOf(u"81223452 0063"_s)) + 1;
    QTest::addRow("a character the table does not hold inside the name")
        << exampleData << cut << secondNameLine << u"(\"81223452 0063\") is not what the code of set 0 holds there"_s;
    // The count line alone marks the text as a RetroArch file, so the message speaks of missing
    // cheats and not of a line it does not know.
    QTest::addRow("a RetroArch file without cheats")
        << exampleData << u"cheats = 0\n"_s << 1 << u"line 1: the RetroArch file holds no cheats (\"cheats = 0\")"_s;
    // Weapon 3's "1" for "01": its slot is not read as another weapon.
    const QString brokenWord = u"weapon 3 would, but its line in dataWSE.ini has the byte \"1\""_s;
    // The code is made from sound data and read against the broken row. The reader must point to
    // the weapon's row in the file, because the text itself has no error.
    QTest::addRow("a weapon's broken byte, a code of sound data")
        << u"broken byte"_s << demo() << 2
        << u"line 2: the lines of slot 2 match no weapon of the game data; "_s + brokenWord;
    // The code value is the fourth line of the file, after the count, an empty line and the name.
    // All code lines of the cheat share that number.
    QTest::addRow("a weapon's broken byte, the code the editor makes of it")
        << u"broken byte"_s
        << CheatFormats::render(Format::RetroArch, made(brokenByte(), 0, demoWeapons, u"Demo"_s, false)) << 4
        << brokenWord;
}

// Strict: what is read is what Create Code would make again, or it names the first line.
void tst_CodeReader::refuses()
{
    QFETCH(QString, data);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, said);
    const CodeReader::Result read = CodeReader::read(dataNamed(data), text);
    QVERIFY(!read.problems.isEmpty());
    const CodeReader::Problem &first = read.problems.first();
    QCOMPARE(first.line, line);
    QVERIFY2(first.message.contains(said), qPrintable(first.message));
    QVERIFY2(first.message.size() < 300, qPrintable(first.message.left(300)));
    // The weapon number is set only when a row of the game data is to blame, and is -1 when the
    // text is.
    QCOMPARE(first.weapon, data == u"broken byte" ? qint16(3) : qint16(-1));
}

// A Project64 block, a plain code and a mupen64plus block in one text: all three, in order.
void tst_CodeReader::everyCodeOfEveryFormIsRead()
{
    // The Project64 block ends with an empty line of its own. The plain code has no line end, so
    // two are added to keep it apart from the block after it.
    const QString text = u"[Game]\n"_s + CheatFormats::render(Format::Project64, demo(true))
                         + made(example(), 1, {2, 1, 3, 0, 0, 0, 0, 3}, u"Two"_s, false) + u"\r\n\r\n"_s
                         + CheatFormats::render(Format::Mupen64Plus, made(example(), 0, demoWeapons, QString(), true));
    const CodeReader::Result read = CodeReader::read(example(), text);
    QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.value(0).message));
    QCOMPARE(read.codes.size(), 3);
    QCOMPARE(read.codes[0].name, u"Demo"_s);
    QCOMPARE(read.codes[1].name, u"Two"_s);
    QCOMPARE(read.codes[1].weapons, (Weapons{2, 1, 3, 0, 0, 0, 0, 3}));
    // The headers of this block carry the default name, which must not come back as the code's
    // name.
    QCOMPARE(read.codes[2].name, QString());
    QVERIFY(read.codes[2].threeParts);
    QVERIFY(read.codes[0].line < read.codes[1].line && read.codes[1].line < read.codes[2].line);
}

// A text of broken lines gives no message for each of them: a big file would flood the terminal.
void tst_CodeReader::problemsPastAThousandAreCounted()
{
    const CodeReader::Result read = CodeReader::read(example(), u"hello\n"_s.repeated(1500));
    QCOMPARE(read.problems.size(), 1001);
    QCOMPARE(read.problems[999].line, 1000);
    QCOMPARE(read.problems.last().message, u"line 1001: 500 more problems from this line on are not listed"_s);
}

// Two codes of a RetroArch file, with a cheat of some other game between them.
void tst_CodeReader::otherCheatsOfAnEmulatorFileArePassedOver()
{
    QString two = CheatFormats::render(Format::RetroArch,
                                       demo() + u"\r\n"_s
                                           + made(example(), 1, {2, 1, 3, 0, 0, 0, 0, 3}, u"Two"_s, false));
    // The count is raised to match the cheat appended below, so the file stays consistent and only
    // the foreign cheat is tested.
    two.replace(u"cheats = 2\n"_s, u"cheats = 3\n"_s);
    two += u"\ncheat2_desc = \"Moon Jump\"\ncheat2_code = \"D0000000 0020\"\ncheat2_enable = false\n"_s;
    const CodeReader::Result read = CodeReader::read(example(), two);
    QVERIFY(read.problems.isEmpty());
    QCOMPARE(read.codes.size(), 2);
    QCOMPARE(read.codes[1].name, u"Two"_s);
    QCOMPARE(read.codes[1].weapons, (Weapons{2, 1, 3, 0, 0, 0, 0, 3}));

    // The rendered block begins with an empty line, which ends the foreign cheat before the first
    // $ of the code.
    const QString mixed = u"[Game]\n\n$Moon Jump\nD0000000 0020\n"_s
                          + CheatFormats::render(Format::Project64, demo(true));
    const CodeReader::Result withOther = CodeReader::read(example(), mixed);
    QVERIFY(withOther.problems.isEmpty());
    QCOMPARE(withOther.codes.size(), 1);
    QCOMPARE(withOther.codes.first().name, u"Demo"_s);
}

// A cheat whose name follows its code (the lines of another file pasted after a cut-off
// one) starts at its code's line: the code is told where its lines are.
void tst_CodeReader::aRetroArchCheatStartsAtItsFirstLine()
{
    const QString rendered = CheatFormats::render(Format::RetroArch, demo());
    const qsizetype desc = rendered.indexOf(u"cheat0_desc"_s);
    const qsizetype code = rendered.indexOf(u"cheat0_code"_s);
    const qsizetype end = rendered.indexOf(u'\n', code) + 1;
    // The order becomes count, empty line, code, name, rest. The code line ends after its LF, so
    // both lines move whole.
    QString swapped = rendered.left(desc) + rendered.mid(code, end - code) + rendered.mid(desc, code - desc)
                      + rendered.mid(end);
    const CodeReader::Result read = CodeReader::read(example(), swapped);
    QVERIFY(read.problems.isEmpty());
    QCOMPARE(read.codes.size(), 1);
    QCOMPARE(read.codes.first().name, u"Demo"_s);
    QCOMPARE(read.codes.first().line, 3);
}

QTEST_GUILESS_MAIN(tst_CodeReader)
#include "tst_codereader.moc"
