// The game-data check: one small fixture per fault, each with the line and the gist of what is reported.
#include "app/gamedatacheck.h"
#include "testfiles.h"
#include "unprivilegedrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// A sound file: the sets on lines 2 and 3, the weapons on lines 5 to 7. withSet puts its
// set lines from line 2 on, withWeapon its weapon line on line 6 between weapons 0 and 2.
const char *const soundSets = "[WeaponSets]\r\n"
                              "0=Set A,12340,23450,8,1,2,0,0,0,0,0,0\r\n"
                              "1=Set B,12400,23470,6,0,0,0,0,0,0,0,0\r\n";
// Weapons 0 to 2, which many rows below count on: a standard weapon of 3 is beyond the list.
// Weapon 1's flag 1 is also what brings the note on 3F80 lines; with flags 0 and 2 alone there is
// none, as oddLineNotes shows.
const char *const soundWeapons = "[Weapons]\r\n"
                                 "0=Nothing,00,00,00,00,0\r\n"
                                 "1=Weapon 1,01,00,10,00,1\r\n"
                                 "2=Weapon 2,02,00,20,00,2\r\n";

// Takes the place of both sound sets. Several set lines may be given, joined by \r\n; each further
// one moves the weapons down by a line.
QByteArray withSet(const char *setLine)
{
    return QByteArray("[WeaponSets]\r\n") + setLine + "\r\n" + soundWeapons;
}

// Keeps weapons 0 and 2, so a fault in the given line is the only one as long as that line is
// named 1.
QByteArray withWeapon(const QByteArray &weaponLine)
{
    return QByteArray(soundSets) + "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n" + weaponLine
           + "\r\n2=Weapon 2,02,00,20,00,2\r\n";
}

struct Expected
{
    int line;
    const char *fragment; // a part of the message that must be there
};

// The note on 16-bit lines at odd addresses, which most fixtures' even tables get; the rows
// of oddLineNotes pin it.
bool isOddLinesNote(const Diagnostic &d)
{
    // Both the kind and the wording must fit, so other notes, such as the one on UTF-8, still
    // count in the tests.
    return d.kind == Diagnostic::Note && d.message.startsWith(u"16-bit lines of set "_s);
}

// Keeps the order of the rest, since findsFault compares the findings by position.
Diagnostics withoutOddLinesNotes(const Diagnostics &found)
{
    Diagnostics rest;
    std::copy_if(found.begin(), found.end(), std::back_inserter(rest),
                 [](const Diagnostic &d) { return !isOddLinesNote(d); });
    return rest;
}

} // namespace

// Lets a list of expected findings travel as a test column, which Qt stores in a QVariant. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Expected>)

class tst_GameDataCheck : public QObject
{
    Q_OBJECT
private slots:
    void findsFault_data();
    void findsFault();
    void oddLineNotes_data();
    void oddLineNotes();
    void problemNamesItsValue_data();
    void problemNamesItsValue();
    void soundFixtureIsClean();
    void exampleDataIsClean();
    void missingFileOrFolder();
    void unreadableFile();

private:
    QString write(const QByteArray &bytes);
    QTemporaryDir m_dir;
    // Gives each written file its own name, so the file that unreadableFile locks cannot get in
    // the way of another test's.
    int m_files = 0;
};

QString tst_GameDataCheck::write(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(u"data%1.ini"_s.arg(++m_files));
    writeFile(path, bytes);
    return path;
}

