// The main window mirrors the editor and forwards the user's events to it: its lists, its
// focus, its start without a display and its closing. Create Code from the window is in
// tst_createcode.
#include "programrun.h"
#include "ui/uistyle.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startUpFillsTheLists();
    void choosingASetCutsTheName();
    void aLimitOfZeroLetsTypingGoOn();
    void scrollingTheOpenListAppliesTheLimit();
    void openListsArePlainListsInTheWindowColours();
    void openListRowsHoldAccents();
    void focusIsShown();
    void focusIsShownFromTheStart();
    void withoutADisplay_data();
    void withoutADisplay();
    void saveShowsTheSaveBox();
    void clickedAtOnceAfterShowing_data();
    void clickedAtOnceAfterShowing();
    void closingTheMainWindowQuits();
    void brokenGameDataIsToldOnceShown();
};

void tst_MainWindow::startUpFillsTheLists()
{
    WindowFixture f;
    auto *wslist = f.control<QComboBox>(u"wslist"_s);
    QCOMPARE(wslist->count(), 12);
    QCOMPARE(wslist->itemText(1), u"Short Set");
    QCOMPARE(wslist->currentIndex(), 0);
    for (int i = 0; i < 8; ++i) {
        auto *wp = f.control<QComboBox>(u"wp(%1)"_s.arg(i));
        QVERIFY(wp);
        QCOMPARE(wp->count(), 4);
        QCOMPARE(wp->currentText(), u"Nothing");
    }
    QCOMPARE(f.control<QLineEdit>(u"wsname"_s)->text(), u"NewSet");
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"6/8");
    QVERIFY(f.control<QPlainTextEdit>(u"code"_s)->toPlainText().isEmpty());
    QVERIFY(f.notifier.messages.isEmpty());
}

void tst_MainWindow::choosingASetCutsTheName()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *wslist = f.control<QComboBox>(u"wslist"_s);
    auto *wsname = f.control<QLineEdit>(u"wsname"_s);
    wslist->setFocus();
    QTest::keyClick(wslist, Qt::Key_Down);
    QCOMPARE(f.editor.setIndex(), 1);
    QCOMPARE(wsname->text(), u"NewS");
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"4/4");

    // The limit refuses typing past it; deleting a character is typing like any other.
    wsname->setFocus();
    wsname->end(false);
    QTest::keyClicks(wsname, u"xy"_s);
    QCOMPARE(f.editor.name(), u"NewS");
    QTest::keyClick(wsname, Qt::Key_Backspace);
    QCOMPARE(f.editor.name(), u"New");
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"3/4");
}

void tst_MainWindow::aLimitOfZeroLetsTypingGoOn()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *wslist = f.control<QComboBox>(u"wslist"_s);
    auto *wsname = f.control<QLineEdit>(u"wsname"_s);
    wslist->setFocus();
    QTest::keyClick(wslist, Qt::Key_Down);
    QTest::keyClick(wslist, Qt::Key_Down);
    QCOMPARE(f.editor.setIndex(), 2);
    QVERIFY(wsname->text().isEmpty());
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"0/0");

    wsname->setFocus();
    const QString longName = u"A name far longer than any set's own"_s;
    QTest::keyClicks(wsname, longName);
    QCOMPARE(f.editor.name(), longName);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"%1/0"_s.arg(longName.size()));
}

void tst_MainWindow::scrollingTheOpenListAppliesTheLimit()
{
    WindowFixture f;
    f.editor.setSetIndex(1);
    f.editor.setNameMaxLength(20); // widened behind the list's back, as only scrolling puts right
    auto *wslist = f.control<QComboBox>(u"wslist"_s);
    wslist->showPopup();
    QScrollBar *bar = wslist->view()->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    wslist->hidePopup();
    QCOMPARE(f.editor.nameMaxLength(), 4);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), u"4/4");
}

// Eight rows and a scroll bar, not a menu over the control, brown with gold text.
void tst_MainWindow::openListsArePlainListsInTheWindowColours()
{
    WindowFixture f;
    QStringList lists{u"wslist"_s};
    for (int i = 0; i < 8; ++i)
        lists.append(u"wp(%1)"_s.arg(i));
    for (const QString &name : lists) {
        auto *list = f.control<QComboBox>(name);
        list->showPopup();
        QAbstractItemView *view = list->view();
        QVERIFY2(view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, qPrintable(name));
        QCOMPARE(list->maxVisibleItems(), 8);
        QCOMPARE(view->palette().color(QPalette::Base), QColor(85, 66, 0));
        QCOMPARE(view->palette().color(QPalette::Text), QColor(255, 200, 20));
        list->hidePopup();
    }
}

