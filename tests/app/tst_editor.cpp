// The main window's editor state: start-up, the name limit, cut and counter, "Standards",
// the Enter key, Create Code, and what reaches the user when the data is broken or missing.
#include "app/editor.h"
#include "recordingnotifier.h"
#include "testfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Set 0 has no name limit of its own, so that the default applies.
const QByteArray limitsData = "[WeaponSets]\r\n"
                              "0=Example Set A,12340,23450\r\n"
                              "1=Four,12400,23470,4,2,2,3,0,0,0,0,0\r\n"
                              "2=Ten,12500,23500,10\r\n"
                              "3=Zero,12600,23600,0\r\n"
                              "4=Half Down,12700,23700,4.5\r\n"
                              "5=Half Up,12800,23800,5.5\r\n"
                              "6=Bad Standard,12900,23900,20,1,2,9,3\r\n"
                              "7=Negative,13000,24000,-3\r\n"
                              + exampleWeapons();

// Set 0's limit "many" is no number, so the choice of set 0 at start-up fails, while set 1 with
// limit 6 shows that the editor works on afterwards.
const QByteArray brokenSetZeroData = "[WeaponSets]\r\n"
                                     "0=Broken,12340,23450,many\r\n"
                                     "1=Fine,12400,23470,6\r\n"
                                     "[Weapons]\r\n"
                                     "0=Nothing,00,00,00,00,0\r\n"
                                     "1=Example Weapon 1,01,00,10,00,1\r\n";

// Looks for each word on its own, so a message may be reworded around them; the order of the words
// does not count.
bool mentionsAll(const QString &text, const QStringList &words)
{
    for (const QString &w : words) {
        if (!text.contains(w))
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own Editor, while the folder of limitsData and the recording notifier are
// shared by them all. The folder is written once and then only read; the notifier is emptied
// before each test.
class tst_Editor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startUp();
    void limitSequences_data();
    void limitSequences();
    void typingIsCutToTheLimit();
    void standards_data();
    void standards();
    void standardsStopsAtAMissingWeapon();
    void negativeLimitIsReported();
    void enterKey_data();
    void enterKey();
    void createCodeReplacesTheText();
    void brokenSetZeroAtStartUp();
    void emptySetSectionStillFillsTheWeapons();
    void changesAreSignalled();
    void missingDataFile();
    void gameDataProblemsAreToldOnce();
    void utf8GameData();

private:
    QString folderWith(const QByteArray &data);

    QTemporaryDir m_dir;
    // Number of the last folder made, which keeps the folders of different tests apart.
    int m_folders = 0;
    // Path of the folder holding limitsData, set in initTestCase.
    QString m_limits;
    // Each Editor is built on this one, so its messages add up over a test, also across two
    // editors.
    RecordingNotifier m_notifier;
};

QString tst_Editor::folderWith(const QByteArray &data)
{
    const QString folder = m_dir.filePath(QString::number(++m_folders));
    QDir().mkpath(folder);
    // A null array means no file at all, as missingDataFile needs it; an empty array that is not
    // null would still write an empty file.
    if (!data.isNull())
        writeFile(QDir(folder).filePath(u"dataWSE.ini"_s), data);
    return folder;
}

void tst_Editor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_limits = folderWith(limitsData);
}

void tst_Editor::init()
{
    // Qt forgets this setting at the end of each test function, so it belongs here and not in
    // initTestCase. Any warning then fails the test.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    m_notifier.messages.clear();
}

void tst_Editor::startUp()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    QVERIFY(m_notifier.messages.isEmpty());
    QVERIFY(editor.hasGameData());
    QCOMPARE(editor.setItems().size(), 8);
    QCOMPARE(editor.setItems().first(), u"Example Set A"_s);
    QCOMPARE(editor.weaponItems(),
             (QStringList{u"Nothing"_s, u"Example Weapon 1"_s, u"Example Weapon 2"_s, u"Example Weapon 3"_s}));
    QCOMPARE(editor.setIndex(), qint16(0));
    QCOMPARE(editor.setText(), u"Example Set A"_s);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(0));
    QCOMPARE(editor.name(), u"NewSet"_s);
    // Names with 6 characters fit here, so "NewSet" is uncut and the counter reads 6/7.
    QCOMPARE(editor.nameMaxLength(), 7); // set 0 has no parameter 4
    QCOMPARE(editor.counter(), u"6/7"_s);
    QCOMPARE(editor.code(), QString());
}

