// The cheat formats: golden bytes per format, and how edited code text splits into cheats.
#include "codegen/cheatformats.h"
#include "codetexts.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;

namespace {

// The header holds Say "hi" \o/ between its outer quotes.
QString quoteAndBackslash()
{
    // The inner quotes stand unescaped, so the name has to reach to the last quote of the line,
    // not to the second. The emulator formats then turn it into Say 'hi' o/, with apostrophes for
    // the quotes and the backslash gone.
    return u"\"Say \"hi\" \\o/\"\r\n81223450 5361"_s;
}

// Two quotes with nothing between them still count as a header, so both lines below belong to one
// cheat with an empty name. The emulator formats call that cheat Weapon set.
QString emptyName()
{
    return u"\"\"\r\n81223450 0000\r\n81223452 0000"_s;
}

// The first line has no header above it and must become a cheat of its own instead of getting lost
// or joined to Demo. The lines end in LF alone here, where the texts above use CR LF.
QString codeBeforeHeader()
{
    return u"80012358 0003\n\"Demo\"\n81223450 4465"_s;
}

// Three-part code with every slot at its standard weapon: parts 1 and 2 are empty.
QString emptyParts()
{
    // Two headers follow each other with no code line between them, which shows whether cheats are
    // counted by their lines or by their headers.
    return u"\"Demo - 1/3\"\r\n\"Demo - 2/3\"\r\n\"Demo - 3/3\"\r\n81223450 4465"_s;
}

// A one-part code whose 100 name lines at odd addresses become 200 byte lines.
const QList<CheatFormats::Cheat> longOddCode{{u"Long"_s, nameLines(0x23451, 100)}};

} // namespace

// QtTest calls renders() once for each row that renders_data() adds, so a new case needs a row and
// no new function.
class tst_CheatFormats : public QObject
{
    Q_OBJECT
private slots:
    void renders_data();
    void renders();
};

