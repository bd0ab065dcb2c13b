// The windows' own title bar, as the editor gives every window on a Wayland compositor that
// leaves title bars to its clients: where it makes room, which buttons it has, what they
// and a double-click do, and what a screen reader is told.
#include "ui/titlebar.h"
#include "ui/titlebarbutton.h"
#include "ui/uistyle.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

// Attaches a TitleBar to windows of several kinds and checks what that does to their geometry,
// buttons, colours and accessible names. The tests call TitleBar::attach() themselves, on the
// fixture's windows, on message boxes or on a bare fixed-size window, so they do not depend on
// what the compositor offers. Sizes and places are measured before attaching, or on a twin without
// a bar, and compared with those after it. Helpers find the bar's buttons by accessible name, so
// those names are part of what is tested.
class tst_TitleBar : public QObject
{
    Q_OBJECT
private slots:
    void contentsKeepTheirPlacesBelowTheBar_data();
    void contentsKeepTheirPlacesBelowTheBar();
    void aMessageBoxGrowsByTheBar();
    void buttonsFollowTheWindowsFlags_data();
    void buttonsFollowTheWindowsFlags();
    void whichWindowsTakeOne_data();
    void whichWindowsTakeOne();
    void closeAndMinimise();
    void closingAQuestionAnswersItsEscapeButton();
    void aDoubleClickChangesNothing();
    void spansTheWindowAsItGrows();
    void toldToScreenReaders();
    void drawnInTheWindowsPalette();
};

namespace {

QWidget *openSavedWindow(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    return WindowFixture::savedWindow();
}

// Any name but "wse" clicks the button that opens the saved-sets window and takes the window that
// appears.
QWidget &windowNamed(WindowFixture &f, const QString &name)
{
    return name == u"wse" ? static_cast<QWidget &>(f.window) : *openSavedWindow(f);
}

// Direct children are enough: their geometry is relative to the window, and anything deeper moves
// along with its parent.
QList<QPair<QWidget *, QRect>> childPlaces(QWidget &window)
{
    QList<QPair<QWidget *, QRect>> places;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own, such as a dialog, is placed on the screen and does
        // not move with the contents.
        if (!child->isWindow())
            places.append({child, child->geometry()});
    }
    return places;
}

QStringList buttonNames(const TitleBar &bar)
{
    QStringList names;
    for (const TitleBarButton *button : bar.findChildren<TitleBarButton *>())
        names.append(button->accessibleName());
    // Sorted so that the expected lists do not depend on the order in which the bar creates its
    // buttons.
    names.sort();
    return names;
}

// Gives nullptr when the bar has no button of that name.
TitleBarButton *button(const TitleBar &bar, const QString &name)
{
    for (TitleBarButton *b : bar.findChildren<TitleBarButton *>()) {
        if (b->accessibleName() == name)
            return b;
    }
    return nullptr;
}

// A fixed-size window of the editor's kind, shown.
std::unique_ptr<QWidget> fixedWindow(Qt::WindowFlags buttons)
{
    auto window = std::make_unique<QWidget>();
    // CustomizeWindowHint switches off the default decorations, so the window asks for a title and
    // exactly the buttons passed in. Without the title hint it would not take a bar at all.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    window->setWindowTitle(u"Fixed"_s);
    window->setFixedSize(300, 200);
    // Still hidden here: the callers attach the bar first and show the window afterwards.
    return window;
}

} // namespace

void tst_TitleBar::contentsKeepTheirPlacesBelowTheBar_data()
{
    QTest::addColumn<QString>("window");
    QTest::addRow("the editor") << u"wse"_s;
    QTest::addRow("the saved sets") << u"savedws"_s;
}

// The controls sit at fixed places: all move down by the bar, and the window grows by it.
void tst_TitleBar::contentsKeepTheirPlacesBelowTheBar()
{
    QFETCH(QString, window);
    WindowFixture f;
    QWidget &shown = windowNamed(f, window);
    const QSize fixed = shown.minimumSize();
    // A fixed size means that minimum and maximum are equal, so the one value stands for both
    // below.
    QCOMPARE(shown.maximumSize(), fixed);
    // Has to be recorded before attach(), which moves the children and adds the bar as one more.
    const auto before = childPlaces(shown);

    const TitleBar *bar = TitleBar::attach(shown);
    const int room = bar->height();
    QVERIFY(room >= shown.fontMetrics().height());
    QCOMPARE(shown.minimumSize(), fixed + QSize(0, room));
    QCOMPARE(shown.maximumSize(), fixed + QSize(0, room));
    QCOMPARE(shown.size(), fixed + QSize(0, room));
    // With a bar 30 high, a control at y 20 must end at y 50, its x and size unchanged.
    for (const auto &[child, place] : before)
        QCOMPARE(child->geometry(), place.translated(0, room));
    QCOMPARE(bar->geometry(), QRect(0, 0, shown.width(), room));
}

