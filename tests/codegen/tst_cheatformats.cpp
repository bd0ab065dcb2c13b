// The cheat formats: golden bytes per format, how edited code text splits into cheats,
// and the names and file filters the window and the command line use.
#include "codegen/cheatformats.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;

namespace {

// Code texts as the code box holds them: CR LF between lines, none after the last.
QString onePart()
{
    return u"\"Demo\"\r\n80012358 0003\r\n8001235C 0001\r\n81223450 4465"_s;
}

QString threeParts()
{
    return u"\"Demo - 1/3\"\r\n80012358 0003\r\n8001235C 0001\r\n"
           u"\"Demo - 2/3\"\r\n800123B8 0002\r\n"
           u"\"Demo - 3/3\"\r\n81223450 4465\r\n81223452 6D6F"_s;
}

// The header holds Say "hi" \o/ between its outer quotes.
QString quoteAndBackslash()
{
    return u"\"Say \"hi\" \\o/\"\r\n81223450 5361"_s;
}

QString emptyName()
{
    return u"\"\"\r\n81223450 0000\r\n81223452 0000"_s;
}

// Typed over by hand: no header, mixed line ends, lower case, runs of blanks and tabs,
// blank and whitespace-only lines, a final line end.
QString editedWithoutHeader()
{
    return u"  80012358   0003 \n8001235c\t00ab\r\n\r\n   \r81223450 4465\n"_s;
}

QString codeBeforeHeader()
{
    return u"80012358 0003\n\"Demo\"\n81223450 4465"_s;
}

// Three-part code with every slot at its standard weapon: parts 1 and 2 are empty.
QString emptyParts()
{
    return u"\"Demo - 1/3\"\r\n\"Demo - 2/3\"\r\n\"Demo - 3/3\"\r\n81223450 4465"_s;
}

// 16-bit lines at odd addresses (a slot's 3F80 line, two name lines) among even ones.
QString oddLines()
{
    return u"\"Demo\"\r\n80012370 0001\r\n81012375 3F80\r\n8001237C 0010\r\n"
           u"81223451 4465\r\n81223453 6D6F\r\n81223456 0000"_s;
}

// A three-part code for an empty name: its headers hold only the part numbers.
QString emptyNameThreeParts()
{
    return u"\" - 1/3\"\r\n80012358 0003\r\n\" - 2/3\"\r\n800123B8 0002\r\n\" - 3/3\"\r\n81223450 0000"_s;
}

// `count` name lines from `address` on, two characters each ("AB").
QStringList nameLines(uint address, int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(u"81%1 4142"_s.arg(address + 2 * uint(k), 6, 16, QChar(u'0')).toUpper());
    return lines;
}

QString codeText(const QList<CheatFormats::Cheat> &cheats)
{
    QStringList lines;
    for (const CheatFormats::Cheat &cheat : cheats)
        lines << u"\""_s + cheat.name + u"\""_s << cheat.lines;
    return lines.join(u"\r\n"_s);
}

// The RetroArch file of these cheats, their lines as they stand.
QString retroArchFile(const QList<CheatFormats::Cheat> &cheats)
{
    QString file = u"cheats = %1\n"_s.arg(cheats.size());
    for (qsizetype k = 0; k < cheats.size(); ++k) {
        file += u"\ncheat%1_desc = \"%2\"\ncheat%1_code = \"%3\"\ncheat%1_enable = false\n"_s.arg(k)
                    .arg(cheats[k].name, cheats[k].lines.join(u'+'));
    }
    return file;
}

// A one-part code whose 100 name lines at odd addresses become 200 byte lines.
const QList<CheatFormats::Cheat> longOddCode{{u"Long"_s, nameLines(0x23451, 100)}};

// A three-part code whose name part alone holds 300 lines.
const QList<CheatFormats::Cheat> longThreeParts{{u"Demo - 1/3"_s, {u"80012358 0003"_s, u"81012375 3F80"_s}},
                                                {u"Demo - 2/3"_s, {u"800123B8 0002"_s}},
                                                {u"Demo - 3/3"_s, nameLines(0x23450, 300)}};

} // namespace

class tst_CheatFormats : public QObject
{
    Q_OBJECT
private slots:
    void renders_data();
    void renders();
    void codeLineCount_data();
    void codeLineCount();
    void namesAndFilters_data();
    void namesAndFilters();
    void unknownNamesAndFilters();
    void isOneExport_data();
    void isOneExport();
    void byteExact_data();
    void byteExact();
};