void tst_GameDataCheck::findsFault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<Expected>>("expected");
    // For the rows with a single finding. Since findsFault compares the counts too, such a row
    // also says that nothing else is reported.
    const auto one = [](int line, const char *fragment) { return QList<Expected>{{line, fragment}}; };

    // Sections and lines the reader skips
    QTest::addRow("no WeaponSets") << QByteArray(soundWeapons) << one(0, "no section [WeaponSets]");
    QTest::addRow("no Weapons") << QByteArray(soundSets) << one(0, "no section [Weapons]");
    QTest::addRow("empty Weapons") << QByteArray(soundSets) + "[Weapons]\r\n" << one(4, "holds no values");
    QTest::addRow("header without ]") << QByteArray(soundSets) + "[Weapons\r\n0=Nothing\r\n"
                                      << QList<Expected>{{0, "no section [Weapons]"}, {4, "no closing \"]\""}};
    QTest::addRow("empty header name") << QByteArray("[]\r\n") + soundSets + soundWeapons << one(1, "empty name");
    QTest::addRow("indented header") << QByteArray(soundSets) + "  [Extra]\r\n" + soundWeapons
                                     << one(4, "first column");
    QTest::addRow("text without =") << QByteArray(soundSets) + "Weapon 9 01 00\r\n" + soundWeapons
                                    << one(4, "no \"=\"");
    QTest::addRow("value before the first header")
        << QByteArray("0=Stray,12340\r\n") + soundSets + soundWeapons << one(1, "before the first section header");
    QTest::addRow("section repeated") << QByteArray(soundSets) + soundWeapons + "[weaponsets]\r\n"
                                      << one(8, "appears again (first on line 1)");
    // A name holding %1 would be damaged if a message were filled by one arg() call after another,
    // as the next call would replace the %1 inside the name.
    QTest::addRow("section repeated, its name like a placeholder")
        << QByteArray(soundSets) + soundWeapons + "[%1]\r\n[%1]\r\n"
        << one(9, "section [%1] appears again (first on line 8)");
    QTest::addRow("remarks and blanks are fine")
        << QByteArray("; remark\r\n\r\n  \t\r\n   ; indented remark\r\n") + soundSets + soundWeapons
        << QList<Expected>{};

    // Value names
    QTest::addRow("gap in the names")
        << QByteArray(soundSets)
               + "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Weapon 1,01,00,10,00,1\r\n3=Weapon 3,03,00,30,00,1\r\n"
        << QList<Expected>{{4, "has no value \"2\"; weapon 2 shows as an empty item"},
                           {7, "value \"3\" is never shown: the names must run from 0 to 2"}};
    // Three lines mean three weapons, which the program asks for as 0, 1 and 2. As "1" is there
    // twice, "2" is missing; that is reported at the section header, the repeat on its own line.
    QTest::addRow("duplicate name")
        << QByteArray(soundSets)
               + "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Weapon 1,01,00,10,00,1\r\n1=Weapon 1b,01,00,10,00,1\r\n"
        << QList<Expected>{{4, "has no value \"2\""}, {7, "value \"1\" appears again (first on line 6)"}};
    // Again a name that looks like a placeholder. The second %1 is reported as a repeat only, not
    // once more as a bad number.
    QTest::addRow("duplicate name like a placeholder")
        << withSet("0=Set A,12340,23450,7,0,0,0,0,0,0,0,0\r\n%1=Set X\r\n%1=Set Y")
        << QList<Expected>{{1, "has no value \"1\""},
                           {1, "has no value \"2\""},
                           {3, "\"%1\" is not a plain number"},
                           {4, "value \"%1\" appears again (first on line 3)"}};
    // Values are found by the text of their name, so "01" does not answer for "1": weapon 1 is
    // missing although a line seems to hold it.
    QTest::addRow("leading zero")
        << QByteArray(soundSets)
               + "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n01=Weapon 1,01,00,10,00,1\r\n2=Weapon 2,02,00,20,00,2\r\n"
        << QList<Expected>{{4, "has no value \"1\""}, {6, "\"01\" has a leading zero; the program asks for \"1\""}};
    QTest::addRow("name not a number")
        << withSet("0=Set A,12340,23450,7,0,0,0,0,0,0,0,0\r\nx=Set X,12400,23470,7,0,0,0,0,0,0,0,0")
        << QList<Expected>{{1, "has no value \"1\"; set 1 shows"}, {3, "\"x\" is not a plain number"}};
    // The blank before "=" belongs to the name, and "0 " is not "0".
    QTest::addRow("name with a blank") << withSet("0 =Set A,12340,23450,7,0,0,0,0,0,0,0,0")
                                       << QList<Expected>{{1, "has no value \"0\""},
                                                          {2, "\"0 \" is not a plain number"}};
    // The line without a name still counts as a value, which is why a set 1 is expected and found
    // missing.
    QTest::addRow("line without a name")
        << withSet("0=Set A,12340,23450,7,0,0,0,0,0,0,0,0\r\n=Set B,12400,23470,7,0,0,0,0,0,0,0,0")
        << QList<Expected>{{1, "has no value \"1\""}, {3, "no name before \"=\""}};

    // Set addresses
    QTest::addRow("table address missing")
        << withSet("0=Set A")
        << one(2,
               "set 0 has no table address, no name address, no name limit and no standard weapons (1 of 12 parameters)");
    // The place is there but empty, so the message is about this one address and not about a line
    // that is too short.
    QTest::addRow("table address empty")
        << withSet("0=Set A,,23450,7,0,0,0,0,0,0,0,0") << one(2, "table address of set 0 is missing");
    QTest::addRow("table address not hex") << withSet("0=Set A,12G40,23450,7,0,0,0,0,0,0,0,0")
                                           << one(2, "table address of set 0 is not hexadecimal (\"12G40\")");
    // Nine hexadecimal digits, one more than 32 bits can hold.
    QTest::addRow("table address too wide")
        << withSet("0=Set A,123456789,23450,7,0,0,0,0,0,0,0,0") << one(2, "does not fit in 32 bits (\"123456789\")");
    QTest::addRow("name address not hex") << withSet("0=Set A,12340,2345Z,7,0,0,0,0,0,0,0,0")
                                          << one(2, "name address of set 0 is not hexadecimal (\"2345Z\")");
    // The table reaches BC (188) bytes past its address: FFF0 + BC = 100AC. Here the end is in
    // range but the start is below 10000.
    QTest::addRow("table below five digits") << withSet("0=Set A,FFF0,23450,7,0,0,0,0,0,0,0,0")
                                             << one(2, "weapon table at FFF0 to 100AC, outside 10000 to FFFFF");
    // FFF44 + BC = 100000, one past the last address allowed; the next row, one lower, ends
    // exactly at FFFFF.
    QTest::addRow("table end past FFFFF")
        << withSet("0=Set A,FFF44,23450,7,0,0,0,0,0,0,0,0") << one(2, "weapon table at FFF44 to 100000");
    QTest::addRow("table end exactly FFFFF") << withSet("0=Set A,FFF43,23450,7,0,0,0,0,0,0,0,0") << QList<Expected>{};
    // Taken as a signed 32-bit number, FFFFFFF0 is -10 in hexadecimal, and -10 + BC = AC.
    QTest::addRow("negative table address")
        << withSet("0=Set A,FFFFFFF0,23450,7,0,0,0,0,0,0,0,0") << one(2, "weapon table at -10 to AC");
    // Display name of 5 characters, limit 8: 8 bytes from the name address.
    QTest::addRow("name end past FFFFF by limit")
        << withSet("0=Set A,12340,FFFF9,8,0,0,0,0,0,0,0,0") << one(2, "name at FFFF9 to 100000");
    // Eight bytes from FFFF8 end at FFFFF, the last address allowed.
    QTest::addRow("name end exactly FFFFF by limit")
        << withSet("0=Set A,12340,FFFF8,8,0,0,0,0,0,0,0,0") << QList<Expected>{};
    // Display name of 7 characters rounded up to 8 beats the limit 4.
    QTest::addRow("name end by display name")
        << withSet("0=Set Abc,12340,FFFF9,4,0,0,0,0,0,0,0,0") << one(2, "name at FFFF9 to 100000");
    // With limit 0 the length comes from the display name alone: 7 characters round up to 8, and
    // FFFF8 + 7 = FFFFF still fits.
    QTest::addRow("limit 0 counts the display name")
        << withSet("0=Set Abc,12340,FFFF8,0,0,0,0,0,0,0,0,0") << QList<Expected>{};
    // The line has no limit, so 7 applies and rounds up to 8 bytes: FFFF9 + 7 = 100000. Two
    // findings on one line, the address before the missing parameters.
    QTest::addRow("default limit 7 rounds up to 8")
        << withSet("0=Set,12340,FFFF9")
        << QList<Expected>{{2, "name at FFFF9 to 100000"},
                           {2, "set 0 has no name limit and no standard weapons (3 of 12 parameters)"}};
    // Limit 7 rounds up to 8 bytes, so the name ends at FFFF + 7 = 10006; the start alone is out
    // of range.
    QTest::addRow("name address below five digits")
        << withSet("0=Set A,12340,FFFF,7,0,0,0,0,0,0,0,0") << one(2, "name at FFFF to 10006");

    // Name limit and standard weapons
    QTest::addRow("negative limit") << withSet("0=Set A,12340,23450,-3,0,0,0,0,0,0,0,0")
                                    << one(2, "name limit of set 0 is not a whole number from 0 up (\"-3\")");
    // Halfway between 7 and 8, and the even one is 8, by the same rule the editor's limits follow.
    QTest::addRow("fractional limit") << withSet("0=Set A,12340,23450,7.5,0,0,0,0,0,0,0,0")
                                      << one(2, "name limit of set 0 is written 7.5, read as 8");
    // 8.0 is the same number as 8, so only the spelling is remarked on. The "note: " in front is
    // added by findsFault from the kind of the finding.
    QTest::addRow("whole limit with a fraction is a note")
        << withSet("0=Set A,12340,23450,8.0,0,0,0,0,0,0,0,0")
        << one(2, "note: name limit of set 0 is written 8.0, read as 8");
    QTest::addRow("standard weapon 1.0 is a note")
        << withSet("0=Set A,12340,23450,8,1.0,2,0,0,0,0,0,0")
        << one(2, "note: standard weapon of slot 1 in set 0 is written 1.0, read as 1");
    // Rounds to the even 2 and not to 3, which would be beyond the list and bring the other
    // message.
    QTest::addRow("standard weapon 2.5 rounds to even")
        << withSet("0=Set A,12340,23450,8,2.5,2,0,0,0,0,0,0")
        << one(2, "standard weapon of slot 1 in set 0 is written 2.5: Standards reads it as 2, but a code writes "
                  "the slot's lines for every weapon");
    // The spelling 3.0 gets no note of its own here, as the range is the one thing reported.
    QTest::addRow("standard weapon 3.0 beyond the list") << withSet("0=Set A,12340,23450,8,3.0,2,0,0,0,0,0,0")
                                                         << one(2, "is weapon 3, but the weapons run from 0 to 2");
    // An empty limit is a fault, unlike a limit missing because the line ends early, which is read
    // as 7.
    QTest::addRow("empty limit") << withSet("0=Set A,12340,23450,,1,0,0,0,0,0,0,0")
                                 << one(2, "name limit of set 0 is not");
    // Blanks around a number do no harm here, but the bytes of a weapon may not have any, see
    // "byte with a blank".
    QTest::addRow("limit with blanks is fine")
        << withSet("0=Set A,12340,23450, 8 ,1,0,0,0,0,0,0,0") << QList<Expected>{};
    QTest::addRow("standard weapon beyond the list")
        << withSet("0=Set A,12340,23450,8,1,3,0,0,0,0,0,0")
        << one(2, "standard weapon of slot 2 in set 0 is weapon 3, but the weapons run from 0 to 2");
    // Slot n is parameter n + 4, so the twelfth and last parameter is slot 8.
    QTest::addRow("standard weapon not a number")
        << withSet("0=Set A,12340,23450,8,1,2,0,0,0,0,0,x")
        << one(2, "standard weapon of slot 8 in set 0 is not a weapon number (\"x\")");
    // A name, two addresses, a limit and eight slots make 12; a thirteenth belongs to nothing.
    QTest::addRow("parameter past slot 8")
        << withSet("0=Set A,12340,23450,8,1,2,0,0,0,0,0,0,0") << one(2, "has 13 parameters");

    // Weapons
    QTest::addRow("byte of one digit")
        << withWeapon("1=Weapon 1,01,0,10,00,1")
        << one(6, "offset 4 (parameter 3) of weapon 1 is not two hexadecimal digits (\"0\")");
    // Parameters 2 to 5 hold the bytes at offsets 0, 4, 12 and 16, so the third byte is at 12 and
    // not at 8.
    QTest::addRow("byte not hex") << withWeapon("1=Weapon 1,01,00,1G,00,1") << one(6, "offset 12 (parameter 4)");
    QTest::addRow("byte with a blank") << withWeapon("1=Weapon 1,01,00,10, 0,1") << one(6, "offset 16 (parameter 5)");
    QTest::addRow("empty byte") << withWeapon("1=Weapon 1,,00,10,00,1") << one(6, "offset 0 (parameter 2)");
    QTest::addRow("lower-case bytes are fine") << withWeapon("1=Weapon 1,0a,00,ff,00,1") << QList<Expected>{};
    // What is missing at the end of a line is gathered in one message instead of one for each
    // parameter.
    QTest::addRow("weapon without bytes")
        << withWeapon("1=Weapon 1") << one(6, "weapon 1 has no bytes and no flag number (1 of 6 parameters)");
    // The first number past the range of 0 to 9.
    QTest::addRow("flag 10") << withWeapon("1=Weapon 1,01,00,10,00,10")
                             << one(6, "flag number of weapon 1 is not a whole number from 0 to 9 (\"10\")");
    QTest::addRow("flag 2.0 is a note") << withWeapon("1=Weapon 1,01,00,10,00,2.0")
                                        << one(6, "note: flag number of weapon 1 is written 2.0, read as 2");
    // A flag is not rounded, unlike a limit or a standard weapon: 2.5 is refused outright, while
    // 2.0 above passes with a note.
    QTest::addRow("flag 2.5") << withWeapon("1=Weapon 1,01,00,10,00,2.5")
                              << one(6, "flag number of weapon 1 is not a whole number from 0 to 9 (\"2.5\")");
    QTest::addRow("flag negative") << withWeapon("1=Weapon 1,01,00,10,00,-1") << one(6, "(\"-1\")");
    QTest::addRow("flag empty") << withWeapon("1=Weapon 1,01,00,10,00,") << one(6, "flag number of weapon 1");
    // The comma splits the name, so everything moves one place on: " big" is read as the first
    // byte, 01, 00 and 10 as the other three, 00 as the flag and 1 as a seventh parameter. The
    // moved values happen to be valid, which leaves these two findings.
    QTest::addRow("comma in a weapon name")
        << withWeapon("1=Weapon, big,01,00,10,00,1")
        << QList<Expected>{{6, "offset 0 (parameter 2) of weapon 1 is not two hexadecimal digits (\" big\")"},
                           {6, "has 7 parameters"}};

    // Line ends
    QTest::addRow("LF line ends")
        << QByteArray("[WeaponSets]\n0=Set A,12G40,23450,7,0,0,0,0,0,0,0,0\n[Weapons]\n0=Nothing,00,00,00,00,0\n")
        << one(2, "\"12G40\"");
    QTest::addRow("CR line ends")
        << QByteArray("[WeaponSets]\r0=Set A,12340,23450,7,0,0,0,0,0,0,0,0\r[Weapons]\r0=Nothing,0,00,00,00,0\r")
        << one(4, "offset 0");
    QTest::addRow("no line end after the last line")
        << QByteArray("[WeaponSets]\r\n0=Set A,12340,23450,7,0,0,0,0,0,0,0,0\r\n[Weapons]\r\n\r\n0=Nothing,0,00,00,00,0")
        << one(5, "offset 0");

    // Lines short of the layout, and what cut them short
    QTest::addRow("set without standard weapons")
        << withSet("0=NoStd,12400,23470,0") << one(2, "set 0 has no standard weapons (4 of 12 parameters)");
    // Nine parameters fill slots 1 to 5, as the first four are not slots.
    QTest::addRow("set lacking its last slots")
        << withSet("0=Set A,12340,23450,8,1,2,0,0,0")
        << one(2, "set 0 has no standard weapons of slots 6 to 8 (9 of 12 parameters)");
    // A single missing slot is named in the singular.
    QTest::addRow("set lacking slot 8") << withSet("0=Set A,12340,23450,8,1,2,0,0,0,0,0")
                                        << one(2, "set 0 has no standard weapon of slot 8 (11 of 12 parameters)");
    // The ";" stands where a comma should, and the eight standard weapons after it turn into a
    // remark. The message says so, since the line looks complete to the eye.
    QTest::addRow("set cut by a remark")
        << withSet("0=Set A,12340,23450,8;1,2,0,0,0,0,0,0")
        << one(2, "(4 of 12 parameters); the text after \";\" is a remark and is ignored");
    QTest::addRow("standard weapon x2") << withSet("0=Set A,12340,23450,8,1,x2,0,0,0,0,0,0")
                                        << one(2,
                                               "standard weapon of slot 2 in set 0 is not a weapon number (\"x2\")");
    QTest::addRow("weapon of one parameter")
        << withWeapon("1=Short") << one(6, "weapon 1 has no bytes and no flag number (1 of 6 parameters)");
    // Only the name and the byte at offset 0 come before the ";", so the other three bytes and the
    // flag are missing.
    QTest::addRow("weapon cut by a remark")
        << withWeapon("1=Semi,01;00,10,00,1")
        << one(6, "weapon 1 has no bytes at offsets 4, 12 and 16 and no flag number (2 of 6 parameters); "
                  "the text after \";\" is a remark and is ignored");
    // A tab ends the line's values as well. Here three parameters are read, which leaves offsets
    // 12 and 16 and the flag.
    QTest::addRow("weapon cut by a tab")
        << withWeapon("1=Semi,01,00\t,10,00,1")
        << one(6,
               "no bytes at offsets 12 and 16 and no flag number (3 of 6 parameters); the text after the tab is ignored");
    QTest::addRow("weapon without its flag")
        << withWeapon("1=Weapon 1,01,00,10,00") << one(6, "weapon 1 has no flag number (5 of 6 parameters)");
    // All six parameters come before the ";", so the remark cuts nothing off and is not mentioned.
    QTest::addRow("a remark after a whole line is fine")
        << withWeapon("1=Weapon 1,01,00,10,00,1 ; the knife") << QList<Expected>{};

    // Bytes of the file
    QTest::addRow("NUL byte") << withWeapon(QByteArray("1=Wea\0pon,01,00,10,00,1", 23))
                              << one(6, "NUL byte (column 6)");
    QTest::addRow("UTF-8 file with a byte that is not UTF-8")
        << "\xEF\xBB\xBF" + withWeapon("1=Caf\xE9,01,00,10,00,1")
        << QList<Expected>{{0, "note: read as UTF-8"}, {6, "not valid UTF-8"}};
    QTest::addRow("UTF-8 file with a sequence cut off at a line's end")
        << "\xEF\xBB\xBF" + withWeapon("1=Weapon 1,01,00,10,00,1 ; caf\xC3")
        << QList<Expected>{{0, "note: read as UTF-8"}, {6, "not valid UTF-8"}};
    QTest::addRow("UTF-8 file is fine, with a note")
        << "\xEF\xBB\xBF" + withWeapon("1=Caf\xC3\xA9,01,00,10,00,1") << one(0, "note: read as UTF-8");
}

