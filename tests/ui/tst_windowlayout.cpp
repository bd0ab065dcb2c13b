// Both windows' layout as the control tables give it in twips (15 to a pixel), their window
// flags, which offscreen and a bare X server cannot show, and the message boxes' make-up.
#include "app/eventboundary.h"
#include "ui/messageboxnotifier.h"
#include "windowfixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

// Opens the editor and its saved-sets window once, then compares the live widgets with expected
// positions, sizes and flags. QtTest runs the slots in the order they are declared, so the layout
// and flags are read before windowsKeepTheirSize() maximises and resizes the same two windows. The
// message box and event boundary cases work on objects of their own and do not touch the shared
// windows.
class tst_WindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlsSitWhereTheTablesSay_data();
    void controlsSitWhereTheTablesSay();
    void clientAreasHoldTheControlsWithTheMargin();
    void windowFlags();
    void windowsKeepTheirSize();
    void messageBoxes_data();
    void messageBoxes();
    void errorsStopAtTheEventBoundary();

private:
    // Both windows, opened once: every layout case only reads them.
    std::unique_ptr<WindowFixture> m_shown;
    // Not owned here: its parent is the editor window inside m_shown, so it is destroyed with that
    // and must not be used after cleanupTestCase().
    QWidget *m_saved = nullptr;
};

namespace {

// The divisions by this are whole-number ones. Each measure in the table is a multiple of 15, so
// nothing is cut off; a new row should keep to that, or its expected pixel is rounded down.
constexpr int twips = 15;

// Opens the window the way a user does, through the editor's button, then looks it up by object
// name. Gives null if the click brought up no such window.
QWidget *openSavedWindow(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    return WindowFixture::savedWindow();
}

} // namespace

void tst_WindowLayout::initTestCase()
{
    m_shown = std::make_unique<WindowFixture>();
    m_saved = openSavedWindow(*m_shown);
    // A failure here makes QtTest skip the test functions, so none of them meets a null m_saved.
    QVERIFY(m_saved);
}

void tst_WindowLayout::cleanupTestCase()
{
    m_shown.reset();
}

void tst_WindowLayout::controlsSitWhereTheTablesSay_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // twips
    QTest::addColumn<bool>("sizedToText");

    // Adds one case, named after window and control, with its place in twips. With sizedToText the
    // row's width and height are not compared; the control must have its own size hint instead.
    const auto row = [](const char *window, const QString &control, int left, int top, int width, int height,
                        bool sizedToText = false) {
        QTest::addRow("%s %s", window, qPrintable(control))
            << QString::fromLatin1(window) << control << QRect(left, top, width, height) << sizedToText;
    };
    row("wse", u"title"_s, 120, 120, 6480, 465);
    row("wse", u"Label2"_s, 120, 600, 3000, 240, true);
    row("wse", u"Label1"_s, 6135, 600, 480, 240);
    row("wse", u"lbl(0)"_s, 120, 960, 2730, 210);
    row("wse", u"lbl(9)"_s, 3480, 960, 1890, 210);
    row("wse", u"lbl(10)"_s, 5415, 960, 1140, 210);
    row("wse", u"wslist"_s, 120, 1200, 3255, 360);
    row("wse", u"wsname"_s, 3480, 1200, 3135, 285);
    // lbl counts from 1 and wp from 0, so lbl(k) stands beside wp(k - 1): lbl(8) and wp(7) both
    // have their top at 1680 + 360 * 7 = 4200.
    for (int k = 1; k <= 8; ++k)
        row("wse", u"lbl(%1)"_s.arg(k), 120, 1680 + 360 * (k - 1), 1050, 210);
    for (int i = 0; i <= 7; ++i)
        row("wse", u"wp(%1)"_s.arg(i), 1200, 1680 + 360 * i, 2175, 330);
    row("wse", u"code"_s, 3480, 1680, 3135, 2895);
    row("wse", u"code3parts"_s, 3480, 4680, 1935, 255);
    row("wse", u"showsws"_s, 120, 4680, 1095, 375);
    row("wse", u"getstandard"_s, 120, 5040, 1095, 375);
    row("wse", u"createcode"_s, 1200, 4680, 2175, 735);
    row("wse", u"savews"_s, 5520, 4680, 1095, 735);

    row("savedws", u"swslist"_s, 120, 120, 2415, 2340);
    row("savedws", u"wsinfo"_s, 2640, 120, 2520, 210, true);
    row("savedws", u"delws"_s, 120, 2520, 1215, 375);
    row("savedws", u"loadws"_s, 1320, 2520, 1215, 375);
}