// An "É" centred in its row keeps its accent inside the row, where the row above would
// paint over it.
void tst_MainWindow::openListRowsHoldAccents()
{
    WindowFixture f;
    for (const QString &name : {u"wslist"_s, u"wp(0)"_s}) {
        auto *list = f.control<QComboBox>(name);
        QAbstractItemView *view = list->view();
        const QFontMetrics metrics(view->font());
        const int row = view->sizeHintForRow(0);
        const int textTop = (row - metrics.height()) / 2 + metrics.ascent() + metrics.boundingRect(u"É"_s).top();
        QVERIFY2(textTop >= 0, qPrintable(u"%1: row %2, accent at %3"_s.arg(name).arg(row).arg(textTop)));
    }
}

// The focused button draws a frame in the text colour; the other controls' outline and a
// selection take the same colour from the palette.
void tst_MainWindow::focusIsShown()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *button = f.control<QPushButton>(u"createcode"_s);
    const auto frameColour = [button] { return button->grab().toImage().pixelColor(3, button->height() / 2); };
    const QColor unfocused = frameColour();
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(frameColour(), QColor(255, 200, 20));
    QVERIFY(unfocused != QColor(255, 200, 20));
    for (const char *name : {"wsname", "wslist", "code"})
        QCOMPARE(f.control<QWidget>(QString::fromLatin1(name))->palette().color(QPalette::Highlight),
                 QColor(255, 200, 20));
}

void tst_MainWindow::withoutADisplay_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("said");
    QTest::addRow("none named") << QStringList()
                                << QByteArray("wse needs a graphical display and none is set (DISPLAY, "
                                              "WAYLAND_DISPLAY); wse-cli works without one.\n");
    // No X server listens on a display of that number.
    QTest::addRow("an X display not there")
        << QStringList{u"DISPLAY=:4711"_s}
        << QByteArray("wse could not open the display \":4711\" (DISPLAY); wse-cli works without one.\n");
    QTest::addRow("a Wayland socket not there")
        << QStringList{u"WAYLAND_DISPLAY=wse-no-such-socket"_s}
        << QByteArray("wse could not open the display \"wse-no-such-socket\" (WAYLAND_DISPLAY); "
                      "wse-cli works without one.\n");
    QTest::addRow("neither of two")
        << QStringList{u"DISPLAY=:4711"_s, u"WAYLAND_DISPLAY=wse-no-such-socket"_s}
        << QByteArray("wse could not open the display \"wse-no-such-socket\" (WAYLAND_DISPLAY) nor \":4711\" "
                      "(DISPLAY); wse-cli works without one.\n");
    QTest::addRow("X asked for, not there")
        << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"DISPLAY=:4711"_s, u"WAYLAND_DISPLAY=wse-no-such-socket"_s}
        << QByteArray("wse could not open the display \":4711\" (DISPLAY); wse-cli works without one.\n");
}

// The set list has the focus at start and draws its frame in the window's gold at once,
// before any key moved the focus; so does the saved-sets list when its window opens.
void tst_MainWindow::focusIsShownFromTheStart()
{
    WindowFixture f;
    QVERIFY(f.active);
    auto *wslist = f.control<QComboBox>(u"wslist"_s);
    QTRY_COMPARE(QApplication::focusWidget(), wslist);
    // Pixels of a gold, the text's own or the style's outline made from it, in a column.
    const auto goldIn = [](const QImage &image, int x, int top, int height) {
        int gold = 0;
        for (int y = top; y < top + height; ++y) {
            const QColor c = image.pixelColor(x, y);
            gold += c.lightness() > 120 && std::abs(c.hslHue() - UiStyle::gold().hslHue()) < 8;
        }
        return gold;
    };
    const QImage focused = wslist->grab().toImage();
    QVERIFY(goldIn(focused, 0, 0, focused.height()) > focused.height() / 2);
    f.control<QWidget>(u"wsname"_s)->setFocus();
    const QImage unfocused = wslist->grab().toImage();
    QCOMPARE(goldIn(unfocused, 0, 0, unfocused.height()), 0);

    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    QWidget *saved = WindowFixture::savedWindow();
    QVERIFY(QTest::qWaitForWindowActive(saved));
    auto *list = saved->findChild<QAbstractItemView *>(u"swslist"_s);
    QTRY_VERIFY(list->hasFocus());
    const QRect edge = list->geometry();
    const int left = edge.left() - 1; // the frame lies around the list, on the window
    QCOMPARE(goldIn(saved->grab().toImage(), left, edge.top(), edge.height()), edge.height());
    saved->findChild<QWidget *>(u"loadws"_s)->setFocus();
    QCOMPARE(goldIn(saved->grab().toImage(), left, edge.top(), edge.height()), 0);
}