// Each row gives the full list of findings in order, so a finding too many fails as surely as a
// missing one.
void tst_GameDataCheck::findsFault()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<Expected>, expected);
    // Nearly every fixture has an even table address and would get the odd-address note; without
    // this filter each row would have to list it.
    const Diagnostics found = withoutOddLinesNotes(GameDataCheck::check(write(file)));
    QStringList got;
    const auto shown = [](const Diagnostic &d) {
        return (d.kind == Diagnostic::Note ? u"note: "_s : QString()) + d.message;
    };
    for (const Diagnostic &d : found)
        got.append(u"%1: %2"_s.arg(d.line).arg(shown(d)));
    // Must come before the loop, which uses the same index for both lists. On failure it prints
    // all findings, one to a line.
    QVERIFY2(found.size() == expected.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].line, expected[i].line);
        QVERIFY2(shown(found[i]).contains(QString::fromUtf8(expected[i].fragment)), qPrintable(shown(found[i])));
    }
}

void tst_GameDataCheck::oddLineNotes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("note"); // on line 2; empty: none
    const QString flagAndName = u"16-bit lines of set 0 (the 3F80 and name lines) lie at odd addresses; "
                                "the emulator formats write each as two byte lines"_s;
    // A slot's 3F80 line lies at the table address + 24·i + 5: odd for an even table.
    QTest::addRow("even table, even name: the 3F80 lines")
        << withSet("0=Set A,12340,23450,8,1,2,0,0,0,0,0,0")
        << u"16-bit lines of set 0 (the 3F80 lines) lie at odd addresses; "
           "the emulator formats write each as two byte lines"_s;
    // 12341 + 5 = 12346 is even, and steps of 24 keep it even for each slot.
    QTest::addRow("odd table, even name: none") << withSet("0=Set A,12341,23450,8,1,2,0,0,0,0,0,0") << QString();
    // 12342 + 5 = 12347 and the name address 23453 are both odd, so one note names both kinds of
    // line.
    QTest::addRow("table 2 mod 4, name 3 mod 4: both")
        << withSet("0=Set A,12342,23453,8,1,2,0,0,0,0,0,0") << flagAndName;
    // 12343 + 5 = 12348 is even, which leaves only the odd name address 23451.
    QTest::addRow("table 3 mod 4, name 1 mod 4: the name lines")
        << withSet("0=Set A,12343,23451,8,1,2,0,0,0,0,0,0") << u"16-bit lines of set 0 (the name lines)"_s;
    // With an empty display name and limit 0 there is no name to write, so its odd address does
    // not matter.
    QTest::addRow("an odd name address of a set without name lines: none")
        << withSet("0=,12343,23451,0,1,2,0,0,0,0,0,0") << QString();
    // The table is even, but flags 0 and 2 bring no 3F80 line that could lie at an odd address.
    QTest::addRow("no weapon writes the 3F80 line: none")
        << QByteArray("[WeaponSets]\r\n0=Set A,12340,23450,8,0,0,0,0,0,0,0,0\r\n"
                      "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Weapon 1,01,00,10,00,2\r\n")
        << QString();
    // The last weapon ends before its flag, which then counts as 1 and brings the 3F80 line. The
    // missing flag is a problem as well, but this test looks at the notes alone.
    QTest::addRow("a weapon without flag number counts as 1")
        << QByteArray("[WeaponSets]\r\n0=Set A,12340,23450,8,0,0,0,0,0,0,0,0\r\n"
                      "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Weapon 1,01,00,10,00\r\n")
        << u"16-bit lines of set 0 (the 3F80 lines)"_s;
    // 12G40 gives no address to work out the slots from, yet the name is still judged on its own.
    QTest::addRow("a table that is not hexadecimal: only the name's")
        << withSet("0=Set A,12G40,23451,8,1,2,0,0,0,0,0,0") << u"16-bit lines of set 0 (the name lines)"_s;
}

