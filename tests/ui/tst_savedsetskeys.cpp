// The saved-sets window at the keyboard: moving in the list, the filter that typing opens,
// Enter and Escape, and the undo of a delete by its button or Ctrl+Z.
#include "savedsetswindowtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

class tst_SavedSetsKeys : public SavedSetsWindowTest
{
    Q_OBJECT
private slots:
    void keysMoveAsInAList();
    void filterShowsTheNamesThatHoldItsText();
    void aDeleteCanBeUndone();
    void keys_data();
    void keys();
};

// Home and End go to the first and the last set, the arrow keys from one to the next,
// and Tab leaves the list.
void tst_SavedSetsKeys::keysMoveAsInAList()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    click(list, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(f.savedSets.selection(), 2);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(f.savedSets.selection(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(f.savedSets.selection(), 1);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(f.savedSets.selection(), 1);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!list->hasFocus());
}

// Typing in the list opens the filter over its bottom edge; the list shows the names that
// hold the text, ignoring case, and the details, Delete and Load act on the set selected
// as shown. Escape clears the filter, a second one closes the window.
void tst_SavedSetsKeys::filterShowsTheNamesThatHoldItsText()
{
    WindowFixture f(threeSavedSets() + "3=Malpha,0,1,0,0,0,0,0,0,0\r\n");
    QWidget *saved = open(f);
    saved->activateWindow();
    QTRY_VERIFY(saved->isActiveWindow());
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    auto *filter = saved->findChild<QLineEdit *>(u"swsfilter"_s);
    const QRect listPlace = list->geometry();
    QVERIFY(!filter->isVisible());
    const auto shown = [list] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names.append(list->model()->index(row, 0).data().toString());
        return names;
    };

    list->setFocus();
    QTest::keyClick(list, Qt::Key_A);
    QVERIFY(filter->isVisible() && filter->hasFocus());
    QVERIFY(listPlace.contains(filter->geometry()));
    QCOMPARE(filter->geometry().bottom(), listPlace.bottom());
    QCOMPARE(list->geometry(), listPlace);
    QTest::keyClicks(filter, u"LP"_s);
    QCOMPARE(shown(), QStringList({u"Alpha"_s, u"Malpha"_s}));

    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(f.savedSets.selection(), 3);
    QVERIFY(f.savedSets.info().startsWith(u"Name: Malpha\r\n"_s));
    QTest::mouseClick(saved->findChild<QPushButton *>(u"delws"_s), Qt::LeftButton);
    QCOMPARE(f.notifier.messages.last().text, u"Are you sure to delete \"Malpha\"?");
    QVERIFY(!f.savedBytes().contains("Malpha"));
    QCOMPARE(shown(), QStringList({u"Alpha"_s}));

    click(list, 0);
    QCOMPARE(f.savedSets.selection(), 0);
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    QVERIFY(!filter->isVisible());
    QCOMPARE(shown(), QStringList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));
    QCOMPARE(list->currentIndex().row(), 0); // the set stays selected
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(filter->isVisible() && filter->text().isEmpty());
    QTest::keyClicks(filter, u"gam"_s);
    QTest::keyClick(filter, Qt::Key_Return); // nothing selected as shown: nothing loads
    QVERIFY(saved->isVisible());
    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Return);
    QVERIFY(!saved->isVisible());
    QCOMPARE(f.editor.name(), u"Gamma");
}

// After the question and the delete, the note says what went and the Undo button, or
// Ctrl+Z, puts it back at its place; then there is nothing more to undo.
void tst_SavedSetsKeys::aDeleteCanBeUndone()
{
    WindowFixture f;
    const QByteArray before = f.savedBytes();
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    auto *undo = saved->findChild<QPushButton *>(u"undows"_s);
    auto *note = saved->findChild<QLabel *>(u"savedNote"_s);
    QVERIFY(!undo->isVisible());
    click(list, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.notifier.messages.size(), 1); // the question is still asked
    QCOMPARE(list->model()->rowCount(), 2);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), u"\"Beta\" deleted");
    QVERIFY(undo->isVisible());
    QVERIFY(!note->geometry().intersects(undo->geometry()));

    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"Beta");
    QCOMPARE(f.savedBytes(), before.chopped(2));
    QCOMPARE(note->text(), u"\"Beta\" is back");
    QVERIFY(!undo->isVisible());

    click(list, 2);
    QTest::mouseClick(saved->findChild<QPushButton *>(u"delws"_s), Qt::LeftButton);
    QVERIFY(undo->isVisible());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(list->model()->index(2, 0).data().toString(), u"Gamma");
    QCOMPARE(f.savedBytes(), before.chopped(2));
}

void tst_SavedSetsKeys::keys_data()
{
    QTest::addColumn<int>("row");       // selected first; -1 for none
    QTest::addColumn<QString>("focus"); // the control with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome"); // "loaded", "deleted", "closed" or "nothing"
    QTest::addRow("Enter on the list loads") << 1 << u"swslist"_s << int(Qt::Key_Return) << u"loaded"_s;
    QTest::addRow("keypad Enter loads") << 0 << u"swslist"_s << int(Qt::Key_Enter) << u"loaded"_s;
    QTest::addRow("Enter with nothing selected") << -1 << u"swslist"_s << int(Qt::Key_Return) << u"nothing"_s;
    QTest::addRow("Enter on Delete presses it") << 1 << u"delws"_s << int(Qt::Key_Return) << u"deleted"_s;
    QTest::addRow("Enter on Load presses it") << 2 << u"loadws"_s << int(Qt::Key_Return) << u"loaded"_s;
    QTest::addRow("Escape closes") << 1 << u"swslist"_s << int(Qt::Key_Escape) << u"closed"_s;
}

// Keys as a list user expects them: Enter loads (or presses the button that has the
// focus), Escape closes the window as its close box does.
void tst_SavedSetsKeys::keys()
{
    QFETCH(int, row);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    WindowFixture f;
    QWidget *saved = open(f);
    QVERIFY(QTest::qWaitForWindowActive(saved));
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    if (row >= 0)
        click(list, row);
    auto *target = saved->findChild<QWidget *>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    if (outcome == u"loaded") {
        QVERIFY(!saved->isVisible());
        QCOMPARE(f.savedSets.state(), SavedSetsList::State::Hidden);
        // The name as loading cuts it to the replaced set's display name.
        QVERIFY(!f.editor.name().isEmpty() && f.store.name(qint16(row)).startsWith(f.editor.name()));
        QVERIFY(!f.editor.code().isEmpty());
    } else if (outcome == u"deleted") {
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(f.notifier.messages.first().title, u"Delete");
    } else if (outcome == u"closed") {
        QCOMPARE(f.savedSets.state(), SavedSetsList::State::Absent);
    } else {
        QVERIFY(saved->isVisible());
        QCOMPARE(f.savedSets.state(), SavedSetsList::State::Shown);
        QVERIFY(f.editor.code().isEmpty());
        QVERIFY(f.notifier.messages.isEmpty());
    }
}

QTEST_MAIN(tst_SavedSetsKeys)
#include "tst_savedsetskeys.moc"
