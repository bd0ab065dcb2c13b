// The saved-sets window: opened by "Load", mirrors the saved-sets logic and forwards
// clicks, double-clicks, the Delete key and the user's closing.
#include "savedsetswindowtest.h"
#include "testfiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <algorithm>

using namespace Qt::StringLiterals;

// Drives the saved-sets window with synthetic mouse and key events and reads the outcome back from
// the list model, the details label, the logic in f.savedSets, the recorded notifier messages and
// the bytes on disk. Each test builds its own WindowFixture, so a change made in one is not seen
// by the next. The window does not exist until open(f) has run, so that call comes before its
// widgets are looked up by object name. The function ending in _data fills a table, and Qt Test
// runs its namesake once for each row.
class tst_SavedSetsWindow : public SavedSetsWindowTest
{
    Q_OBJECT
private slots:
    void openingShowsTheNames();
    void clickingShowsTheDetails();
    void doubleClickLoadsAndHides();
    void deleteKeyDeletesAfterYes();
    void closingDiscardsTheWindow();
    void anEmptyNameShowsAPlaceholder();
    void cutTextsShowWholeAsTooltips();
    void viewHearsOfEachRow_data();
    void viewHearsOfEachRow();
};

void tst_SavedSetsWindow::openingShowsTheNames()
{
    WindowFixture f;
    QVERIFY(!WindowFixture::savedWindow()); // not created at start
    QWidget *saved = open(f);
    QVERIFY(saved && saved->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(saved));
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(0, 0).data().toString(), u"Alpha");
    QCOMPARE(list->model()->index(2, 0).data().toString(), u"Gamma");
    // A view can have a current row without a selected one, and the other way round, so both are
    // checked; -1 is the row of an invalid index.
    QCOMPARE(list->currentIndex().row(), -1);
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(saved->findChild<QLabel *>(u"wsinfo"_s)->text(), u"[no weapon set selected]");
}

void tst_SavedSetsWindow::clickingShowsTheDetails()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    auto *info = saved->findChild<QLabel *>(u"wsinfo"_s);
    click(list, 1);
    QCOMPARE(f.savedSets.selection(), 1);
    QVERIFY(info->text().startsWith(u"Name: Beta\nReplaces: Example Set A\n\nWeapon 1: Example Weapon 2\n"_s));
    QCOMPARE(info->size(), info->sizeHint()); // sized to its text

    // The arrow keys select as the mouse does.
    list->setFocus();
    // The click left row 1 current, so one Down lands on row 2, Gamma.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(f.savedSets.selection(), 2);
    QVERIFY(info->text().startsWith(u"Name: Gamma\n"_s));
}

void tst_SavedSetsWindow::doubleClickLoadsAndHides()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    // visualRect() answers in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list itself.
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

    QVERIFY(!saved->isVisible());
    QCOMPARE(WindowFixture::savedWindow(), saved); // hidden, not discarded
    // Alpha's entry holds 1 in the field after its name, and that field is the set index.
    QCOMPARE(f.editor.setIndex(), 1);
    QCOMPARE(f.control<QLineEdit>(u"wsname"_s)->text(), u"Alpha");
    QVERIFY(!f.editor.code().isEmpty());
    QVERIFY(f.notifier.messages.isEmpty());

    // Reopening refills the list with nothing selected and keeps the details.
    const QString details = saved->findChild<QLabel *>(u"wsinfo"_s)->text();
    // The same window comes back, so the list pointer found before the double-click is still good.
    QCOMPARE(open(f), saved);
    QVERIFY(saved->isVisible());
    QCOMPARE(list->currentIndex().row(), -1);
    QCOMPARE(saved->findChild<QLabel *>(u"wsinfo"_s)->text(), details);
}

void tst_SavedSetsWindow::deleteKeyDeletesAfterYes()
{
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    click(list, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);

    // The notifier records the question and answers it at once, so no dialog blocks the test; the
    // answer is Yes until the test sets it to false.
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].text, u"Are you sure to delete \"Beta\"?");
    QCOMPARE(f.notifier.messages[0].title, u"Delete");
    QCOMPARE(f.notifier.messages[0].style, Notifier::Question);
    QCOMPARE(list->model()->rowCount(), 2);
    // Gamma moves up from row 2 to row 1, and the delete leaves no row selected.
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"Gamma");
    QCOMPARE(list->currentIndex().row(), -1);
    QVERIFY(!f.savedBytes().contains("Beta"));

    // No: nothing changes.
    f.notifier.answer = false;
    // The delete cleared the selection, so a set has to be clicked again before the button has one
    // to ask about.
    click(list, 0);
    QTest::mouseClick(saved->findChild<QPushButton *>(u"delws"_s), Qt::LeftButton);
    // Only the question is added: a refused delete brings no message of its own.
    QCOMPARE(f.notifier.messages.size(), 2);
    QCOMPARE(list->model()->rowCount(), 2);
}