// One note per set, on its line, beside (not instead of) any problem.
void tst_GameDataCheck::oddLineNotes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, note);
    Diagnostics notes;
    for (const Diagnostic &d : GameDataCheck::check(write(file))) {
        if (isOddLinesNote(d))
            notes.append(d);
    }
    // Each file here has one set, so at most one note, even when both kinds of line are affected.
    QCOMPARE(notes.size(), note.isEmpty() ? 0 : 1);
    if (!note.isEmpty()) {
        QCOMPARE(notes[0].line, 2);
        // Compares the beginning only, so a row may leave out the rest of the sentence.
        QVERIFY2(notes[0].message.startsWith(note), qPrintable(notes[0].message));
    }
}

// The set or weapon a problem belongs to, which wse-cli warns of when an answer comes from it.
void tst_GameDataCheck::problemNamesItsValue_data()
{
    // problem picks the finding by a part of its message; section and value are what that finding
    // must carry.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addRow("a parameter") << withSet("0=Set A,12G40,23450,7,0,0,0,0,0,0,0,0") << u"not hexadecimal"_s
                                 << u"WeaponSets"_s << u"0"_s;
    // The length of 23 is given because the text would otherwise end at the NUL byte.
    QTest::addRow("a NUL byte on the line")
        << withWeapon(QByteArray("1=Wea\0pon,01,00,10,00,1", 23)) << u"NUL"_s << u"Weapons"_s << u"1"_s;
    // The finding is reported at the section header, yet it carries the name of the weapon that is
    // missing, "1".
    QTest::addRow("a missing value")
        << QByteArray(soundSets)
               + "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n2=Weapon 2,02,00,20,00,1\r\n3=Weapon 3,03,00,30,00,1\r\n"
        << u"no value \"1\""_s << u"Weapons"_s << u"1"_s;
    // A lookup for "1" stops at the first such line, so no answer can come from this one and the
    // finding names no value. The length of 25 is the 23 of before plus the line end.
    QTest::addRow("a NUL byte on a repeated value's line, which no lookup reaches")
        << QByteArray(soundSets) + soundWeapons + QByteArray("1=Wea\0pon,01,00,10,00,1\r\n", 25) << u"NUL"_s
        << QString() << QString();
}