// A message box places its contents by a layout and sizes itself as it shows.
void tst_TitleBar::aMessageBoxGrowsByTheBar()
{
    const auto box = [] {
        return std::make_unique<QMessageBox>(QMessageBox::Information, u"Save"_s, u"\"NewSet\" saved!"_s,
                                             QMessageBox::Ok);
    };
    // Two identical boxes, one left without a bar: a box settles its size only as it shows, so the
    // expected size comes from the twin and not from a measurement before attaching.
    const auto plain = box();
    const auto barred = box();
    const TitleBar *bar = TitleBar::attach(*barred);
    plain->show();
    barred->show();
    QVERIFY(QTest::qWaitForWindowExposed(barred.get()));

    const int room = bar->height();
    QCOMPARE(barred->size(), plain->size() + QSize(0, room));
    // qt_msgbox_label is the object name Qt gives to the label with the box's text.
    const auto label = [](const QMessageBox &b) { return b.findChild<QLabel *>(u"qt_msgbox_label"_s)->geometry(); };
    QCOMPARE(label(*barred), label(*plain).translated(0, room));
    QCOMPARE(bar->geometry(), QRect(0, 0, barred->width(), room));
}

void tst_TitleBar::buttonsFollowTheWindowsFlags_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("buttons");
    QTest::addRow("the editor: minimise and close") << u"wse"_s << QStringList{u"Close"_s, u"Minimise"_s};
    QTest::addRow("the saved sets: close") << u"savedws"_s << QStringList{u"Close"_s};
    QTest::addRow("a message box: close") << u"box"_s << QStringList{u"Close"_s};
    // A QWidget with default flags asks for minimise, maximise and close; the bar offers two of
    // the three.
    QTest::addRow("a window that asks for maximise too") << u"plain"_s << QStringList{u"Close"_s, u"Minimise"_s};
}

// Never a maximise button, whatever the window asks.
void tst_TitleBar::buttonsFollowTheWindowsFlags()
{
    QFETCH(QString, window);
    QFETCH(QStringList, buttons);
    WindowFixture f;
    QMessageBox box(QMessageBox::Question, u"Delete"_s, u"Delete?"_s, QMessageBox::Yes | QMessageBox::No);
    QWidget plain;
    plain.setWindowTitle(u"Plain"_s);
    QWidget &target = window == u"box" ? box : window == u"plain" ? plain : windowNamed(f, window);
    // Asked before attach(), since a window that has a bar no longer takes one.
    QVERIFY(TitleBar::takesOne(target));
    QCOMPARE(buttonNames(*TitleBar::attach(target)), buttons);
}

void tst_TitleBar::whichWindowsTakeOne_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("takesOne");
    QTest::addRow("a window") << int(Qt::Window) << true;
    QTest::addRow("a dialog") << int(Qt::Dialog) << true;
    QTest::addRow("a tool window") << int(Qt::Tool) << true;
    QTest::addRow("a drop-down or menu") << int(Qt::Popup) << false;
    QTest::addRow("a tooltip") << int(Qt::ToolTip) << false;
    QTest::addRow("a frameless window") << int(Qt::Window | Qt::FramelessWindowHint) << false;
    // CustomizeWindowHint without WindowTitleHint means a window that wants no title.
    QTest::addRow("a window without a title") << int(Qt::Window | Qt::CustomizeWindowHint) << false;
    QTest::addRow("a control inside a window") << int(Qt::Widget) << false;
}

void tst_TitleBar::whichWindowsTakeOne()
{
    QFETCH(int, flags);
    QFETCH(bool, takesOne);
    QWidget parent;
    // The parent matters for the Qt::Widget row: without one, even a plain widget is a window.
    // Declared after its parent, the widget is destroyed first, so the parent never tries to
    // delete an object on the stack.
    QWidget widget(&parent, Qt::WindowFlags(flags));
    QCOMPARE(TitleBar::takesOne(widget), takesOne);
    if (takesOne) {
        TitleBar::attach(widget);
        QVERIFY2(!TitleBar::takesOne(widget), "a window takes one bar only");
    }
}