void tst_SavedSetsWindow::closingDiscardsTheWindow()
{
    WindowFixture f;
    QWidget *saved = open(f);
    click(saved->findChild<QAbstractItemView *>(u"swslist"_s), 0);
    saved->close();
    // Closing ends in Absent, unlike the double-click, which only hides the window; the old
    // pointer is not used from here on.
    QCOMPARE(f.savedSets.state(), SavedSetsList::State::Absent);

    QWidget *again = open(f);
    QVERIFY(again && again->isVisible());
    QCOMPARE(again->findChild<QLabel *>(u"wsinfo"_s)->text(), u"[no weapon set selected]");
    // Comparing the old and new pointers would prove nothing, as a new window may get the freed
    // address; counting the top-level windows of that name does.
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(), [](const QWidget *w) { return w->objectName() == u"savedws"; }),
             1); // the closed one is gone
}

// An empty name is listed as a dimmed placeholder, not as an invisible row; the store and
// the file keep it empty.
void tst_SavedSetsWindow::anEmptyNameShowsAPlaceholder()
{
    // After the name come the set index and eight weapon indexes: Alpha has set 1 and weapons 1,
    // 2, 3 and five zeros. Entry 1 has nothing between the equals sign and the first comma, which
    // is an empty name.
    const QByteArray saved = "[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0\r\n1=,0,2,2,2,2,0,0,0,0\r\n";
    WindowFixture f(saved);
    QWidget *window = open(f);
    auto *list = window->findChild<QAbstractItemView *>(u"swslist"_s);
    const QModelIndex empty = list->model()->index(1, 0);
    QCOMPARE(empty.data().toString(), u"(no name)");
    QCOMPARE(empty.data(Qt::ForegroundRole).value<QColor>(), QColor(175, 140, 30));
    // An invalid value leaves an ordinary row in the view's own text colour.
    QVERIFY(!list->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    QVERIFY(f.savedSets.name(1).isEmpty());
    click(static_cast<QAbstractItemView *>(list), 1);
    // The logic's text ends its lines with \r\n, while the label in the other tests shows \n.
    QVERIFY(f.savedSets.info().startsWith(u"Name: \r\n"_s));
    QCOMPARE(f.savedBytes(), saved);
}

// A name too long for the list, and details too wide for the window, read whole as tooltips;
// what fits gets none.
void tst_SavedSetsWindow::cutTextsShowWholeAsTooltips()
{
    const QString longName = u"A name far too long for the list of saved sets"_s;
    // The two sets differ only in their names, so the length of the name alone decides which one
    // gets a tooltip.
    WindowFixture f("[Saved]\r\n0=Short,1,1,0,0,0,0,0,0,0\r\n1=" + longName.toUtf8() + ",1,1,0,0,0,0,0,0,0");
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    auto *info = saved->findChild<QLabel *>(u"wsinfo"_s);
    // Sends the help event directly rather than hovering until Qt raises it; the event needs the
    // point both in the viewport and on the screen.
    const auto restOver = [list](int row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
    };
    restOver(1);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), longName);
    // The long name goes first so that the short one has a visible tooltip to take down. Qt hides
    // a tooltip after a short delay, hence the polling.
    restOver(0);
    QTRY_VERIFY(!QToolTip::isVisible());

    click(list, 0);
    QVERIFY(info->toolTip().isEmpty());
    click(list, 1);
    QVERIFY(info->toolTip().startsWith(u"Name: "_s + longName + u'\n'));
}

