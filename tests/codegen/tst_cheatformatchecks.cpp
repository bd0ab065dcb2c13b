// What the cheat formats count, name and recognise: the code lines of a text, the names and
// file filters the window and the command line use, a file that is one export, byte lines.
#include "codegen/cheatformats.h"
#include "codetexts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Format = CheatFormats::Format;

// Checks what CheatFormats counts, names, recognises and rewrites, by comparing its results with
// fixed expectations. Qt Test pairs each test slot with the slot of the same name plus _data: that
// one runs first and fills a table, then the test runs once per row, fetching the columns by name
// and type. The sample codes come from codetexts.h. The export rows are built with
// CheatFormats::render, so they check that the recogniser accepts what the writer makes, not how
// the written text looks. No state is shared, so the tests can run in any order.
class tst_CheatFormatChecks : public QObject
{
    Q_OBJECT
private slots:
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

void tst_CheatFormatChecks::codeLineCount_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addRow("one part") << onePart() << 3;
    // The three parts hold 2, 1 and 2 code lines, so 5 of the 8 lines count.
    QTest::addRow("three parts, headers not counted") << threeParts() << 5;
    // This text mixes LF, CR LF and a lone CR, so all three must end a line: a missed CR would
    // join the whitespace-only line to the last code line. The empty line, the one of blanks and
    // the final line end add nothing to the 3.
    QTest::addRow("blank lines not counted") << editedWithoutHeader() << 3;
    QTest::addRow("headers only") << u"\"a\"\r\n\"b\""_s << 0;
    // A header needs an opening and a closing quote. One character cannot be both, so the line
    // counts as code.
    QTest::addRow("a lone quote is a code line") << u"\""_s << 1;
    QTest::addRow("empty") << QString() << 0;
}

void tst_CheatFormatChecks::codeLineCount()
{
    QFETCH(QString, code);
    QFETCH(int, count);
    QCOMPARE(CheatFormats::codeLineCount(code), count);
}

void tst_CheatFormatChecks::namesAndFilters_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("filter");
    QTest::addRow("plain") << Format::Plain << u"plain"_s << u"plain"_s << u"Plain code (*.txt)"_s;
    QTest::addRow("retroarch") << Format::RetroArch << u"retroarch"_s << u"RetroArch"_s
                               << u"RetroArch cheat file (*.cht)"_s;
    // Three of the four formats share *.txt, so the suffix cannot tell which one was chosen. Only
    // the whole filter text maps back to its format.
    QTest::addRow("project64") << Format::Project64 << u"project64"_s << u"Project64 / RMG"_s
                               << u"Project64 / RMG block to paste into the game's section of the cheat file (*.txt)"_s;
    QTest::addRow("mupen64plus") << Format::Mupen64Plus << u"mupen64plus"_s << u"mupen64plus"_s
                                 << u"mupen64plus block to paste into the game's section of mupencheat.txt (*.txt)"_s;
}

// Checks both directions for each format: the format gives the name and filter, and each of those
// gives the format back.
void tst_CheatFormatChecks::namesAndFilters()
{
    QFETCH(Format, format);
    QFETCH(QString, name);
    QFETCH(QString, display);
    QFETCH(QString, filter);
    QCOMPARE(CheatFormats::name(format), name);
    QCOMPARE(CheatFormats::fromName(name), format);
    // Names are read without regard to case, so PROJECT64 is found as well as project64.
    QCOMPARE(CheatFormats::fromName(name.toUpper()), format);
    QCOMPARE(CheatFormats::displayName(format), display);
    QCOMPARE(CheatFormats::fileFilter(format), filter);
    QCOMPARE(CheatFormats::fromFileFilter(filter), format);
}

// Text that matches no format gives nullopt, not a default format, so a caller can tell a wrong
// name from a valid choice.
void tst_CheatFormatChecks::unknownNamesAndFilters()
{
    QCOMPARE(CheatFormats::fromName(u""), std::nullopt);
    // The trailing blank counts: a name is not trimmed before it is looked up.
    QCOMPARE(CheatFormats::fromName(u"retroarch "), std::nullopt);
    QCOMPARE(CheatFormats::fromName(u"pj64"), std::nullopt);
    QCOMPARE(CheatFormats::fromFileFilter(u"All files (*)"), std::nullopt);
    QCOMPARE(CheatFormats::formats(),
             QList<Format>({Format::RetroArch, Format::Project64, Format::Mupen64Plus, Format::Plain}));
    // The filters stand in the order of formats(), joined by the two semicolons that Qt's file
    // dialogs expect between filters. Changing the order of one list means changing both
    // expectations.
    QCOMPARE(CheatFormats::fileFilters(),
             u"RetroArch cheat file (*.cht);;Project64 / RMG block to paste into the game's section of the cheat file (*.txt);;"
             u"mupen64plus block to paste into the game's section of mupencheat.txt (*.txt);;Plain code (*.txt)"_s);
}