// Where no display is named, or the one named cannot be opened, the editor says so in one
// line and ends, pointing to wse-cli, before Qt would abort it.
void tst_MainWindow::withoutADisplay()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, said);
    ProgramRun::Options options;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        options.environment.remove(QString::fromLatin1(variable));
    for (const QString &setting : environment)
        options.environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const ProgramRun wse = runProgram(QStringLiteral(WSE_GUI), {}, options);
    QVERIFY2(wse.exited, qPrintable(wse.describe()));
    QCOMPARE(wse.exitCode, 1);
    QCOMPARE(wse.err, said);
    QVERIFY(wse.out.isEmpty());
}

void tst_MainWindow::saveShowsTheSaveBox()
{
    WindowFixture f(QByteArray("[Saved]\r\n"));
    QTest::mouseClick(f.control<QPushButton>(u"savews"_s), Qt::LeftButton);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].title, u"Save");
    QCOMPARE(f.notifier.messages[0].style, Notifier::Information);
    QVERIFY(f.savedBytes().contains("NewSet"));
}

void tst_MainWindow::closingTheMainWindowQuits()
{
    WindowFixture f;
    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    QWidget *saved = WindowFixture::savedWindow();
    QVERIFY(saved && saved->isVisible());

    QTimer::singleShot(0, &f.window, [&f] { f.window.close(); });
    QTimer endsNothing; // a close that does not end the program
    endsNothing.setSingleShot(true);
    connect(&endsNothing, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    endsNothing.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!f.window.isVisible());
    QVERIFY(!saved->isVisible());
}

// One warning once the window is shown, none for sound data; the lists still fill.
void tst_MainWindow::brokenGameDataIsToldOnceShown()
{
    WindowFixture sound;
    QTest::qWait(50);
    QVERIFY(sound.notifier.messages.isEmpty());

    QByteArray data = windowGameData();
    data.replace("1=Example Weapon 1,01,00,10,00,1", "1=Short");
    WindowFixture f(threeSavedSets(), data);
    QTRY_COMPARE(f.notifier.messages.size(), 1);
    const RecordingNotifier::Message m = f.notifier.messages.first();
    QCOMPARE(m.style, Notifier::Warning);
    QCOMPARE(m.title, u"Game data");
    QVERIFY2(m.text.contains(u"has a problem") && m.text.contains(u"may be wrong")
                 && m.text.contains(u"weapon 1 has no bytes and no flag number"),
             qPrintable(m.text));
    QCOMPARE(f.control<QComboBox>(u"wp(0)"_s)->count(), 4);
    f.window.hide();
    f.window.show();
    QTest::qWait(50);
    QCOMPARE(f.notifier.messages.size(), 1);
}

void tst_MainWindow::clickedAtOnceAfterShowing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addRow("Load") << u"showsws"_s;
    QTest::addRow("Save") << u"savews"_s;
}

// The saved sets are read after the first paint; a click that comes before that reads
// them first and answers as it always did.
void tst_MainWindow::clickedAtOnceAfterShowing()
{
    QFETCH(QString, button);
    WindowFixture f(threeSavedSets(), windowGameData(), WindowFixture::Start::AsTheProgram);
    QVERIFY(!f.store.isLoaded());
    f.editor.setName(u"Delta"_s);
    QTest::mouseClick(f.control<QPushButton>(button), Qt::LeftButton);
    if (button == u"showsws") {
        QCOMPARE(f.savedSets.items(), QStringList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));
    } else {
        QCOMPARE(f.notifier.messages.last().text, u"\"Delta\" saved!"_s);
        QVERIFY(f.savedBytes().startsWith(threeSavedSets()));
        QVERIFY(f.savedBytes().contains("\r\n3=Delta,"));
    }
    // The read after the first paint finds the sets read and changes nothing.
    const QByteArray before = f.savedBytes();
    QTest::qWait(50);
    QCOMPARE(f.store.count(), qint16(button == u"showsws" ? 3 : 4));
    QCOMPARE(f.savedBytes(), before);
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