void tst_WindowLayout::controlsSitWhereTheTablesSay()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(bool, sizedToText);
    QWidget *parent = window == u"wse" ? &m_shown->window : m_saved;
    // Direct children only, because pos() is measured from the parent: a nested widget of the same
    // name would be compared from another origin.
    auto *widget = parent->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, qPrintable(control));

    // For example, the control named code at 3480, 1680 is expected at pixel 232, 112, and its
    // 3135 by 2895 twips make 209 by 193 pixels.
    QCOMPARE(widget->pos(), QPoint(place.left() / twips, place.top() / twips));
    // The text's extent depends on the font in use, so no fixed number would hold on each machine.
    if (sizedToText)
        QCOMPARE(widget->size(), widget->sizeHint());
    else
        QCOMPARE(widget->size(), QSize(place.width() / twips, place.height() / twips));
}

// 120 twips (8 pixels) around the controls; the details label grows to the right into
// the saved-sets window's old outer width of 6120 twips.
void tst_WindowLayout::clientAreasHoldTheControlsWithTheMargin()
{
    // The lowest edge, 5415, is shared by getstandard (5040 + 375) and by createcode and savews
    // (4680 + 735). With the margin the editor comes to 449 by 369 pixels.
    const WindowFixture &f = *m_shown;
    // Label1 reaches farthest right (6135 + 480), the bottom buttons farthest down.
    QCOMPARE(f.window.size(), QSize((6615 + 120) / twips, (5415 + 120) / twips));
    const QWidget *saved = m_saved;
    // 2895 is the bottom of delws and loadws (2520 + 375), so the window is 408 by 201 pixels.
    QCOMPARE(saved->size(), QSize(6120 / twips, (2895 + 120) / twips));
    for (const QWidget *window : {static_cast<const QWidget *>(&f.window), saved}) {
        // A control that touches the margin still passes, as contains() counts the edge as inside.
        // In the saved-sets window this leaves wsinfo, which starts at pixel 176, at most 224
        // pixels of width.
        const QRect inside = window->rect().adjusted(8, 8, -8, -8);
        for (const QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow()) // the saved-sets window is the editor's child, a window of its own
                QVERIFY2(inside.contains(child->geometry()), qPrintable(child->objectName()));
        }
    }
}