// The first rows must be accepted in every format. The later ones change one export or hold
// foreign content, and show where a file stops being just one exported code.
void tst_CheatFormatChecks::isOneExport_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("one");
    // Looping over formats() gives a newly listed format these rows without a change here. The
    // format's name goes into the row name to keep the rows apart.
    for (const Format format : CheatFormats::formats()) {
        const QString name = CheatFormats::name(format);
        QTest::addRow("%s, one part", qPrintable(name)) << format << CheatFormats::render(format, onePart()) << true;
        QTest::addRow("%s, three parts", qPrintable(name))
            << format << CheatFormats::render(format, threeParts()) << true;
        // A file with nothing in it has no foreign content to lose, so it counts as one export in
        // every format.
        QTest::addRow("%s, an empty file", qPrintable(name)) << format << QString() << true;
        QTest::addRow("%s, odd lines as byte lines", qPrintable(name))
            << format << CheatFormats::render(format, oddLines()) << true;
        // The last part has 300 lines, which the RetroArch form spreads over several cheats. More
        // than three cheats can therefore still be one code.
        QTest::addRow("%s, a long three-part code", qPrintable(name))
            << format << CheatFormats::render(format, codeText(longThreeParts)) << true;
        QTest::addRow("%s, an empty name's parts", qPrintable(name))
            << format << CheatFormats::render(format, emptyNameThreeParts()) << true;
    }
    // The long code comes out as 5 cheats: parts 1 and 2 take one each and the 300 name lines take
    // three. They are renumbered up to "Demo - 5/5", which has index 4 because the keys count from
    // 0. The next three rows each disturb this text.
    const QString split = CheatFormats::render(Format::RetroArch, codeText(longThreeParts));
    // The count is raised to 6 along with the added cheat, so the file agrees with itself and only
    // the unrelated Moon Jump can cause the refusal.
    QTest::addRow("retroarch, the cheats of one long code and another")
        << Format::RetroArch
        << QString(split).replace(u"cheats = 5\n"_s, u"cheats = 6\n"_s)
               + u"\ncheat5_desc = \"Moon Jump\"\ncheat5_code = \"D0000000 0020\"\ncheat5_enable = false\n"_s
        << false;
    // The numbering 1/5 to 5/5 stays complete, but the last cheat bears another name: the parts
    // must share one name to be one code. If the replacement found nothing, the text would remain
    // a valid export and this row would fail.
    QTest::addRow("retroarch, one long code's cheats under another name")
        << Format::RetroArch
        << QString(split).replace(u"cheat4_desc = \"Demo - 5/5\""_s, u"cheat4_desc = \"X - 5/5\""_s) << false;
    // The file still has five cheats, but 4/5 appears twice and 5/5 not at all. Counting the
    // cheats is not enough; the part numbers must be complete.
    QTest::addRow("retroarch, one long code's cheats, one missing")
        << Format::RetroArch
        << QString(split).replace(u"cheat4_desc = \"Demo - 5/5\""_s, u"cheat4_desc = \"Demo - 4/5\""_s) << false;
    QTest::addRow("retroarch, four cheats of which no part") << Format::RetroArch
                                                             << retroArchFile({{u"A"_s, {u"80012358 0003"_s}},
                                                                               {u"B"_s, {u"80012358 0003"_s}},
                                                                               {u"C"_s, {u"80012358 0003"_s}},
                                                                               {u"D"_s, {u"80012358 0003"_s}}})
                                                             << false;
    // A leading remark line is allowed, so files that carry it are still recognised.
    QTest::addRow("project64, an older export with its remark line")
        << Format::Project64
        << u"// Paste these cheats into the game's own section of the cheat file.\n$Demo\n80012358 0003\n"_s << true;
    // The bracketed section line and the Name line belong to a whole cheat file, which holds more
    // than the pasted block, so the valid cheat below them does not help.
    QTest::addRow("project64, a game's section")
        << Format::Project64 << u"[4A2F3B1C-8D22-C:45]\nName=Game\n\n$Demo\n80012358 0003\n"_s << false;
    QTest::addRow("project64, a cheat with options") << Format::Project64 << u"$Demo\n80012358 ????\n"_s << false;
    QTest::addRow("project64, four cheats")
        << Format::Project64
        << u"$A\n80012358 0003\n\n$B\n80012358 0003\n\n$C\n80012358 0003\n\n$D\n80012358 0003\n"_s << false;
    // Code lines are joined by plus signs, so the one at the end leaves an empty piece after it.
    QTest::addRow("retroarch, a code value with an empty piece")
        << Format::RetroArch << u"cheat0_desc = \"A\"\ncheat0_code = \"8001A000 0063+\"\n"_s << false;
    QTest::addRow("retroarch, a code value not quoted")
        << Format::RetroArch << u"cheat0_desc = \"A\"\ncheat0_code = 8001A000 0063\n"_s << false;
    QTest::addRow("retroarch, a switch neither true nor false")
        << Format::RetroArch << u"cheat0_desc = \"A\"\ncheat0_enable = 1\n"_s << false;
    QTest::addRow("retroarch, a switch without a number")
        << Format::RetroArch << u"cheat0_desc = \"A\"\ncheat_enable = false\n"_s << false;
    // The head announces 40 cheats while the text holds just cheat0.
    QTest::addRow("retroarch, a file of many cheats")
        << Format::RetroArch << u"cheats = 40\n\ncheat0_desc = \"Health\"\ncheat0_code = \"8001A000 0063\"\n"_s
        << false;
    QTest::addRow("mupen64plus, a game's section")
        << Format::Mupen64Plus << u"crc 0A1B2C3D-4E5F6071-C:45\ngn Game\n cn Demo\n  80012358 0003\n"_s << false;
    QTest::addRow("plain, a note of the user's") << Format::Plain << u"\"Demo\"\nmy notes\n"_s << false;
}