// Golden text per format and code text; each row is tagged with its format's name.
void tst_CheatFormats::renders_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The format is already streamed in when the row comes back, so a caller adds only the code
    // and the expected text, in column order. The tag goes in as an argument of %s because
    // addRow() reads its first text as a printf format, and one tag below holds a percent sign.
    const auto row = [](Format format, const char *tag) -> QTestData & {
        return QTest::addRow("%s: %s", qPrintable(CheatFormats::name(format)), tag) << format;
    };

    // Plain keeps the text exactly as it stands.
    row(Format::Plain, "one part") << onePart() << onePart();
    // The other formats split such a line into two byte lines; Plain must not, since its text is
    // the one the user edits and keeps.
    row(Format::Plain, "16-bit lines at odd addresses stay") << oddLines() << oddLines();
    row(Format::Plain, "an empty name's parts stay") << emptyNameThreeParts() << emptyNameThreeParts();
    // The limit on lines per cheat belongs to RetroArch alone, so Plain neither cuts this code nor
    // renumbers its headers.
    row(Format::Plain, "a long code stays one") << codeText(longThreeParts) << codeText(longThreeParts);
    row(Format::Plain, "three parts") << threeParts() << threeParts();
    row(Format::Plain, "edited, untidy") << editedWithoutHeader() << editedWithoutHeader();
    row(Format::Plain, "empty") << QString() << QString();

    // The count line comes first, then an empty line before each cheat. All code lines of a cheat
    // share one value, joined by a plus sign.
    row(Format::RetroArch, "one part") << onePart()
                                       << u"cheats = 1\n"
                                          u"\n"
                                          u"cheat0_desc = \"Demo\"\n"
                                          u"cheat0_code = \"80012358 0003+8001235C 0001+81223450 4465\"\n"
                                          u"cheat0_enable = false\n"_s;
    // The keys count cheats from 0 while the names keep the part numbers of the headers, so part
    // 1/3 is cheat0 and part 3/3 is cheat2.
    row(Format::RetroArch, "three parts") << threeParts()
                                          << u"cheats = 3\n"
                                             u"\n"
                                             u"cheat0_desc = \"Demo - 1/3\"\n"
                                             u"cheat0_code = \"80012358 0003+8001235C 0001\"\n"
                                             u"cheat0_enable = false\n"
                                             u"\n"
                                             u"cheat1_desc = \"Demo - 2/3\"\n"
                                             u"cheat1_code = \"800123B8 0002\"\n"
                                             u"cheat1_enable = false\n"
                                             u"\n"
                                             u"cheat2_desc = \"Demo - 3/3\"\n"
                                             u"cheat2_code = \"81223450 4465+81223452 6D6F\"\n"
                                             u"cheat2_enable = false\n"_s;
    // The value stands between double quotes, so a quote inside it would end it early. That is why
    // quotes become apostrophes and backslashes are dropped.
    row(Format::RetroArch, "quote and backslash in the name")
        << quoteAndBackslash()
        << u"cheats = 1\n\ncheat0_desc = \"Say 'hi' o/\"\ncheat0_code = \"81223450 5361\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "empty name")
        << emptyName()
        << u"cheats = 1\n\ncheat0_desc = \"Weapon set\"\ncheat0_code = \"81223450 0000+81223452 0000\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "edited, without header")
        << editedWithoutHeader()
        << u"cheats = 1\n\ncheat0_desc = \"Weapon set\"\n"
           u"cheat0_code = \"80012358 0003+8001235C 00AB+81223450 4465\"\ncheat0_enable = false\n"_s;
    // One header but two cheats: the count has to come from the groups of lines, and the group
    // without a header takes the default name.
    row(Format::RetroArch, "code before the first header")
        << codeBeforeHeader()
        << u"cheats = 2\n"
           u"\ncheat0_desc = \"Weapon set\"\ncheat0_code = \"80012358 0003\"\ncheat0_enable = false\n"
           u"\ncheat1_desc = \"Demo\"\ncheat1_code = \"81223450 4465\"\ncheat1_enable = false\n"_s;
    // Only the third header has a line, so the count is 1 and the key is cheat0. The name still
    // says 3/3, because parts are numbered anew only when a cheat has to be split.
    row(Format::RetroArch, "parts without lines give no cheat")
        << emptyParts()
        << u"cheats = 1\n\ncheat0_desc = \"Demo - 3/3\"\ncheat0_code = \"81223450 4465\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "quote and backslash in a code line")
        << u"8001 \"x\\"_s
        << u"cheats = 1\n\ncheat0_desc = \"Weapon set\"\ncheat0_code = \"8001 'X\"\n"
           u"cheat0_enable = false\n"_s;
    // RetroArch still gets its count line for an empty text, where Project64 and Mupen64Plus get
    // no text at all.
    row(Format::RetroArch, "empty text") << QString() << u"cheats = 0\n"_s;
    // A 16-bit write of 3F80 at 12375 becomes the byte 3F at 12375 and the byte 80 at 12376. The
    // last line, at the even address 223456, keeps its 16-bit form.
    row(Format::RetroArch, "a 16-bit line at an odd address as two byte lines")
        << oddLines()
        << u"cheats = 1\n\ncheat0_desc = \"Demo\"\ncheat0_code = \"80012370 0001+80012375 003F+80012376 0080+"
           u"8001237C 0010+80223451 0044+80223452 0065+80223453 006D+80223454 006F+81223456 0000\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "an empty name's parts are Weapon set's")
        << emptyNameThreeParts()
        << u"cheats = 3\n"
           u"\ncheat0_desc = \"Weapon set - 1/3\"\ncheat0_code = \"80012358 0003\"\ncheat0_enable = false\n"
           u"\ncheat1_desc = \"Weapon set - 2/3\"\ncheat1_code = \"800123B8 0002\"\ncheat1_enable = false\n"
           u"\ncheat2_desc = \"Weapon set - 3/3\"\ncheat2_code = \"81223450 0000\"\ncheat2_enable = false\n"_s;
    {
        // The limit applies after the split into byte lines. The 100 lines of the text would fit
        // into one cheat, but the 200 that are written need two, of 128 and 72.
        const QStringList bytes = CheatFormats::byteExact(longOddCode.first().lines);
        row(Format::RetroArch, "200 byte lines split into cheats of at most 128")
            << codeText(longOddCode)
            << retroArchFile({{u"Long - 1/2"_s, bytes.mid(0, 128)}, {u"Long - 2/2"_s, bytes.mid(128)}});
        // Part 1 as it is written, with its 16-bit line at 12375 already split into two byte
        // lines.
        const QStringList first{u"80012358 0003"_s, u"80012375 003F"_s, u"80012376 0080"_s};
        const QStringList name = longThreeParts.last().lines;
        // Parts 1 and 2 give one cheat each and the name lines give three, cut at 128 and 256. The
        // sum of 5 replaces the 3 in every header, so the numbers run on across the whole code.
        row(Format::RetroArch, "three parts split inside a part, all numbered anew")
            << codeText(longThreeParts)
            << retroArchFile({{u"Demo - 1/5"_s, first},
                              {u"Demo - 2/5"_s, {u"800123B8 0002"_s}},
                              {u"Demo - 3/5"_s, name.mid(0, 128)},
                              {u"Demo - 4/5"_s, name.mid(128, 128)},
                              {u"Demo - 5/5"_s, name.mid(256)}});
        // Chained arg() calls would take the %1 and %2 of this name for placeholders and put part
        // numbers there. With 129 lines the code is one past the limit, the smallest that splits.
        const QList<CheatFormats::Cheat> percent{{u"100%2 %1"_s, nameLines(0x23450, 129)}};
        row(Format::RetroArch, "a % in a split code's name stays as it is")
            << codeText(percent)
            << retroArchFile({{u"100%2 %1 - 1/2"_s, percent.first().lines.mid(0, 128)},
                              {u"100%2 %1 - 2/2"_s, percent.first().lines.mid(128)}});
        // The upper edge of the limit: no cut, and no part number added to the name.
        const QList<CheatFormats::Cheat> exactly128{{u"Full"_s, nameLines(0x23450, 128)}};
        row(Format::RetroArch, "128 lines stay one cheat") << codeText(exactly128) << retroArchFile(exactly128);
        // Part 2 is left out, so the total of 3 is a new count: one cheat from the first header
        // and two from the 129 lines of the second. What was 3/3 becomes 2/3 and 3/3.
        const QList<CheatFormats::Cheat> emptyLong{{u" - 1/3"_s, {u"80012358 0003"_s}},
                                                   {u" - 3/3"_s, nameLines(0x23450, 129)}};
        row(Format::RetroArch, "an empty name's long code: Weapon set - K/N")
            << codeText(emptyLong)
            << retroArchFile({{u"Weapon set - 1/3"_s, {u"80012358 0003"_s}},
                              {u"Weapon set - 2/3"_s, emptyLong.last().lines.mid(0, 128)},
                              {u"Weapon set - 3/3"_s, emptyLong.last().lines.mid(128)}});
    }

    // Both readers start a cheat only at a "$" line that follows an empty line, and take a
    // line they do not know (such as a remark) as an error or as an option of the cheat above.
    row(Format::Project64, "a cheat starts at $ after an empty line, and the block ends with one")
        << onePart() << u"\n$Demo\n80012358 0003\n8001235C 0001\n81223450 4465\n\n"_s;
    row(Format::Project64, "three parts are three cheats: an empty line before each $")
        << threeParts()
        << u"\n$Demo - 1/3\n80012358 0003\n8001235C 0001\n"
           u"\n$Demo - 2/3\n800123B8 0002\n"
           u"\n$Demo - 3/3\n81223450 4465\n81223452 6D6F\n\n"_s;
    row(Format::Project64, "quote and backslash in the name")
        << quoteAndBackslash() << u"\n$Say 'hi' o/\n81223450 5361\n\n"_s;
    // Three slashes in a row need two blanks. Replacing each pair once would turn /// into / //
    // and leave a remark behind.
    row(Format::Project64, "// in a name would start a remark: it becomes / /")
        << u"\"a//b///c\"\n81223450 5361"_s << u"\n$a/ /b/ / /c\n81223450 5361\n\n"_s;
    // If the slashes were cut away instead, the name would be empty and the cheat would turn into
    // Weapon set.
    row(Format::Project64, "a name of // alone keeps its cheat")
        << u"\"//\"\n81223450 5361"_s << u"\n$/ /\n81223450 5361\n\n"_s;
    // The literal is broken after \x01 because a hex escape takes all hex digits that follow, and
    // the B would become part of it.
    row(Format::Project64, "a control character in a name becomes a blank") << u"\"A\x01"
                                                                               u"B\x1b[2J\"\n81223450 5361"_s
                                                                            << u"\n$A B [2J\n81223450 5361\n\n"_s;
    row(Format::Project64, "empty name") << emptyName() << u"\n$Weapon set\n81223450 0000\n81223452 0000\n\n"_s;
    row(Format::Project64, "edited, without header")
        << editedWithoutHeader() << u"\n$Weapon set\n80012358 0003\n8001235C 00AB\n81223450 4465\n\n"_s;
    row(Format::Project64, "code before the first header")
        << codeBeforeHeader() << u"\n$Weapon set\n80012358 0003\n\n$Demo\n81223450 4465\n\n"_s;
    row(Format::Project64, "parts without lines give no cheat")
        << emptyParts() << u"\n$Demo - 3/3\n81223450 4465\n\n"_s;
    // Not even the empty line that opens and closes a block is written when there is no cheat.
    row(Format::Project64, "empty text") << QString() << QString();
    row(Format::Project64, "a 16-bit line at an odd address as two byte lines")
        << oddLines()
        << u"\n$Demo\n80012370 0001\n80012375 003F\n80012376 0080\n8001237C 0010\n"
           u"80223451 0044\n80223452 0065\n80223453 006D\n80223454 006F\n81223456 0000\n\n"_s;
    row(Format::Project64, "an empty name's parts are Weapon set's")
        << emptyNameThreeParts()
        << u"\n$Weapon set - 1/3\n80012358 0003\n\n$Weapon set - 2/3\n800123B8 0002\n"
           u"\n$Weapon set - 3/3\n81223450 0000\n\n"_s;
    row(Format::Project64, "no split however long")
        << codeText(longOddCode)
        << u"\n$Long\n"_s + CheatFormats::byteExact(longOddCode.first().lines).join(u'\n') + u"\n\n"_s;

    // Here the indent tells the lines apart: " cn " starts a cheat and two blanks start a code
    // line. No empty line is needed between cheats.
    row(Format::Mupen64Plus, "one part")
        << onePart() << u" cn Demo\n  80012358 0003\n  8001235C 0001\n  81223450 4465\n"_s;
    row(Format::Mupen64Plus, "three parts") << threeParts()
                                            << u" cn Demo - 1/3\n  80012358 0003\n  8001235C 0001\n"
                                               u" cn Demo - 2/3\n  800123B8 0002\n"
                                               u" cn Demo - 3/3\n  81223450 4465\n  81223452 6D6F\n"_s;
    row(Format::Mupen64Plus, "quote and backslash in the name")
        << quoteAndBackslash() << u" cn Say 'hi' o/\n  81223450 5361\n"_s;
    row(Format::Mupen64Plus, "empty name") << emptyName() << u" cn Weapon set\n  81223450 0000\n  81223452 0000\n"_s;
    // The tab between the letters becomes a blank, while the blank from the control character at
    // the end is trimmed off.
    row(Format::Mupen64Plus, "a control character in a name becomes a blank")
        << u"\"A\tB\x1b\"\n81223450 5361"_s << u" cn A B\n  81223450 5361\n"_s;
    row(Format::Mupen64Plus, "edited, without header")
        << editedWithoutHeader() << u" cn Weapon set\n  80012358 0003\n  8001235C 00AB\n  81223450 4465\n"_s;
    row(Format::Mupen64Plus, "code before the first header")
        << codeBeforeHeader() << u" cn Weapon set\n  80012358 0003\n cn Demo\n  81223450 4465\n"_s;
    row(Format::Mupen64Plus, "parts without lines give no cheat")
        << emptyParts() << u" cn Demo - 3/3\n  81223450 4465\n"_s;
    row(Format::Mupen64Plus, "empty text") << QString() << QString();
    row(Format::Mupen64Plus, "a 16-bit line at an odd address as two byte lines")
        << oddLines()
        << u" cn Demo\n  80012370 0001\n  80012375 003F\n  80012376 0080\n  8001237C 0010\n"
           u"  80223451 0044\n  80223452 0065\n  80223453 006D\n  80223454 006F\n  81223456 0000\n"_s;
    row(Format::Mupen64Plus, "an empty name's parts are Weapon set's")
        << emptyNameThreeParts()
        << u" cn Weapon set - 1/3\n  80012358 0003\n cn Weapon set - 2/3\n  800123B8 0002\n"
           u" cn Weapon set - 3/3\n  81223450 0000\n"_s;
    // join() puts the indent only between lines, so the first line gets its two blanks from the
    // text before it.
    row(Format::Mupen64Plus, "no split however long")
        << codeText(longOddCode)
        << u" cn Long\n  "_s + CheatFormats::byteExact(longOddCode.first().lines).join(u"\n  "_s) + u"\n"_s;
}

void tst_CheatFormats::renders()
{
    QFETCH(Format, format);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(CheatFormats::render(format, code), expected);
    // Plain has no mark of its own at the start of a cheat, so there is nothing in its text to
    // count against.
    if (format != Format::Plain) {
        // What the notes count: the cheats that the text written starts.
        static const QRegularExpression starts(u"^(?:cheat[0-9]+_desc|\\$| cn )"_s,
                                               QRegularExpression::MultilineOption);
        // The count is taken from the expected text, so both functions must agree on empty parts
        // and splits: 5 for the long code in three parts, 0 for an empty text. The line "cheats =
        // N" does not match, as the pattern wants digits and _desc.
        QCOMPARE(CheatFormats::renderedCheatCount(format, code), expected.count(starts));
    }
}

QTEST_GUILESS_MAIN(tst_CheatFormats)
#include "tst_cheatformats.moc"