// Golden text per format and code text; each row is tagged with its format's name.
void tst_CheatFormats::renders_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const auto row = [](Format format, const char *tag) -> QTestData & {
        return QTest::addRow("%s: %s", qPrintable(CheatFormats::name(format)), tag) << format;
    };

    // Plain keeps the text exactly as it stands.
    row(Format::Plain, "one part") << onePart() << onePart();
    row(Format::Plain, "16-bit lines at odd addresses stay") << oddLines() << oddLines();
    row(Format::Plain, "an empty name's parts stay") << emptyNameThreeParts() << emptyNameThreeParts();
    row(Format::Plain, "a long code stays one") << codeText(longThreeParts) << codeText(longThreeParts);
    row(Format::Plain, "three parts") << threeParts() << threeParts();
    row(Format::Plain, "edited, untidy") << editedWithoutHeader() << editedWithoutHeader();
    row(Format::Plain, "empty") << QString() << QString();

    row(Format::RetroArch, "one part") << onePart()
                                       << u"cheats = 1\n"
                                          u"\n"
                                          u"cheat0_desc = \"Demo\"\n"
                                          u"cheat0_code = \"80012358 0003+8001235C 0001+81223450 4465\"\n"
                                          u"cheat0_enable = false\n"_s;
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
    row(Format::RetroArch, "code before the first header")
        << codeBeforeHeader()
        << u"cheats = 2\n"
           u"\ncheat0_desc = \"Weapon set\"\ncheat0_code = \"80012358 0003\"\ncheat0_enable = false\n"
           u"\ncheat1_desc = \"Demo\"\ncheat1_code = \"81223450 4465\"\ncheat1_enable = false\n"_s;
    row(Format::RetroArch, "parts without lines give no cheat")
        << emptyParts()
        << u"cheats = 1\n\ncheat0_desc = \"Demo - 3/3\"\ncheat0_code = \"81223450 4465\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "quote and backslash in a code line")
        << u"8001 \"x\\"_s
        << u"cheats = 1\n\ncheat0_desc = \"Weapon set\"\ncheat0_code = \"8001 'X\"\n"
           u"cheat0_enable = false\n"_s;
    row(Format::RetroArch, "empty text") << QString() << u"cheats = 0\n"_s;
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
        const QStringList bytes = CheatFormats::byteExact(longOddCode.first().lines);
        row(Format::RetroArch, "200 byte lines split into cheats of at most 128")
            << codeText(longOddCode)
            << retroArchFile({{u"Long - 1/2"_s, bytes.mid(0, 128)}, {u"Long - 2/2"_s, bytes.mid(128)}});
        const QStringList first{u"80012358 0003"_s, u"80012375 003F"_s, u"80012376 0080"_s};
        const QStringList name = longThreeParts.last().lines;
        row(Format::RetroArch, "three parts split inside a part, all numbered anew")
            << codeText(longThreeParts)
            << retroArchFile({{u"Demo - 1/5"_s, first},
                              {u"Demo - 2/5"_s, {u"800123B8 0002"_s}},
                              {u"Demo - 3/5"_s, name.mid(0, 128)},
                              {u"Demo - 4/5"_s, name.mid(128, 128)},
                              {u"Demo - 5/5"_s, name.mid(256)}});
        const QList<CheatFormats::Cheat> percent{{u"100%2 %1"_s, nameLines(0x23450, 129)}};
        row(Format::RetroArch, "a % in a split code's name stays as it is")
            << codeText(percent)
            << retroArchFile({{u"100%2 %1 - 1/2"_s, percent.first().lines.mid(0, 128)},
                              {u"100%2 %1 - 2/2"_s, percent.first().lines.mid(128)}});
        const QList<CheatFormats::Cheat> exactly128{{u"Full"_s, nameLines(0x23450, 128)}};
        row(Format::RetroArch, "128 lines stay one cheat") << codeText(exactly128) << retroArchFile(exactly128);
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
    row(Format::Project64, "// in a name would start a remark: it becomes / /")
        << u"\"a//b///c\"\n81223450 5361"_s << u"\n$a/ /b/ / /c\n81223450 5361\n\n"_s;
    row(Format::Project64, "a name of // alone keeps its cheat")
        << u"\"//\"\n81223450 5361"_s << u"\n$/ /\n81223450 5361\n\n"_s;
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

    row(Format::Mupen64Plus, "one part")
        << onePart() << u" cn Demo\n  80012358 0003\n  8001235C 0001\n  81223450 4465\n"_s;
    row(Format::Mupen64Plus, "three parts") << threeParts()
                                            << u" cn Demo - 1/3\n  80012358 0003\n  8001235C 0001\n"
                                               u" cn Demo - 2/3\n  800123B8 0002\n"
                                               u" cn Demo - 3/3\n  81223450 4465\n  81223452 6D6F\n"_s;
    row(Format::Mupen64Plus, "quote and backslash in the name")
        << quoteAndBackslash() << u" cn Say 'hi' o/\n  81223450 5361\n"_s;
    row(Format::Mupen64Plus, "empty name") << emptyName() << u" cn Weapon set\n  81223450 0000\n  81223452 0000\n"_s;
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
    if (format != Format::Plain) {
        // What the notes count: the cheats that the text written starts.
        static const QRegularExpression starts(u"^(?:cheat[0-9]+_desc|\\$| cn )"_s,
                                               QRegularExpression::MultilineOption);
        QCOMPARE(CheatFormats::renderedCheatCount(format, code), expected.count(starts));
    }
}

