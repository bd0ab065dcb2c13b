// Reading a code back from the clipboard with Ctrl+Shift+V: the choices it gives, the name
// limit after a load, and short messages for what is no code.
#include "app/gamedata.h"
#include "codeboxfixture.h"
#include "codefile.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

class tst_CodeBoxReadBack : public QObject
{
    Q_OBJECT
private slots:
    void readCodeBackFromTheClipboard();
    void readBackAfterLoad_data();
    void readBackAfterLoad();
    void readBackMessagesAreShort_data();
    void readBackMessagesAreShort();
};

// Ctrl+Shift+V puts the first code on the clipboard into the editor as a user's choices
// would, makes its code and says what was read; a text that is no code changes nothing.
void tst_CodeBoxReadBack::readCodeBackFromTheClipboard()
{
    WindowFixture f;
    QVERIFY(f.active);
    // Made in the same window first: set 1, three parts, a name of its own.
    f.editor.setSetIndex(1);
    f.editor.setName(u"Mine"_s);
    f.editor.setWeaponIndex(0, 3);
    f.editor.setWeaponIndex(7, 2);
    f.editor.setThreeParts(true);
    f.editor.CreateCodeClick();
    const QString made = f.editor.code();
    QGuiApplication::clipboard()->setText(CheatFormats::render(CheatFormats::Format::RetroArch, made));
    f.editor.setSetIndex(0);
    f.editor.setThreeParts(false);
    f.editor.setCode(QString());

    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.editor.setIndex(), qint16(1));
    QCOMPARE(f.editor.name(), u"Mine"_s);
    QCOMPARE(f.editor.weaponIndex(0), qint16(3));
    QCOMPARE(f.editor.weaponIndex(7), qint16(2));
    QVERIFY(f.editor.threeParts());
    QCOMPARE(f.editor.code(), made);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), f.editor.counter());
    QVERIFY2(note(f)->text().contains(u"set 1 (Short Set), name \"Mine\""_s), qPrintable(note(f)->text()));
    QVERIFY(f.notifier.messages.isEmpty());

    QGuiApplication::clipboard()->setText(u"\"Mine\"\n81223470 4D69\n"_s);
    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages.first().title, u"Read code back"_s);
    QVERIFY2(f.notifier.messages.first().text.contains(u"line 2"_s), qPrintable(f.notifier.messages.first().text));
    QCOMPARE(f.editor.code(), made);
}

// Load takes the replaced set's display name as the name limit, which may hold more than the
// set's own limit: the code it makes reads back as itself, with the limit that holds its name.
void tst_CodeBoxReadBack::readBackAfterLoad_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint32>("limit");
    // Set 0 "Example Set A" takes 8 characters, set 1 "Short Set" 4, set 2 "Open Set" any number.
    QTest::addRow("a name longer than the set's limit")
        << QByteArray("[Saved]\r\n0=Twelve chars,0,1,2,3,0,0,0,0,0") << u"Twelve chars"_s << 13;
    QTest::addRow("a display name of 9, a limit of 4")
        << QByteArray("[Saved]\r\n0=Abcdefghijk,1,1,2,3,0,0,0,0,0") << u"Abcdefghi"_s << 9;
    QTest::addRow("a name within the set's limit")
        << QByteArray("[Saved]\r\n0=Abc,1,0,0,0,0,0,0,0,1") << u"Abc"_s << 4;
    QTest::addRow("a set without a limit, a display name of 8")
        << QByteArray("[Saved]\r\n0=Abcdefghijk,2,1,2,3,0,0,0,0,0") << u"Abcdefgh"_s << 0;
}

void tst_CodeBoxReadBack::readBackAfterLoad()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, name);
    QFETCH(qint32, limit);
    WindowFixture f(saved);
    QVERIFY(f.active);
    QVERIFY(f.session.load(0));
    const QString made = f.editor.code();
    QCOMPARE(f.editor.name(), name);
    QGuiApplication::clipboard()->setText(CheatFormats::render(CheatFormats::Format::RetroArch, made));
    f.editor.setSetIndex(0); // another set and its limit in between
    f.editor.setName(u"Other"_s);
    f.editor.CreateCodeClick();

    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.editor.code(), made);
    QCOMPARE(f.editor.name(), name);
    QCOMPARE(f.editor.nameMaxLength(), limit);
    QCOMPARE(f.control<QLineEdit>(u"wsname"_s)->text(), name);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), f.editor.counter());
}

// What the clipboard holds may be megabytes on one line: the message quotes a short part of
// it, and nothing changes.
void tst_CodeBoxReadBack::readBackMessagesAreShort_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("told");
    const QString huge(3'000'000, u'x');
    QTest::addRow("a line of 3 MB") << huge + u"\n"_s << u"line 1 is neither"_s;
    QTest::addRow("a name of 3 MB") << u"\""_s + huge + u"\"\n80999990 0001\n"_s << u"line 1"_s;
    // A code made without a limit: its name is longer than any limit set 1 has in the window.
    QTemporaryDir dir;
    writeFile(dir.filePath(u"dataWSE.ini"_s), windowGameData());
    clsINI data;
    data.ReadFile(dir.filePath(u"dataWSE.ini"_s));
    CodeReader::Code tooLong;
    tooLong.set = 1;
    tooLong.name = u"Abcdefghij"_s;
    QTest::addRow("a name no limit of the set holds")
        << plainCodes(GameData::rowsOf(data), {tooLong})
        << u"the name \"Abcdefghij\" has 10 characters; set 1 (Short Set) takes at most 9"_s;
}

void tst_CodeBoxReadBack::readBackMessagesAreShort()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, told);
    WindowFixture f;
    QVERIFY(f.active);
    f.editor.CreateCodeClick();
    const QString before = f.editor.code();
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.notifier.messages.size(), 1);
    const QString text = f.notifier.messages.first().text;
    QVERIFY2(text.size() < 300 && !text.contains(QString(101, u'x')), qPrintable(text.left(600)));
    QVERIFY2(text.contains(told), qPrintable(text.left(600)));
    QCOMPARE(f.editor.code(), before);
    QCOMPARE(f.editor.setIndex(), qint16(0));
}

QTEST_MAIN(tst_CodeBoxReadBack)
#include "tst_codeboxreadback.moc"