void tst_GameDataCheck::problemNamesItsValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    QFETCH(QString, section);
    QFETCH(QString, value);
    const Diagnostics found = GameDataCheck::check(write(file));
    // Takes the first finding that fits; a file may have others, as the one with weapon 3 has.
    const auto it = std::find_if(found.begin(), found.end(),
                                 [&](const Diagnostic &d) { return d.message.contains(problem); });
    QVERIFY(it != found.end());
    QCOMPARE(it->section, section);
    QCOMPARE(it->value, value);
}

// Guards the fixture itself: a fault in the sound file would turn up in nearly every row of
// findsFault.
void tst_GameDataCheck::soundFixtureIsClean()
{
    const QString path = write(QByteArray(soundSets) + soundWeapons);
    const Diagnostics found = GameDataCheck::check(path);
    QCOMPARE(withoutOddLinesNotes(found).size(), 0);
    // Tables 12340 and 12400 each bring their note on 3F80 lines, and there is nothing else.
    QCOMPARE(found.size(), 2); // both sets' tables are even
}

// The example data has no problem; every set's 3F80 lines lie at odd addresses.
void tst_GameDataCheck::exampleDataIsClean()
{
    // WSE_SOURCE_DIR must be defined by the build as a string literal, which the compiler joins
    // with the rest of the path.
    const QString path = QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini");
    QVERIFY(QFile::exists(path));
    // Stops at the first finding and shows its line and message.
    for (const Diagnostic &d : withoutOddLinesNotes(GameDataCheck::check(path)))
        QFAIL(qPrintable(u"%1: %2"_s.arg(d.line).arg(d.message)));
}

