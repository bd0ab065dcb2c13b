// What the wse-cli suites share: the example folders they run it on, made once per suite,
// and how they run it.
#pragma once

#include "programrun.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The example with three broken sets after its own.
inline const QByteArray exampleData = "[WeaponSets]\r\n" + exampleSetLines()
                                      + "2=No Table,,23490,0\r\n"
                                        "3=Bad Standard,12340,23450,8,1,9\r\n"
                                        "4=Bad Limit,12340,23450,many\r\n"
                                      + exampleWeapons();

// The codes of set 0 with weapons 1,3,1,0,0,2,0,0 and the name Demo. Only slots that differ from
// the set's standards 1,2,0,0,0,0,0,0 get lines: slot 2 from 12358, slot 3 from 12370 and slot 6
// from 123B8. A slot takes 18 hex bytes from 12340 on, so slot 6 starts at 12340 + 5 * 18 = 123B8.
// The last seven lines hold the name, two characters each: 4465 6D6F is "Demo", the rest is zero.
inline const QByteArray workedExample = "\"Demo\"\n"
                                        "80012358 0003\n8001235C 0001\n80012364 0030\n80012368 0000\n8001236C 0002\n"
                                        "80012370 0001\n80012374 0000\n81012375 3F80\n8001237C 0010\n80012380 0000\n"
                                        "80012384 0001\n"
                                        "800123B8 0002\n800123BC 0000\n810123BD 3F80\n800123C4 0020\n800123C8 0000\n"
                                        "800123CC 0001\n"
                                        "81223450 4465\n81223452 6D6F\n81223454 0000\n81223456 0000\n81223458 0000\n"
                                        "8122345A 0000\n8122345C 0000\n";

// The same 24 lines in the same order, cut under three titles: slots 2 and 3, then slot 6, then
// the name. A change to workedExample has to be made here too.
inline const QByteArray workedExampleThreeParts = "\"Demo - 1/3\"\n"
                                                  "80012358 0003\n8001235C 0001\n80012364 0030\n80012368 0000\n"
                                                  "8001236C 0002\n80012370 0001\n80012374 0000\n81012375 3F80\n"
                                                  "8001237C 0010\n80012380 0000\n80012384 0001\n"
                                                  "\"Demo - 2/3\"\n"
                                                  "800123B8 0002\n800123BC 0000\n810123BD 3F80\n800123C4 0020\n"
                                                  "800123C8 0000\n800123CC 0001\n"
                                                  "\"Demo - 3/3\"\n"
                                                  "81223450 4465\n81223452 6D6F\n81223454 0000\n81223456 0000\n"
                                                  "81223458 0000\n8122345A 0000\n8122345C 0000\n";

// Data the editor reads although check finds fault with it: the sets on lines 2 and 3, the
// weapons on lines 5 to 9, three problems and two notes.
inline const QByteArray lenientData = "[WeaponSets]\r\n"
                                      "0=Whole,12340,23450,8,1.0,2,0,0,0,0,0,0\r\n" // 1.0 is read as 1: a note
                                      "1=NoStd,12400,23470,6\r\n"                   // no standard weapons
                                      "[Weapons]\r\n"
                                      "0=Nothing,00,00,00,00,0\r\n"
                                      "1=Knife,01,00,10,00,1\r\n"
                                      "2=Flagged,02,00,20,00,2.0\r\n" // 2.0 is read as 2: a note
                                      "3=Bare\r\n"                    // no parameters: bytes 00, flag 1
                                      "4=NoFlag,04,00,40,00\r\n";     // no flag number: flag 1
// Set 1 without standards, weapon 3 without parameters and weapon 4 without a flag; the two notes
// are not counted. Keep it in step with lenientData.
inline constexpr qsizetype lenientProblems = 3;

// WSE_CLI is the program's path, a string literal the build has to define. A test can pass another
// program or a changed environment instead.
inline ProgramRun runCli(const QStringList &arguments, const QString &program = QStringLiteral(WSE_CLI),
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    ProgramRun::Options options;
    options.environment = environment;
    return runProgram(program, arguments, options);
}

// Has no slots of its own and so no Q_OBJECT; the suite derived from it declares the tests. The
// folder paths are empty until makeFolders has run.
class CliSuite : public QObject
{
protected:
    // Writes the folders below; a suite calls it from its initTestCase.
    void makeFolders()
    {
        // A failed QVERIFY leaves only makeFolders, not its caller, but it marks initTestCase as
        // failed, and Qt Test then runs none of the suite's tests.
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(QStringLiteral(WSE_CLI)).isExecutable());
        m_example = m_dir.filePath(u"example"_s);
        // Gets no dataWSE.ini, for the runs that must report the file missing.
        m_empty = m_dir.filePath(u"empty"_s);
        QVERIFY(QDir().mkpath(m_example));
        QVERIFY(QDir().mkpath(m_empty));
        // Opened without the Text flag, so the CR LF ends are written as they stand. The file
        // closes when makeFolders returns; until then its bytes may still be buffered, so do not
        // run wse-cli on m_example in here.
        QFile file(QDir(m_example).filePath(u"dataWSE.ini"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(exampleData), exampleData.size());
        m_noSets = folderWith(u"no sets"_s, "[WeaponSets]\r\n[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n");
        QByteArray tooMany = "[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\n[Weapons]\r\n";
        // Counts from 0 to 32767 inclusive, which makes 32768 weapons, one more than the limit of
        // 32767.
        for (int k = 0; k <= 32767; ++k)
            tooMany += QByteArray::number(k) + "=W,00,00,00,00,0\r\n";
        m_tooManyWeapons = folderWith(u"too many weapons"_s, tooMany);
        m_lenient = folderWith(u"lenient"_s, lenientData);
        // Saved set "Bare" uses set 0 with weapons 3 and 2, so it leans on the weapon that has no
        // parameters.
        writeFile(QDir(m_lenient).filePath(u"savedWS.ini"_s), "[Saved]\r\n0=Bare,0,3,2,0,0,0,0,0,0\r\n");
        m_brokenWeapon = folderWith(u"broken weapon"_s,
                                    "[WeaponSets]\r\n0=A,12340,23450,8,0,0,0,0,0,0,0,0\r\n"
                                    "[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Knife,01,zz,10,00,1\r\n");
    }

    QStringList inExample(const QStringList &arguments) const
    {
        return QStringList{u"--dir"_s, m_example} + arguments;
    }

    // The example's broken sets 2, 3 and 4 hold six problems: any other answer warns of them.
    static void verifyOnlyTheWarning(const QByteArray &err)
    {
        QVERIFY2(err.startsWith("warning: ") && err.contains("has 6 other problem(s); wse-cli check lists them.")
                     && err.count('\n') == 1,
                 err.constData());
    }
    // Makes the folder below m_dir, so it goes with the suite. A test that changes its folder
    // should make one here under a name of its own.
    QString folderWith(const QString &name, const QByteArray &data) const
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        writeFile(QDir(folder).filePath(u"dataWSE.ini"_s), data);
        return folder;
    }

    // Deletes the folder and all in it when the suite object is destroyed.
    QTemporaryDir m_dir;
    QString m_example;
    QString m_empty;
    QString m_noSets;
    QString m_brokenWeapon;
    QString m_tooManyWeapons;
    QString m_lenient;
};