// Choosing sets one after another: the limit cuts the name, never lengthens it.
void tst_Editor::limitSequences_data()
{
    // The three lists run in parallel: after choosing sets[k] the editor must show names[k] and
    // counters[k].
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("counters");
    QTest::addRow("limit 4 cuts, then limit 10 keeps")
        << QList<int>{1, 2} << QStringList{u"NewS"_s, u"NewS"_s} << QStringList{u"4/4"_s, u"4/10"_s};
    // A limit of 0 cuts the name to nothing at the moment the set is chosen. What is typed
    // afterwards is another matter, see typingIsCutToTheLimit.
    QTest::addRow("limit 0 empties the name") << QList<int>{3} << QStringList{QString()} << QStringList{u"0/0"_s};
    QTest::addRow("limit 0, then limit 10 stays empty")
        << QList<int>{3, 2} << QStringList{QString(), QString()} << QStringList{u"0/0"_s, u"0/10"_s};
    // 4.5 and 5.5 lie halfway between whole numbers, and the even neighbour is taken: 4 and 6.
    // Rounding half up would give 5 here, and cutting off the fraction would give 5 in the next
    // row, so the two rows together pin the rule.
    QTest::addRow("4.5 rounds down to even") << QList<int>{4} << QStringList{u"NewS"_s} << QStringList{u"4/4"_s};
    QTest::addRow("5.5 rounds up to even") << QList<int>{5} << QStringList{u"NewSet"_s} << QStringList{u"6/6"_s};
    QTest::addRow("the same set again") << QList<int>{0, 0} << QStringList{u"NewSet"_s, u"NewSet"_s}
                                        << QStringList{u"6/7"_s, u"6/7"_s};
}

void tst_Editor::limitSequences()
{
    QFETCH(QList<int>, sets);
    QFETCH(QStringList, names);
    QFETCH(QStringList, counters);
    Editor editor(m_notifier);
    editor.Load(m_limits);
    // One editor goes through all the choices, so a cut made by an earlier set carries over:
    // "NewSet" becomes "NewS" at limit 4 and is still "NewS" at limit 10.
    for (qsizetype k = 0; k < sets.size(); ++k) {
        editor.setSetIndex(qint16(sets[k]));
        QCOMPARE(editor.name(), names[k]);
        QCOMPARE(editor.counter(), counters[k]);
    }
    // Neither a limit of 0 nor a fractional one is an error to the editor.
    QVERIFY(m_notifier.messages.isEmpty());
}

void tst_Editor::typingIsCutToTheLimit()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(1);
    // Seven characters against set 1's limit of 4: the last three go.
    editor.setName(u"ABCDEFG"_s);
    QCOMPARE(editor.name(), u"ABCD"_s);
    QCOMPARE(editor.counter(), u"4/4"_s);
    editor.setSetIndex(3); // limit 0 lifts the limit
    const QString longName = u"A name well beyond every limit"_s;
    editor.setName(longName);
    QCOMPARE(editor.name(), longName);
    // The name has 30 characters, so the counter reads 30/0: the limit is shown as 0 although it
    // no longer cuts.
    QCOMPARE(editor.counter(), u"%1/0"_s.arg(longName.size()));
}

