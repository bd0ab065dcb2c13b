// The saved-sets window: opened by "Load", mirrors the saved-sets logic and forwards
// clicks, double-clicks, the Delete key and the user's closing.
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

using namespace Qt::StringLiterals;

class TestSavedSetsWindow : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsTheNames();
    void clickingShowsTheDetails();
    void doubleClickLoadsAndHides();
    void deleteKeyDeletesAfterYes();
    void closingDiscardsTheWindow();
    void keys_data();
    void keys();
    void cutTextsShowWholeAsTooltips();

private:
    static QWidget *open(WindowFixture &f);
    static void click(QListWidget *list, int row);
};

QWidget *TestSavedSetsWindow::open(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(QStringLiteral("showsws")), Qt::LeftButton);
    return WindowFixture::savedWindow();
}

void TestSavedSetsWindow::click(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void TestSavedSetsWindow::openingShowsTheNames()
{
    WindowFixture f;
    QVERIFY(!WindowFixture::savedWindow()); // not created at start
    QWidget *saved = open(f);
    QVERIFY(saved && saved->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(saved));
    auto *list = saved->findChild<QListWidget *>(QStringLiteral("swslist"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), u"Alpha");
    QCOMPARE(list->item(2)->text(), u"Gamma");
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(saved->findChild<QLabel *>(QStringLiteral("wsinfo"))->text(), u"[no weapon set selected]");
}

void TestSavedSetsWindow::clickingShowsTheDetails()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QListWidget *>(QStringLiteral("swslist"));
    auto *info = saved->findChild<QLabel *>(QStringLiteral("wsinfo"));
    click(list, 1);
    QCOMPARE(f.savedSets.selection(), 1);
    QVERIFY(info->text().startsWith(QStringLiteral("Name: Beta\nReplaces: Example Set A\n\nWeapon 1: Example Weapon 2\n")));
    QCOMPARE(info->size(), info->sizeHint()); // sized to its text

    // The arrow keys select as the mouse does.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(f.savedSets.selection(), 2);
    QVERIFY(info->text().startsWith(QStringLiteral("Name: Gamma\n")));
}

void TestSavedSetsWindow::doubleClickLoadsAndHides()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QListWidget *>(QStringLiteral("swslist"));
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

    QVERIFY(!saved->isVisible());
    QCOMPARE(WindowFixture::savedWindow(), saved); // hidden, not discarded
    QCOMPARE(f.editor.setIndex(), 1);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("wsname"))->text(), u"Alpha");
    QVERIFY(!f.editor.code().isEmpty());
    QVERIFY(f.notifier.messages.isEmpty());

    // Reopening refills the list with nothing selected and keeps the details.
    const QString details = saved->findChild<QLabel *>(QStringLiteral("wsinfo"))->text();
    QCOMPARE(open(f), saved);
    QVERIFY(saved->isVisible());
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(saved->findChild<QLabel *>(QStringLiteral("wsinfo"))->text(), details);
}

void TestSavedSetsWindow::deleteKeyDeletesAfterYes()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QListWidget *>(QStringLiteral("swslist"));
    click(list, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);

    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].text, u"Are you sure to delete \"Beta\"?");
    QCOMPARE(f.notifier.messages[0].title, u"Delete");
    QCOMPARE(f.notifier.messages[0].style, Notifier::Question);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), u"Gamma");
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(!f.savedBytes().contains("Beta"));

    // No: nothing changes.
    f.notifier.answer = false;
    click(list, 0);
    QTest::mouseClick(saved->findChild<QPushButton *>(QStringLiteral("delws")), Qt::LeftButton);
    QCOMPARE(f.notifier.messages.size(), 2);
    QCOMPARE(list->count(), 2);
}

void TestSavedSetsWindow::closingDiscardsTheWindow()
{
    WindowFixture f;
    QWidget *saved = open(f);
    click(saved->findChild<QListWidget *>(QStringLiteral("swslist")), 0);
    saved->close();
    QCOMPARE(f.savedSets.state(), SavedSetsList::State::Absent);

    QWidget *again = open(f);
    QVERIFY(again && again->isVisible());
    QCOMPARE(again->findChild<QLabel *>(QStringLiteral("wsinfo"))->text(), u"[no weapon set selected]");
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(), [](const QWidget *w) { return w->objectName() == u"savedws"; }),
             1); // the closed one is gone
}

void TestSavedSetsWindow::keys_data()
{
    QTest::addColumn<int>("row");        // selected first; -1 for none
    QTest::addColumn<QString>("focus");  // the control with the focus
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
void TestSavedSetsWindow::keys()
{
    QFETCH(int, row);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, outcome);
    WindowFixture f;
    QWidget *saved = open(f);
    QVERIFY(QTest::qWaitForWindowActive(saved));
    auto *list = saved->findChild<QListWidget *>(u"swslist"_s);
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
        QCOMPARE(list->count(), 2);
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

// A name too long for the list, and details too wide for the window, read whole as tooltips;
// what fits gets none.
void TestSavedSetsWindow::cutTextsShowWholeAsTooltips()
{
    const QString longName = u"A name far too long for the list of saved sets"_s;
    WindowFixture f("[Saved]\r\n0=Short,1,1,0,0,0,0,0,0,0\r\n1=" + longName.toUtf8() + ",1,1,0,0,0,0,0,0,0");
    QWidget *saved = open(f);
    auto *list = saved->findChild<QListWidget *>(u"swslist"_s);
    auto *info = saved->findChild<QLabel *>(u"wsinfo"_s);
    const auto restOver = [list](int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
    };
    restOver(1);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), longName);
    restOver(0);
    QTRY_VERIFY(!QToolTip::isVisible());

    click(list, 0);
    QVERIFY(info->toolTip().isEmpty());
    click(list, 1);
    QVERIFY(info->toolTip().startsWith(u"Name: "_s + longName + u'\n'));
}

QTEST_MAIN(TestSavedSetsWindow)
#include "tst_savedsetswindow.moc"