// Reads the flags the widgets ask for, not what a window manager makes of them.
void tst_WindowLayout::windowFlags()
{
    const WindowFixture &f = *m_shown;
    const Qt::WindowFlags main = f.window.windowFlags();
    QCOMPARE(f.window.windowType(), Qt::Window);
    QCOMPARE(f.window.windowTitle(), u"Brannox Weapon Set Editor");
    QVERIFY(!(main & Qt::WindowMaximizeButtonHint));
    QVERIFY(main & Qt::WindowMinimizeButtonHint);
    QVERIFY(main & Qt::WindowCloseButtonHint);
    // Equal limits are what fix the size; no resize border can then change it.
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QVERIFY(!f.window.windowIcon().isNull());

    const QWidget *saved = m_saved;
    const Qt::WindowFlags tool = saved->windowFlags();
    QCOMPARE(saved->windowType(), Qt::Tool); // small caption, not in the taskbar
    QCOMPARE(saved->windowTitle(), u"Saved Weapon Sets");
    // Without this hint Qt adds its default title bar buttons for the window type; with it only
    // the ones named are asked for.
    QVERIFY(tool & Qt::CustomizeWindowHint);
    QVERIFY(!(tool & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(tool & Qt::WindowCloseButtonHint);
    QCOMPARE(saved->minimumSize(), saved->maximumSize());
    QCOMPARE(saved->parentWidget(), &f.window); // a tool window of the editor: above it, out of the taskbar
    QCOMPARE(saved->windowModality(), Qt::NonModal);
    // Holds while the saved-sets window is open, which is the point: it must not block the editor.
    QVERIFY(f.window.isVisible() && f.window.isEnabled());
}

// A maximise or full screen granted by the window manager, or a size forced from outside,
// is taken back: the controls never sit in the corner of a larger window.
void tst_WindowLayout::windowsKeepTheirSize()
{
    WindowFixture &f = *m_shown;
    for (QWidget *window : {static_cast<QWidget *>(&f.window), m_saved}) {
        const QSize fixed = window->size();
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
            window->setWindowState(state);
            // The state is taken back by way of events, so these checks run the event loop and try
            // again until they hold or time out.
            QTRY_VERIFY(!(window->windowState() & state));
            QTRY_COMPARE(window->size(), fixed);
        }
        window->windowHandle()->resize(fixed * 2); // as a manager does, past the widget's own limits
        QTRY_COMPARE(window->size(), fixed);
        // Taking a state or size back must not leave the window hidden.
        QVERIFY(window->isVisible());
    }
}

void tst_WindowLayout::messageBoxes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton"); // 0: none set
    // The numbers themselves: the styles keep the values the program's messages are known by.
    QTest::addRow("16: error, OK, empty title")
        << 16 << QString() << int(QMessageBox::Critical) << int(QMessageBox::Ok) << 0;
    QTest::addRow("36: question, Yes and No") << 36 << u"Delete"_s << int(QMessageBox::Question)
                                              << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    // 292 is 36 + 256: icon and buttons stay the same, and only the default moves from Yes to No,
    // so that Enter does not confirm.
    QTest::addRow("292: question, Yes and No, No first")
        << 292 << u"Delete"_s << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No)
        << int(QMessageBox::No);
    QTest::addRow("48: warning, OK") << 48 << u"Game data"_s << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                     << 0;
    QTest::addRow("64: information, OK")
        << 64 << u"Save"_s << int(QMessageBox::Information) << int(QMessageBox::Ok) << 0;
}

void tst_WindowLayout::messageBoxes()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    // Holds markup on purpose: read as rich text, the tags would vanish from the name shown.
    const QString text = u"Are you sure to delete \"<b>A</b>\"?"_s;
    const auto box = MessageBoxNotifier::makeBox(text, Notifier::Style(style), title);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->textFormat(), Qt::PlainText); // names are shown as typed
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(int(box->standardButtons()), buttons);
    // defaultButton() gives a button object or null; it is turned back into its enum value, with 0
    // for null, to compare with the row.
    QCOMPARE(box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0, defaultButton);
    QVERIFY(box->isModal());
}

// An error thrown inside run() must end that action, reach the notifier as one message and go no
// further.
void tst_WindowLayout::errorsStopAtTheEventBoundary()
{
    RecordingNotifier notifier;
    const EventBoundary boundary(notifier);
    bool after = false;
    boundary.run(u"Standards"_s, [&] {
        throw WseError(WseError::InvalidValue, u"weapon list 1 has no item 9 (it holds 4)"_s);
        after = true;
    });
    QVERIFY(!after);
    // Comes before the lines that index the list, as a failed QCOMPARE leaves the test and so
    // keeps them off an empty one.
    QCOMPARE(notifier.messages.size(), 1);
    QCOMPARE(notifier.messages[0].text, u"Standards stopped: weapon list 1 has no item 9 (it holds 4), error 380.");
    QCOMPARE(notifier.messages[0].style, Notifier::Error);
    // The same boundary must work again after an error, and an action that succeeds adds no
    // message, so the count stays at 1.
    boundary.run(u"Create Code"_s, [&] { after = true; });
    QVERIFY(after);
    QCOMPARE(notifier.messages.size(), 1);
}

// Unlike a guiless main this makes a QApplication, which the widgets need.
QTEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