void tst_Editor::standards_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QList<int>>("weapons");
    // The weapons are those after set 1's limit in limitsData: 2,2,3 and five zeros.
    QTest::addRow("set naming its standards") << 1 << u"Four"_s << u"4/4"_s << QList<int>{2, 2, 3, 0, 0, 0, 0, 0};
    QTest::addRow("set without standards, name cut to the limit")
        << 0 << u"Example"_s << u"7/7"_s << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void tst_Editor::standards()
{
    QFETCH(int, set);
    QFETCH(QString, name);
    QFETCH(QString, counter);
    QFETCH(QList<int>, weapons);
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(qint16(set));
    // Starts each slot at weapon 1, which neither row expects, so a slot that Standards left alone
    // would show.
    for (int i = 0; i < 8; ++i)
        editor.setWeaponIndex(i, 1);
    editor.standardsClick();
    // Standards puts the set's display name in place of "NewSet", cut to the limit: "Example Set
    // A" becomes "Example" at limit 7.
    QCOMPARE(editor.name(), name);
    QCOMPARE(editor.counter(), counter);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(weapons[i]));
    QVERIFY(m_notifier.messages.isEmpty());
}

// Standard weapon 9 of slot 3 is not in the list: slots 1 and 2 are set, the rest stay.
void tst_Editor::standardsStopsAtAMissingWeapon()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(6);
    // Weapon 3 differs from the standards 1 and 2, so the slots that were written stand out from
    // those that were not.
    for (int i = 0; i < 8; ++i)
        editor.setWeaponIndex(i, 3);
    editor.standardsClick();
    // The name is set although the weapons fail; its 12 characters fit the limit of 20.
    QCOMPARE(editor.name(), u"Bad Standard"_s);
    const QList<qint16> expected{1, 2, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), expected[i]);
    // One message for the whole click, as the work ends at the first weapon that is missing.
    QCOMPARE(m_notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = m_notifier.messages.first();
    QCOMPARE(m.style, Notifier::Error);
    QVERIFY2(mentionsAll(m.text, {u"Standards"_s, u"slot 3"_s, u"set 6"_s, u"dataWSE.ini"_s}), qPrintable(m.text));
}

// A negative limit stops the set-chosen handling before the limit is applied.
void tst_Editor::negativeLimitIsReported()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(7);
    // The index has already moved to set 7 when the error comes, but the limit is still the 7 of
    // set 0, so "NewSet" stays whole at 6/7.
    QCOMPARE(editor.setIndex(), qint16(7));
    QCOMPARE(editor.nameMaxLength(), 7);
    QCOMPARE(editor.counter(), u"6/7"_s);
    QCOMPARE(m_notifier.messages.size(), 1);
    const QString text = m_notifier.messages.first().text;
    QVERIFY2(mentionsAll(text, {u"name limit"_s, u"set 7"_s, u"dataWSE.ini"_s, u"-3"_s}), qPrintable(text));
}

void tst_Editor::enterKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("creates");
    // Keys come as character codes: 13 is the carriage return that the Enter key sends, while the
    // line feed, 10, must not count as Enter.
    QTest::addRow("Enter") << 13 << true;
    QTest::addRow("line feed") << 10 << false;
    QTest::addRow("blank") << 32 << false;
    QTest::addRow("letter") << int('A') << false;
    QTest::addRow("escape") << 27 << false;
}

void tst_Editor::enterKey()
{
    QFETCH(int, key);
    QFETCH(bool, creates);
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(1);
    editor.standardsClick();
    // A text that no code could equal, so that a key which does nothing can be told from one that
    // creates.
    editor.setCode(u"typed"_s);
    editor.keyPress(key);
    // The name goes out two characters to a line, from name address 23470 on: "Fo" is 46 6F, "ur"
    // is 75 72 at 23472. With every slot at its standard weapon no weapon lines follow.
    QCOMPARE(editor.code(), creates ? u"\"Four\"\r\n81223470 466F\r\n81223472 7572"_s : u"typed"_s);
}