void tst_CheatFormatChecks::isOneExport()
{
    QFETCH(Format, format);
    QFETCH(QString, file);
    QFETCH(bool, one);
    QCOMPARE(CheatFormats::isOneExport(format, file), one);
}

void tst_CheatFormatChecks::byteExact_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("exact");
    // The high byte 3F goes to the odd address 01235D and the low byte 80 to the next, 01235E. The
    // leading 81 becomes 80, the form that writes one byte.
    QTest::addRow("a 16-bit line at an odd address becomes two byte lines")
        << QStringList{u"8101235D 3F80"_s} << QStringList{u"8001235D 003F"_s, u"8001235E 0080"_s};
    QTest::addRow("even 16-bit lines and byte lines stay")
        << QStringList{u"80012358 0003"_s, u"81223450 4142"_s, u"81223452 4300"_s}
        << QStringList{u"80012358 0003"_s, u"81223450 4142"_s, u"81223452 4300"_s};
    // The two byte lines take the place of the line they came from, so the order of the writes is
    // unchanged: 41 and 42 stand before the line for 012364.
    QTest::addRow("an odd name line keeps its place among the others")
        << QStringList{u"80012358 0003"_s, u"81223451 4142"_s, u"80012364 0030"_s}
        << QStringList{u"80012358 0003"_s, u"80223451 0041"_s, u"80223452 0042"_s, u"80012364 0030"_s};
    // FFFFFF plus 1 must become 000000. Adding to the whole word instead would carry into the
    // leading 80 and make it 81, a 16-bit line.
    QTest::addRow("the next byte of the last address wraps within the 24-bit field")
        << QStringList{u"81FFFFFF 1234"_s} << QStringList{u"80FFFFFF 0012"_s, u"80000000 0034"_s};
    // The first line has seven digits before the blank instead of eight. The second has an odd
    // address but starts with D0, not 81. Both pass through untouched.
    QTest::addRow("a line of another shape stays")
        << QStringList{u"8101235 3F80"_s, u"D0012345 0001"_s} << QStringList{u"8101235 3F80"_s, u"D0012345 0001"_s};
}

void tst_CheatFormatChecks::byteExact()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, exact);
    QCOMPARE(CheatFormats::byteExact(lines), exact);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(tst_CheatFormatChecks)
#include "tst_cheatformatchecks.moc"