void tst_CheatFormats::codeLineCount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addRow("one part") << onePart() << 3;
    QTest::addRow("three parts, headers not counted") << threeParts() << 5;
    QTest::addRow("blank lines not counted") << editedWithoutHeader() << 3;
    QTest::addRow("headers only") << u"\"a\"\r\n\"b\""_s << 0;
    QTest::addRow("a lone quote is a code line") << u"\""_s << 1;
    QTest::addRow("empty") << QString() << 0;
}

void tst_CheatFormats::codeLineCount()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QCOMPARE(CheatFormats::codeLineCount(code), count);
}

void tst_CheatFormats::namesAndFilters_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("filter");
    QTest::addRow("plain") << Format::Plain << u"plain"_s << u"plain"_s << u"Plain code (*.txt)"_s;
    QTest::addRow("retroarch") << Format::RetroArch << u"retroarch"_s << u"RetroArch"_s
                               << u"RetroArch cheat file (*.cht)"_s;
    QTest::addRow("project64") << Format::Project64 << u"project64"_s << u"Project64 / RMG"_s
                               << u"Project64 / RMG block to paste into the game's section of the cheat file (*.txt)"_s;
    QTest::addRow("mupen64plus") << Format::Mupen64Plus << u"mupen64plus"_s << u"mupen64plus"_s
                                 << u"mupen64plus block to paste into the game's section of mupencheat.txt (*.txt)"_s;
}

void tst_CheatFormats::namesAndFilters()
{
    QFETCH(Format, format);
    QFETCH(QString, name);
    QFETCH(QString, display);
    QFETCH(QString, filter);
    QCOMPARE(CheatFormats::name(format), name);
    QCOMPARE(CheatFormats::fromName(name), format);
    QCOMPARE(CheatFormats::fromName(name.toUpper()), format);
    QCOMPARE(CheatFormats::displayName(format), display);
    QCOMPARE(CheatFormats::fileFilter(format), filter);
    QCOMPARE(CheatFormats::fromFileFilter(filter), format);
}

void tst_CheatFormats::unknownNamesAndFilters()
{
    QCOMPARE(CheatFormats::fromName(u""), std::nullopt);
    QCOMPARE(CheatFormats::fromName(u"retroarch "), std::nullopt);
    QCOMPARE(CheatFormats::fromName(u"pj64"), std::nullopt);
    QCOMPARE(CheatFormats::fromFileFilter(u"All files (*)"), std::nullopt);
    QCOMPARE(CheatFormats::formats(),
             QList<Format>({Format::RetroArch, Format::Project64, Format::Mupen64Plus, Format::Plain}));
    QCOMPARE(CheatFormats::fileFilters(),
             u"RetroArch cheat file (*.cht);;Project64 / RMG block to paste into the game's section of the cheat file (*.txt);;"
             u"mupen64plus block to paste into the game's section of mupencheat.txt (*.txt);;Plain code (*.txt)"_s);
}