void tst_Editor::createCodeReplacesTheText()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    editor.setSetIndex(1);
    editor.standardsClick();
    // Three parts change the heading only: three numbered titles come in place of one, and the
    // code lines below stay the same.
    editor.setThreeParts(true);
    editor.setCode(u"the user's own text"_s);
    const QString expected = u"\"Four - 1/3\"\r\n\"Four - 2/3\"\r\n\"Four - 3/3\"\r\n81223470 466F\r\n81223472 7572"_s;
    editor.CreateCodeClick();
    QCOMPARE(editor.code(), expected);
    // A second click must give the same text again, not a second copy after the first.
    editor.CreateCodeClick();
    QCOMPARE(editor.code(), expected);
    QVERIFY(m_notifier.messages.isEmpty());
}

// The set-chosen handling is its own event boundary: its error is told and start-up goes on.
void tst_Editor::brokenSetZeroAtStartUp()
{
    Editor editor(m_notifier);
    editor.Load(folderWith(brokenSetZeroData));
    QCOMPARE(m_notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = m_notifier.messages.first();
    QCOMPARE(m.style, Notifier::Error);
    QVERIFY2(mentionsAll(m.text, {u"name limit"_s, u"set 0"_s, u"dataWSE.ini"_s, u"many"_s}), qPrintable(m.text));
    // Although set 0 failed, the rest of start-up must have run: both lists are filled, the slots
    // stand at weapon 0 and the name is untouched.
    QCOMPARE(editor.setItems(), (QStringList{u"Broken"_s, u"Fine"_s}));
    QCOMPARE(editor.setIndex(), qint16(0));
    QCOMPARE(editor.weaponItems(), (QStringList{u"Nothing"_s, u"Example Weapon 1"_s}));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(0));
    QCOMPARE(editor.name(), u"NewSet"_s);

    // Drops the start-up error so that the next check sees only what choosing set 1 brings.
    m_notifier.messages.clear();
    editor.setSetIndex(1);
    QVERIFY(m_notifier.messages.isEmpty());
    // Set 1's limit of 6 holds "NewSet" exactly.
    QCOMPARE(editor.counter(), u"6/6"_s);
}

void tst_Editor::emptySetSectionStillFillsTheWeapons()
{
    Editor editor(m_notifier);
    editor.Load(folderWith("[WeaponSets]\r\n[Weapons]\r\n0=Nothing,00,00,00,00,0\r\n1=Knife,01,00,10,00,1\r\n"));
    QCOMPARE(m_notifier.messages.size(), 1);
    QVERIFY2(m_notifier.messages.first().text.contains(u"set list has no item 0"_s),
             qPrintable(m_notifier.messages.first().text));
    QVERIFY(editor.setItems().isEmpty());
    // An empty list has nothing to choose, hence -1. This differs from a missing file, where the
    // list holds one empty item and the index is 0.
    QCOMPARE(editor.setIndex(), qint16(-1));
    QCOMPARE(editor.weaponItems(), (QStringList{u"Nothing"_s, u"Knife"_s}));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(0));
}

// The windows mirror the state through these signals, so a change made by the program signals too.
void tst_Editor::changesAreSignalled()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    // The spies start after Load, so the signals of start-up are not counted.
    QSignalSpy set(&editor, &Editor::setIndexChanged);
    QSignalSpy name(&editor, &Editor::nameChanged);
    QSignalSpy weapon(&editor, &Editor::weaponIndexChanged);
    QSignalSpy code(&editor, &Editor::codeChanged);

    editor.setSetIndex(1);
    QCOMPARE(set.size(), 1);
    // Limit 4 cuts the name, so it must signal; how often is left open.
    QVERIFY(!name.isEmpty());
    editor.standardsClick();
    // One signal for each slot, even though slots 4 to 8 go from weapon 0 to weapon 0: a write
    // signals without a change of value.
    QCOMPARE(weapon.size(), 8);
    // The slots are written in order and counted from 0, so the last signal carries 7.
    QCOMPARE(weapon.last().first().toInt(), 7);

    editor.CreateCodeClick();
    // The text is put together first and set once, however many lines it has.
    QCOMPARE(code.size(), 1);
}

