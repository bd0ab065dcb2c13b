// The rows of the game data against a plain second reading: every field of every row is what
// the lookup by value name answers, defaults, holes and oddly named values included, and the
// flag of a standard weapon is that of the value its number names, however it is written.
#include "app/gamedata.h"
#include "codegen/codegenerator.h"
#include "ini/clsini.h"
#include "ini/wseerror.h"
#include "recordingnotifier.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace GameDataLayout;

namespace {

// Value names the lists never show, numbers written oddly, holes and repeated names.
const QByteArray oddData = "[WeaponSets]\r\n"
                           "0=Whole,12340,23450,8,1.0,2,0,0,0,0,0,0\r\n"
                           "1=Short,12400\r\n"
                           "3=Past A Hole,12500,23500,x,1.5,-1,x,7,07,1e0,,2\r\n"
                           "-1=Minus One,12600,23600,4,3\r\n"
                           "1=Again,99999,99999,1\r\n"
                           "[Weapons]\r\n"
                           "0=Nothing,00,00,00,00,0\r\n"
                           "1=One,01,00,10,00,1\r\n"
                           "2=Two,02\r\n"
                           "1.5=One And A Half,15,15,15,15,5\r\n"
                           "07=Seven Written 07,07,07,07,07,4\r\n"
                           "7=Seven,77,77,77,77,3\r\n"
                           "-1=Minus One,EE,EE,EE,EE,6\r\n"
                           "1E+20=Huge,AA,AA,AA,AA,8\r\n";

// The generator's own lookup of a standard's flag, by the number as text.
double flagLookup(const clsINI &data, double standard)
{
    // A weapon value that is missing, or one without a flag, counts as flag 1.
    return data.INIGetNumber(weaponsSection(), CodeGenerator::decimalText(standard), WeaponFlag, 1.0);
}

// Reads the parameter of a slot, counted from 0, and tells a missing one from any number that was
// written, -1 included.
std::optional<double> standardLookup(const clsINI &data, const QString &set, int slot)
{
    const auto parameter = qint16(SetFirstStandard + slot);
    // Two reads with different defaults settle it. A written -1 answers -1 both times and is
    // returned; a missing parameter answers -1 and then 0, and gives nullopt.
    const double read = data.INIGetNumber(setsSection(), set, parameter, -1.0);
    if (read == -1.0 && data.INIGetNumber(setsSection(), set, parameter, 0.0) == 0.0)
        return std::nullopt; // only a missing parameter gives each default back
    return read;
}

} // namespace

// Compares GameData::rowsOf, which the program works from, with direct clsINI lookups on the same
// document, so the expected values are never spelled out by hand.
class tst_GameData : public QObject
{
    Q_OBJECT
private slots:
    void rowsAnswerAsTheLookups_data();
    void rowsAnswerAsTheLookups();
    void indexOutsideTheListsIsRefused();

private:
    clsINI documentOf(const QByteArray &bytes);

    QTemporaryDir m_dir;
};

clsINI tst_GameData::documentOf(const QByteArray &bytes)
{
    // Each call writes over the same file. The name matters, since the rows must carry it as their
    // fileName.
    const QString path = m_dir.filePath(u"dataWSE.ini"_s);
    writeFile(path, bytes);
    clsINI data;
    data.ReadFile(path);
    return data;
}

void tst_GameData::rowsAnswerAsTheLookups_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addRow("the example") << exampleGameData();
    // A repeated name, a fraction, a leading zero, a negative and a huge number as value names,
    // with set lines that point at them.
    QTest::addRow("odd names, holes and repeats") << oddData;
    // The standards 3 and 1 find no weapon here, so their flags must come out as the default.
    QTest::addRow("no [Weapons]") << QByteArray("[WeaponSets]\r\n0=A,12340,23450,8,3,1\r\n");
    QTest::addRow("no [WeaponSets]") << QByteArray("[Weapons]\r\n0=N,00,00,00,00,0\r\n1=W,01\r\n");
    QTest::addRow("empty sections") << QByteArray("[WeaponSets]\r\n[Weapons]\r\n");
    // Several spellings of one number meet here: 1E+20 and 1e+20, 0 and -0, 1 and +1. The
    // standards 1E+20, -0, 2 and 9 point among them, so the rows must pick the same value as the
    // lookup does.
    QTest::addRow("repeated names in other cases and signs")
        << QByteArray("[WeaponSets]\r\n0=A,12340,23450,8,1E+20,-0,2,9\r\n0=B\r\n-1=C\r\n-1=D\r\n"
                      "[Weapons]\r\n1E+20=E,01,02,03,04,9\r\n0=N,00,00,00,00,0\r\n1e+20=F,05,06,07,08,4\r\n"
                      "-0=G,,,,,5\r\n+1=H,,,,,6\r\n9=I,,,,,7\r\n-1=J,,,,,8\r\n0=K,,,,,3\r\n2=L\r\n");
    // Section headers and the name 1E+20 differ in case between where they are written and where
    // they are asked for.
    QTest::addRow("names in another case")
        << QByteArray("[weaponsets]\r\n0=A,12340,23450,8,2.0,1E+20\r\n"
                      "[WEAPONS]\r\n0=N,00,00,00,00,0\r\n1e+20=E,01,02,03,04,9\r\n");
}