void tst_GameDataCheck::missingFileOrFolder()
{
    // write() names its files data1.ini and so on, so this name is never there.
    const Diagnostics missing = GameDataCheck::check(m_dir.filePath(u"absent.ini"_s));
    QCOMPARE(missing.size(), 1);
    QCOMPARE(missing[0].line, 0);
    QVERIFY(missing[0].message.contains(u"not found"_s));

    // A folder exists and must get a message of its own, not "not found".
    const Diagnostics folder = GameDataCheck::check(m_dir.path());
    QCOMPARE(folder.size(), 1);
    QCOMPARE(folder[0].line, 0);
    QVERIFY(folder[0].message.contains(u"not an ordinary file"_s));
}

void tst_GameDataCheck::unreadableFile()
{
    const QString path = write(QByteArray(soundSets) + soundWeapons);
    // Takes every permission away, the owner's included.
    QFile::setPermissions(path, QFileDevice::Permissions());
    // Tries whether the lock works for this user before anything is expected of the check.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) {
        // Root reads any file: the case runs again as another user.
        if (!UnprivilegedRun::asAnotherUser())
            QSKIP("this user reads a file without read permission, and cannot run as another");
        // The function's name is passed as text, so it has to follow if the slot is renamed.
        QVERIFY(UnprivilegedRun::rerunPasses(QString::fromLatin1(metaObject()->className()), u"unreadableFile"_s));
        // This process can read the file, so the checks below would fail here; the other run has
        // made them.
        return;
    }
    // Reached only by a user whom the permissions hold back.
    const Diagnostics found = GameDataCheck::check(path);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].line, 0);
    QVERIFY(found[0].message.contains(u"cannot be read"_s));
}

// No display is needed, which also lets the second run start without one.
QTEST_GUILESS_MAIN(tst_GameDataCheck)
#include "tst_gamedatacheck.moc"