// Every list gets one empty item; start-up says once where the file was looked for, and
// Create Code stops at the table address.
void tst_Editor::missingDataFile()
{
    const QString folder = folderWith(QByteArray());
    Editor editor(m_notifier);
    editor.Load(folder);
    QVERIFY(!editor.hasGameData());
    // One empty item, which is not the same as an empty list.
    QCOMPARE(editor.setItems(), QStringList{QString()});
    QCOMPARE(editor.weaponItems(), QStringList{QString()});
    QCOMPARE(editor.setIndex(), qint16(0));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(editor.weaponIndex(i), qint16(0));
    QCOMPARE(editor.counter(), u"6/7"_s);
    QCOMPARE(m_notifier.messages.size(), 1);
    QVERIFY2(m_notifier.messages.first().text.contains(QDir::toNativeSeparators(folder)),
             qPrintable(m_notifier.messages.first().text));

    editor.CreateCodeClick();
    // The title line needs no game data and is already in the code when the table address turns
    // out to be missing; it stays there.
    QCOMPARE(editor.code(), u"\"NewSet\"\r\n"_s);
    // The first message is that of start-up, the second comes from this click.
    QCOMPARE(m_notifier.messages.size(), 2);
    const QString text = m_notifier.messages.last().text;
    QVERIFY2(mentionsAll(text, {u"Create Code"_s, u"table address"_s, u"set 0"_s, u"dataWSE.ini"_s}),
             qPrintable(text));
}

// The check works from the one read of start-up; its warning waits until the window asks,
// lists the first ten problems by line, and comes once.
void tst_Editor::gameDataProblemsAreToldOnce()
{
    Editor editor(m_notifier);
    editor.Load(m_limits);
    QVERIFY(m_notifier.messages.isEmpty());
    const qsizetype problems = editor.gameDataProblems().size();
    // With ten or fewer problems there would be no "and … more" line to test below.
    QVERIFY2(problems > 10, qPrintable(QString::number(problems)));
    editor.tellGameDataProblems();
    // The second call must add nothing, hence the one message below.
    editor.tellGameDataProblems();
    QCOMPARE(m_notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = m_notifier.messages.first();
    QCOMPARE(m.style, Notifier::Warning);
    QCOMPARE(m.title, u"Game data"_s);
    QVERIFY2(mentionsAll(m.text, {u"%1 problems"_s.arg(problems), u"dataWSE.ini"_s,
                                  u"\nline 2: set 0 has no name limit and no standard weapons (3 of 12 parameters)"_s,
                                  u"and %1 more"_s.arg(problems - 10)}),
             qPrintable(m.text));
    QCOMPARE(m.text.count(QRegularExpression(u"\\nline \\d+: "_s)), 10);

    m_notifier.messages.clear();
    // A second editor on data without problems: asking it to tell them must stay silent.
    Editor sound(m_notifier);
    sound.Load(folderWith(exampleGameData()));
    QVERIFY(sound.gameDataProblems().isEmpty());
    sound.tellGameDataProblems();
    QVERIFY(m_notifier.messages.isEmpty());
}

// After the UTF-8 mark the names are UTF-8, so "Café" lists as four characters.
void tst_Editor::utf8GameData()
{
    QByteArray data = "\xEF\xBB\xBF" + exampleGameData();
    // The last letter takes two bytes, C3 A9. Read one byte to a character, the name would have
    // five characters, so the size of 4 below proves the UTF-8 reading.
    data.replace("Example Set A", "Caf\xC3\xA9");
    Editor editor(m_notifier);
    editor.Load(folderWith(data));
    QCOMPARE(editor.setItems().first(), u"Caf\u00E9"_s);
    QCOMPARE(editor.setText().size(), 4);
    QVERIFY(editor.gameDataProblems().isEmpty());
    QVERIFY(m_notifier.messages.isEmpty());
}

// Runs with a QCoreApplication and no display, so the Editor must keep working without widgets.
QTEST_GUILESS_MAIN(tst_Editor)
#include "tst_editor.moc"