void tst_TitleBar::closeAndMinimise()
{
    const auto window = fixedWindow(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const TitleBar *bar = TitleBar::attach(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QTest::mouseClick(button(*bar, u"Minimise"_s), Qt::LeftButton);
    // The window system may report the new state later, so the test polls for it.
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    // Restored first, so that Close is pressed on a window that is on the screen again.
    window->showNormal();
    QTest::mouseClick(button(*bar, u"Close"_s), Qt::LeftButton);
    QTRY_VERIFY(!window->isVisible());
}

// As Escape does: the box says No, never Yes.
void tst_TitleBar::closingAQuestionAnswersItsEscapeButton()
{
    QMessageBox box(QMessageBox::Question, u"Delete"_s, u"Delete \"Alpha\"?"_s, QMessageBox::Yes | QMessageBox::No);
    // Default and escape button differ on purpose: if closing took the default, the answer would
    // be Yes and the last check would fail.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    const TitleBar *bar = TitleBar::attach(box);
    // open() returns at once, where exec() would block before the click could be sent.
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(button(*bar, u"Close"_s), Qt::LeftButton);
    QTRY_VERIFY(!box.isVisible());
    QCOMPARE(box.clickedButton(), box.button(QMessageBox::No));
}

// Other title bars maximise on a double-click.
void tst_TitleBar::aDoubleClickChangesNothing()
{
    const auto window = fixedWindow(Qt::WindowCloseButtonHint);
    TitleBar *bar = TitleBar::attach(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect before = window->geometry();

    // Near the left end of the bar, away from the Close button at the right edge, so the
    // double-click meets the bar itself.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(20, bar->height() / 2));
    // Gives a change of state that arrives late the time to show up; checking at once could pass
    // too early.
    QTest::qWait(50);
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(window->geometry(), before);
    QVERIFY(window->isVisible());
}

// Maximised or full screen a fixed-size window is larger; its bar goes across it.
void tst_TitleBar::spansTheWindowAsItGrows()
{
    const auto window = fixedWindow(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const TitleBar *bar = TitleBar::attach(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Growing the fixed size from 300 by 200 stands in for maximising, and the bar must follow
    // without being attached again.
    window->setFixedSize(640, 480);
    QCOMPARE(bar->geometry(), QRect(0, 0, 640, bar->height()));
    // QRect::right() is left plus width minus 1, so a button touching the edge of a 640 wide
    // window ends at 639.
    QCOMPARE(button(*bar, u"Close"_s)->geometry().right(), 639);
    QVERIFY(button(*bar, u"Minimise"_s)->geometry().right() < button(*bar, u"Close"_s)->geometry().left());
}

// The bar reads as a title bar named after the window; its buttons take no keyboard focus,
// so the Tab order of the window stays as it was.
void tst_TitleBar::toldToScreenReaders()
{
    const auto window = fixedWindow(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    TitleBar *bar = TitleBar::attach(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(told);
    QCOMPARE(told->role(), QAccessible::TitleBar);
    QCOMPARE(told->text(QAccessible::Name), u"Fixed"_s);
    // The interface was fetched before the rename, so the second check shows that the name is read
    // from the window each time and not kept from the start.
    window->setWindowTitle(u"Renamed"_s);
    QCOMPARE(told->text(QAccessible::Name), u"Renamed"_s);
    for (const QString &name : {u"Minimise"_s, u"Close"_s}) {
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(button(*bar, name));
        QCOMPARE(b->role(), QAccessible::Button);
        QCOMPARE(b->text(QAccessible::Name), name);
        QCOMPARE(button(*bar, name)->focusPolicy(), Qt::NoFocus);
    }
}

// The editor's brown and gold, a message box's own colours.
void tst_TitleBar::drawnInTheWindowsPalette()
{
    WindowFixture f;
    QMessageBox box(QMessageBox::Information, u"Save"_s, u"saved!"_s, QMessageBox::Ok);
    // The two windows have separate palettes, so a bar drawn in one fixed colour could not match
    // both unless their Button colours were the same.
    for (QWidget *window : {static_cast<QWidget *>(&f.window), static_cast<QWidget *>(&box)}) {
        TitleBar *bar = TitleBar::attach(*window);
        // grab() renders the bar into an image without the window having to be on the screen; the
        // pixel near the top left corner stands for the background.
        const QImage drawn = bar->grab().toImage();
        QCOMPARE(drawn.pixelColor(1, 1), window->palette().color(QPalette::Button));
    }
    // The loop only compares each bar with its own window, so this ties the editor's Button colour
    // to the actual brown.
    QCOMPARE(f.window.palette().color(QPalette::Button), UiStyle::brown());
}

QTEST_MAIN(tst_TitleBar)
#include "tst_titlebar.moc"