void tst_CheatFormats::isOneExport_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("one");
    for (const Format format : CheatFormats::formats()) {
        const QString name = CheatFormats::name(format);
        QTest::addRow("%s, one part", qPrintable(name)) << format << CheatFormats::render(format, onePart()) << true;
        QTest::addRow("%s, three parts", qPrintable(name))
            << format << CheatFormats::render(format, threeParts()) << true;
        QTest::addRow("%s, an empty file", qPrintable(name)) << format << QString() << true;
        QTest::addRow("%s, odd lines as byte lines", qPrintable(name))
            << format << CheatFormats::render(format, oddLines()) << true;
        QTest::addRow("%s, a long three-part code", qPrintable(name))
            << format << CheatFormats::render(format, codeText(longThreeParts)) << true;
        QTest::addRow("%s, an empty name's parts", qPrintable(name))
            << format << CheatFormats::render(format, emptyNameThreeParts()) << true;
    }
    const QString split = CheatFormats::render(Format::RetroArch, codeText(longThreeParts));
    QTest::addRow("retroarch, the cheats of one long code and another")
        << Format::RetroArch
        << QString(split).replace(u"cheats = 5\n"_s, u"cheats = 6\n"_s)
               + u"\ncheat5_desc = \"Moon Jump\"\ncheat5_code = \"D0000000 0020\"\ncheat5_enable = false\n"_s
        << false;
    QTest::addRow("retroarch, one long code's cheats under another name")
        << Format::RetroArch
        << QString(split).replace(u"cheat4_desc = \"Demo - 5/5\""_s, u"cheat4_desc = \"X - 5/5\""_s) << false;
    QTest::addRow("retroarch, one long code's cheats, one missing")
        << Format::RetroArch
        << QString(split).replace(u"cheat4_desc = \"Demo - 5/5\""_s, u"cheat4_desc = \"Demo - 4/5\""_s) << false;
    QTest::addRow("retroarch, four cheats of which no part") << Format::RetroArch
                                                             << retroArchFile({{u"A"_s, {u"80012358 0003"_s}},
                                                                               {u"B"_s, {u"80012358 0003"_s}},
                                                                               {u"C"_s, {u"80012358 0003"_s}},
                                                                               {u"D"_s, {u"80012358 0003"_s}}})
                                                             << false;
    QTest::addRow("project64, an older export with its remark line")
        << Format::Project64
        << u"// Paste these cheats into the game's own section of the cheat file.\n$Demo\n80012358 0003\n"_s << true;
    QTest::addRow("project64, a game's section")
        << Format::Project64 << u"[4A2F3B1C-8D22-C:45]\nName=Game\n\n$Demo\n80012358 0003\n"_s << false;
    QTest::addRow("project64, a cheat with options") << Format::Project64 << u"$Demo\n80012358 ????\n"_s << false;
    QTest::addRow("project64, four cheats")
        << Format::Project64
        << u"$A\n80012358 0003\n\n$B\n80012358 0003\n\n$C\n80012358 0003\n\n$D\n80012358 0003\n"_s << false;
    QTest::addRow("retroarch, a file of many cheats")
        << Format::RetroArch << u"cheats = 40\n\ncheat0_desc = \"Health\"\ncheat0_code = \"8001A000 0063\"\n"_s
        << false;
    QTest::addRow("mupen64plus, a game's section")
        << Format::Mupen64Plus << u"crc 0A1B2C3D-4E5F6071-C:45\ngn Game\n cn Demo\n  80012358 0003\n"_s << false;
    QTest::addRow("plain, a note of the user's") << Format::Plain << u"\"Demo\"\nmy notes\n"_s << false;
}

void tst_CheatFormats::isOneExport()
{
    QFETCH(Format, format);
    QFETCH(QString, file);
    QFETCH(bool, one);
    QCOMPARE(CheatFormats::isOneExport(format, file), one);
}

void tst_CheatFormats::byteExact_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("exact");
    QTest::addRow("a 16-bit line at an odd address becomes two byte lines")
        << QStringList{u"8101235D 3F80"_s} << QStringList{u"8001235D 003F"_s, u"8001235E 0080"_s};
    QTest::addRow("even 16-bit lines and byte lines stay")
        << QStringList{u"80012358 0003"_s, u"81223450 4142"_s, u"81223452 4300"_s}
        << QStringList{u"80012358 0003"_s, u"81223450 4142"_s, u"81223452 4300"_s};
    QTest::addRow("an odd name line keeps its place among the others")
        << QStringList{u"80012358 0003"_s, u"81223451 4142"_s, u"80012364 0030"_s}
        << QStringList{u"80012358 0003"_s, u"80223451 0041"_s, u"80223452 0042"_s, u"80012364 0030"_s};
    QTest::addRow("the next byte of the last address wraps within the 24-bit field")
        << QStringList{u"81FFFFFF 1234"_s} << QStringList{u"80FFFFFF 0012"_s, u"80000000 0034"_s};
    QTest::addRow("a line of another shape stays")
        << QStringList{u"8101235 3F80"_s, u"D0012345 0001"_s} << QStringList{u"8101235 3F80"_s, u"D0012345 0001"_s};
}

void tst_CheatFormats::byteExact()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, exact);
    QCOMPARE(CheatFormats::byteExact(lines), exact);
}

QTEST_GUILESS_MAIN(tst_CheatFormats)
#include "tst_cheatformats.moc"
