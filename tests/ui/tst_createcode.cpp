// Create Code from the main window: the keys that make the code, its undo, and the marks
// on a code that is out of date, not whole or cut short by a character the game lacks.
#include "ini/lineends.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

using namespace Qt::StringLiterals;

class tst_CreateCode : public QObject
{
    Q_OBJECT
private slots:
    void enterCreatesTheCode_data();
    void enterCreatesTheCode();
    void enterInAnOpenList();
    void createCodeIsOneUndoableEdit();
    void shiftEnterTypesALineBreakInTheCode();
    void staleCodeIsMarked_data();
    void staleCodeIsMarked();
    void staleMarkGoesWithTheChoicesBack();
    void aCharacterTheGameLacksIsTold();
    void stoppedCodeIsMarkedIncomplete();
};

void tst_CreateCode::enterCreatesTheCode_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("codeChanges");
    QTest::addRow("in the name box") << u"wsname"_s << 1;
    QTest::addRow("in the set list") << u"wslist"_s << 1;
    QTest::addRow("in a weapon list") << u"wp(3)"_s << 1;
    QTest::addRow("in the code box, which does not take the key") << u"code"_s << 1;
}

void tst_CreateCode::enterCreatesTheCode()
{
    QFETCH(QString, control);
    QFETCH(int, codeChanges);
    WindowFixture f;
    QVERIFY(f.active);
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    const QString created = f.editor.code();
    QVERIFY(created.contains(u"\r\n"_s));
    f.editor.setCode(QString());

    QWidget *target = f.control<QWidget>(control);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy changes(&f.editor, &Editor::codeChanged);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(changes.count(), codeChanges);
    QCOMPARE(f.editor.code(), created);
    QCOMPARE(f.control<QPlainTextEdit>(u"code"_s)->toPlainText().replace(u'\n', u"\r\n"_s), f.editor.code());
}

void tst_CreateCode::staleCodeIsMarked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addRow("the set") << u"set"_s;
    QTest::addRow("a weapon") << u"weapon"_s;
    QTest::addRow("the name") << u"name"_s;
    QTest::addRow("3-Part-Code") << u"parts"_s;
    QTest::addRow("Standards") << u"standards"_s;
}

// After Create Code a change of the choices dims the code and says why; the text stays,
// and the next Create Code, or loading a saved set, clears the mark.
void tst_CreateCode::staleCodeIsMarked()
{
    QFETCH(QString, change);
    WindowFixture f;
    auto *code = f.control<QPlainTextEdit>(u"code"_s);
    const QColor normal = code->palette().color(QPalette::Text);
    f.editor.setWeaponIndex(0, 3); // before any code: nothing to mark
    QVERIFY(!f.editor.codeStale());
    QTest::mouseClick(f.control<QPushButton>(u"createcode"_s), Qt::LeftButton);
    const QString text = code->toPlainText();
    QVERIFY(!f.editor.codeStale());

    if (change == u"set") {
        f.editor.setSetIndex(2);
    } else if (change == u"weapon") {
        f.editor.setWeaponIndex(5, 2);
    } else if (change == u"name") {
        QTest::keyClicks(f.control<QLineEdit>(u"wsname"_s), u"x"_s);
    } else if (change == u"parts") {
        QTest::mouseClick(f.control<QCheckBox>(u"code3parts"_s), Qt::LeftButton);
    } else {
        QTest::mouseClick(f.control<QPushButton>(u"getstandard"_s), Qt::LeftButton);
    }
    QVERIFY(f.editor.codeStale());
    QCOMPARE(code->toPlainText(), text);
    QVERIFY(code->palette().color(QPalette::Text) != normal);
    QCOMPARE(code->toolTip(), u"Press Create Code for the current choices");

    QTest::mouseClick(f.control<QPushButton>(u"createcode"_s), Qt::LeftButton);
    QVERIFY(!f.editor.codeStale());
    QCOMPARE(code->palette().color(QPalette::Text), normal);
    QVERIFY(code->toolTip().isEmpty());

    f.editor.setWeaponIndex(7, 1);
    QVERIFY(f.editor.codeStale());
    f.savedSets.open();
    f.savedSets.select(0);
    f.savedSets.loadClick();
    QVERIFY(!f.editor.codeStale());
}

// Putting the choices back as the code was made clears the mark; an edit of the code
// itself leaves the choices and the mark as they are.
void tst_CreateCode::staleMarkGoesWithTheChoicesBack()
{
    WindowFixture f;
    auto *code = f.control<QPlainTextEdit>(u"code"_s);
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    f.editor.setWeaponIndex(0, 2);
    f.editor.setName(u"Other"_s);
    QVERIFY(f.editor.codeStale());
    f.editor.setWeaponIndex(0, 3);
    QVERIFY(f.editor.codeStale());
    f.editor.setName(u"NewSet"_s);
    QVERIFY(!f.editor.codeStale());
    QVERIFY(code->toolTip().isEmpty());
    code->setPlainText(u"edited by hand"_s);
    QVERIFY(!f.editor.codeStale());
}