void tst_GameData::rowsAnswerAsTheLookups()
{
    QFETCH(QByteArray, file);
    const clsINI data = documentOf(file);
    const GameDataRows rows = GameData::rowsOf(data);
    // One row for each value in the section, repeated and oddly named ones included.
    QCOMPARE(rows.sets.size(), data.GetValueCount(setsSection()));
    QCOMPARE(rows.weapons.size(), data.GetValueCount(weaponsSection()));
    QCOMPARE(rows.fileName, u"dataWSE.ini"_s);

    // Starts at -1, the index the editor has when a list is empty. The rows must answer it like a
    // value named "-1", which oddData has in both sections.
    for (qint16 k = -1; k < rows.sets.size(); ++k) {
        const QString set = QString::number(k);
        const SetRow &row = rows.set(k);
        QCOMPARE(row.displayName, data.INIGet(setsSection(), set, SetDisplayName));
        QCOMPARE(row.tableAddress, data.INIGet(setsSection(), set, SetTableAddress, QString()));
        QCOMPARE(row.nameAddress, data.INIGet(setsSection(), set, SetNameAddress, QString()));
        QCOMPARE(row.nameLimit, data.INIGetNumber(setsSection(), set, SetNameLimit, 7.0));
        for (int slot = 0; slot < SlotCount; ++slot) {
            const std::optional<double> standard = row.standards[size_t(slot)];
            QCOMPARE(standard, standardLookup(data, set, slot));
            // A missing standard counts as weapon 0 when its flag is asked for.
            QCOMPARE(rows.flagOfWeaponNamed(standard.value_or(0.0)), flagLookup(data, standard.value_or(0.0)));
        }
    }
    // Runs for -1 even when there are no weapons at all, so the defaults are checked in that case
    // too.
    for (qint16 k = -1; k < rows.weapons.size(); ++k) {
        const QString weapon = QString::number(k);
        const WeaponRow &row = rows.weapon(k);
        QCOMPARE(row.displayName, data.INIGet(weaponsSection(), weapon, WeaponDisplayName));
        for (int b = 0; b < WeaponRow::byteCount; ++b)
            QCOMPARE(row.bytes[size_t(b)],
                     data.INIGet(weaponsSection(), weapon, qint16(WeaponFirstByte + b), u"00"_s));
        // The same default of 1 as in flagLookup, but found by position instead of by number.
        QCOMPARE(row.flag, data.INIGetNumber(weaponsSection(), weapon, WeaponFlag, 1.0));
    }
    // Standard weapons as a maintainer may write them: past the list, fractions, huge.
    for (const double standard :
         {-2.0, -1.0, -0.0, 0.0, 1.0, 1.5, 2.0, 3.0, 7.0, 7.5, 1e20, 1e300, std::numeric_limits<double>::infinity()})
        QCOMPARE(rows.flagOfWeaponNamed(standard), flagLookup(data, standard));
}

// No list holds such an index: a clear error rather than an answer for a value never shown.
void tst_GameData::indexOutsideTheListsIsRefused()
{
    const GameDataRows rows = GameData::rowsOf(documentOf(oddData));
    // The nearest index on either side of the accepted range, which runs from -1 to size - 1.
    for (const qint16 index : {qint16(-2), qint16(rows.sets.size())}) {
        QVERIFY_THROWS_EXCEPTION(WseError, rows.set(index));
        // The other choices keep their defaults, so the set index is what gets refused.
        CodeChoices choices;
        choices.set = index;
        QString code;
        // Caught by hand because the error's number is checked too, not just its type.
        try {
            CodeGenerator::create(rows, choices, code);
            QFAIL("a set outside the list made a code");
        } catch (const WseError &e) {
            QCOMPARE(e.number(), int(WseError::OutOfRange));
        }
        // The refusal comes before anything is written to the code, not halfway through it.
        QVERIFY(code.isEmpty());
    }
    // One past the last weapon is refused in the same way.
    QVERIFY_THROWS_EXCEPTION(WseError, rows.weapon(qint16(rows.weapons.size())));
}

// Needs no display, as nothing here touches the user interface.
QTEST_GUILESS_MAIN(tst_GameData)
#include "tst_gamedata.moc"