void tst_SavedSetsWindow::viewHearsOfEachRow_data()
{
    // Either a plain word for an action in the editor, or "file:" or "file then save:" followed by
    // the entries to write to disk, separated by \n.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("selected");      // before the change
    QTest::addColumn<QStringList>("names"); // shown after it
    QTest::addColumn<int>("selection");     // after it
    QTest::addColumn<QString>("told"); // what the view heard: "removed 0", "inserted 3", "changed 2", "reset", "nothing"
    QTest::addColumn<QString>("details"); // the label's first line after it
    // In the three delete rows the label keeps the text of the set just deleted, although nothing
    // is selected any more.
    QTest::addRow("delete of the first")
        << u"delete"_s << 0 << QStringList{u"Beta"_s, u"Gamma"_s} << -1 << u"removed 0"_s << u"Name: Alpha"_s;
    QTest::addRow("delete of a middle one")
        << u"delete"_s << 1 << QStringList{u"Alpha"_s, u"Gamma"_s} << -1 << u"removed 1"_s << u"Name: Beta"_s;
    QTest::addRow("delete of the last") << u"delete"_s << 2 << QStringList{u"Alpha"_s, u"Beta"_s} << -1
                                        << u"removed 2"_s << u"Name: Gamma"_s;
    QTest::addRow("save of a new set") << u"save new"_s << 1
                                       << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s} << 1
                                       << u"inserted 3"_s << u"Name: Beta"_s;
    // The names stay the same, so the list has nothing to redraw, yet the label must be filled
    // again: weapon slot 0 set to index 3 reads as "Weapon 1: Example Weapon 3".
    QTest::addRow("save of an existing set, the details follow")
        << u"save existing"_s << 1 << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s} << 1 << u"nothing"_s
        << u"Weapon 1: Example Weapon 3"_s;
    QTest::addRow("another program saved a set")
        << u"file:0=Alpha,1,1,2,3,0,0,0,0,0\n1=Beta,0,2,2,2,2,0,0,0,0\n2=Gamma,0,3,0,0,0,0,0,0,1\n3=Delta,0,0,0,0,0,0,0,0,0"_s
        << 1 << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s} << 1 << u"inserted 3"_s << u"Name: Beta"_s;
    // Beta was selected at row 1 and now stands at row 0; the selection goes with the set, not
    // with the row number.
    QTest::addRow("another program deleted the first")
        << u"file:0=Beta,0,2,2,2,2,0,0,0,0\n1=Gamma,0,3,0,0,0,0,0,0,1"_s << 1 << QStringList{u"Beta"_s, u"Gamma"_s}
        << 0 << u"removed 0"_s << u"Name: Beta"_s;
    // Two of the old rows differ and a fourth is new, which no single row change describes, so a
    // reset is expected; Beta is still at row 1 and stays selected.
    QTest::addRow("the file changed wholesale")
        << u"file:0=One,0,0,0,0,0,0,0,0,0\n1=Beta,0,2,2,2,2,0,0,0,0\n2=Two,0,0,0,0,0,0,0,0,0\n3=Three,0,0,0,0,0,0,0,0,0"_s
        << 1 << QStringList{u"One"_s, u"Beta"_s, u"Two"_s, u"Three"_s} << 1 << u"reset"_s << u"Name: Beta"_s;
    // The list showed Alpha, Beta, Gamma; the file lost Gamma and the save puts Delta in third
    // place. Before and after there are three rows, so only row 2 changes.
    QTest::addRow("a save onto a file another program changed")
        << u"file then save:0=Alpha,1,1,2,3,0,0,0,0,0\n1=Beta,0,2,2,2,2,0,0,0,0"_s << 1
        << QStringList{u"Alpha"_s, u"Beta"_s, u"Delta"_s} << 1 << u"changed 2"_s << u"Name: Beta"_s;
}

// A change tells the view of its one row, never of all of them; the selection and the
// details follow the logic.
void tst_SavedSetsWindow::viewHearsOfEachRow()
{
    QFETCH(QString, change);
    QFETCH(int, selected);
    QFETCH(QStringList, names);
    QFETCH(int, selection);
    QFETCH(QString, told);
    QFETCH(QString, details);
    WindowFixture f;
    QWidget *saved = open(f);
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    auto *info = saved->findChild<QLabel *>(u"wsinfo"_s);
    click(list, selected);
    QAbstractItemModel *model = list->model();
    // The spies start after the click, so they hold only what the change itself causes.
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    if (change == u"delete") {
        QTest::mouseClick(saved->findChild<QPushButton *>(u"delws"_s), Qt::LeftButton);
    } else if (change == u"save new" || change == u"save existing") {
        f.editor.setSetIndex(0);
        f.editor.setName(change == u"save new" ? u"Delta"_s : u"Beta"_s);
        f.editor.setWeaponIndex(0, 3);
        QVERIFY(f.session.saveClick());
    } else {
        // What another program leaves in the file, its lines after the colon.
        const QString lines = change.section(u':', 1).replace(u'\n', u"\r\n"_s);
        writeFile(f.dir.filePath(u"savedWS.ini"_s), "[Saved]\r\n" + lines.toLatin1());
        // No refresh comes between the write and this save, so the save itself has to take in what
        // the other program left.
        if (change.startsWith(u"file then save")) {
            f.editor.setSetIndex(0);
            f.editor.setName(u"Delta"_s);
            QVERIFY(f.session.saveClick());
        } else {
            // Called directly so that the test need not wait for the change on disk to be noticed.
            QVERIFY(f.store.refresh());
        }
    }

    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.append(model->index(row, 0).data().toString());
    QCOMPARE(shown, names);
    QCOMPARE(list->currentIndex().row(), selection);
    QCOMPARE(f.savedSets.selection(), qint16(selection));
    // contains() and not startsWith(), because the row that expects a weapon line looks for text
    // below the name.
    QVERIFY2(info->text().contains(details), qPrintable(info->text()));
    // Row signals carry parent, first and last, so argument 1 is the row; dataChanged carries its
    // top left index as argument 0. Entries are grouped by kind of signal, not by time, and any
    // extra one makes the joined text differ from the expected one.
    QStringList heard;
    for (const QList<QVariant> &args : removed)
        heard.append(u"removed %1"_s.arg(args.at(1).toInt()));
    for (const QList<QVariant> &args : inserted)
        heard.append(u"inserted %1"_s.arg(args.at(1).toInt()));
    for (const QList<QVariant> &args : changed)
        heard.append(u"changed %1"_s.arg(args.at(0).toModelIndex().row()));
    if (!reset.isEmpty())
        heard.append(u"reset"_s);
    QCOMPARE(heard.isEmpty() ? u"nothing"_s : heard.join(u", "_s), told);
}

// Supplies main() with a QApplication; the .moc file included after it holds the meta-object code
// for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(tst_SavedSetsWindow)
#include "tst_savedsetswindow.moc"