// The code writes 00 for a character the game's table lacks, which ends the name there:
// the counter's tooltip and the note after Create Code say so; the code is as it was.
void tst_CreateCode::aCharacterTheGameLacksIsTold()
{
    WindowFixture f;
    f.editor.setSetIndex(2); // no limit
    auto *counter = f.control<QLabel>(u"lbl(10)"_s);
    f.editor.setName(u"cafe"_s);
    QVERIFY(counter->toolTip().isEmpty());
    f.editor.setName(u"café au lait"_s);
    const QString said = u"the game shows \"caf\", since é is not among the game's characters"_s;
    QCOMPARE(counter->toolTip(), said);
    QTest::mouseClick(f.control<QPushButton>(u"createcode"_s), Qt::LeftButton);
    auto *note = f.window.findChild<QLabel *>(u"codeNote"_s);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), said);
    QVERIFY2(f.editor.code().contains(u" 6600\r\n"_s), qPrintable(f.editor.code())); // "f", then 00 for "é"
    f.editor.setName(u"é"_s);
    QCOMPARE(counter->toolTip(), u"the game shows \"\", since é is not among the game's characters");
}

// What was written before the stop stays in the box, dimmed, and says it is not whole;
// a Create Code that runs to its end takes the mark away.
void tst_CreateCode::stoppedCodeIsMarkedIncomplete()
{
    QByteArray data = windowGameData();
    data.replace("0=Example Set A,12340,23450,", "0=Example Set A,12340,234G0,");
    WindowFixture f(threeSavedSets(), data);
    auto *code = f.control<QPlainTextEdit>(u"code"_s);
    const QColor normal = code->palette().color(QPalette::Text);
    f.editor.setWeaponIndex(0, 3);
    QTest::mouseClick(f.control<QPushButton>(u"createcode"_s), Qt::LeftButton);
    QCOMPARE(f.notifier.messages.size(), 1);
    QVERIFY(f.notifier.messages[0].text.startsWith(u"Create Code stopped: "_s));
    QVERIFY(code->toPlainText().startsWith(u"\"NewSet\"\n80"_s));
    QVERIFY(f.editor.codeIncomplete());
    QCOMPARE(code->palette().color(QPalette::Text), QColor(175, 140, 30));
    QCOMPARE(code->toolTip(), u"Create Code stopped: this code is incomplete");
    f.editor.setWeaponIndex(1, 1); // out of date as well: not whole is what it says
    QCOMPARE(code->toolTip(), u"Create Code stopped: this code is incomplete");

    f.editor.setSetIndex(1);
    QTest::mouseClick(f.control<QPushButton>(u"createcode"_s), Qt::LeftButton);
    QCOMPARE(f.notifier.messages.size(), 1);
    QVERIFY(!f.editor.codeIncomplete());
    QCOMPARE(code->palette().color(QPalette::Text), normal);
    QVERIFY(code->toolTip().isEmpty());
}

// In an open drop-down Enter chooses the item, then the code is made once, for that item.
void tst_CreateCode::enterInAnOpenList()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *wp = f.control<QComboBox>(u"wp(0)"_s);
    wp->setFocus();
    wp->showPopup();
    QAbstractItemView *view = wp->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(3, 0));
    QSignalSpy changes(&f.editor, &Editor::codeChanged);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_COMPARE(changes.count(), 1);
    QTest::qWait(20);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.editor.weaponIndex(0), qint16(3));
    QVERIFY(!view->isVisible());
    QVERIFY2(f.editor.code().contains(u" 0003\r\n"_s), qPrintable(f.editor.code()));
}

// The player's own text comes back with Ctrl+Z and the new code with Ctrl+Shift+Z; the
// caret waits at the end of the code, so that typing on harms no line of it.
void tst_CreateCode::createCodeIsOneUndoableEdit()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *code = f.control<QPlainTextEdit>(u"code"_s);
    code->setFocus();
    QTest::keyClicks(code, u"my notes"_s);
    f.editor.setWeaponIndex(0, 3);
    QTest::keyClick(code, Qt::Key_Return);
    const QString made = code->toPlainText();
    QVERIFY(made.startsWith(u"\"NewSet\"\n80"_s));
    QCOMPARE(code->textCursor().position(), int(made.size()));

    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(code->toPlainText(), u"my notes");
    QCOMPARE(f.editor.code(), u"my notes");
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(code->toPlainText(), made);
    QCOMPARE(f.editor.code(), LineEnds::toCrLf(made));
}

void tst_CreateCode::shiftEnterTypesALineBreakInTheCode()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *code = f.control<QPlainTextEdit>(u"code"_s);
    code->setFocus();
    QSignalSpy made(&f.editor, &Editor::codeChanged);
    QTest::keyClicks(code, u"ab"_s);
    QTest::keyClick(code, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(code, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::keyClicks(code, u"c"_s);
    QCOMPARE(code->toPlainText(), u"ab\n\nc");
    QCOMPARE(code->document()->blockCount(), 3);
    QCOMPARE(f.editor.code(), u"ab\r\n\r\nc");
    QVERIFY(!f.editor.code().startsWith(u"\""_s));

    // Elsewhere Shift+Enter is an Enter like any other.
    auto *wsname = f.control<QLineEdit>(u"wsname"_s);
    wsname->setFocus();
    QTest::keyClick(wsname, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(f.editor.code().startsWith(u"\"NewSet\"\r\n80"_s));
}

QTEST_MAIN(tst_CreateCode)
#include "tst_createcode.moc"
