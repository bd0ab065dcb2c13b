// Copying the code box's text: Ctrl+Shift+C, the context menu, and the note on the status
// line that says what was done.
#include "codeboxfixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Opens the box's context menu as a right-click does and hands it to `use` while it is open.
void withContextMenu(QPlainTextEdit *code, const std::function<void(QMenu *)> &use)
{
    // The callback is queued before the event is sent, because an open menu is expected to hold up
    // sendEvent below and run its own event loop, where the timer fires. `use` is captured by
    // reference, so it has to run before this function returns.
    QTimer::singleShot(0, code, [&use] {
        // The cast gives null when no popup is open or the popup is not a QMenu. `use` is called
        // even then, so that the test can report the missing menu.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        use(menu);
        if (menu)
            menu->close();
    });
    // The event carries the same point twice, in viewport and in screen coordinates. It goes to
    // the viewport because that is the widget of a scroll area that gets the mouse's events.
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, code->viewport()->mapToGlobal(at));
    QApplication::sendEvent(code->viewport(), &event);
}

} // namespace

// Drives the copy actions by key, by menu and by direct call, then compares the clipboard and the
// note with what is expected. Each test builds its own WindowFixture, so editor, box and note
// start afresh, but the clipboard belongs to the application and carries over from row to row.
// Tests that rely on it therefore clear it or compare it with a text of their own. A slot ending
// in _data fills the rows that the slot of the same name fetches by column name.
class tst_CodeBoxCopy : public QObject
{
    Q_OBJECT
private slots:
    void shortcutCopiesThePlainCode_data();
    void shortcutCopiesThePlainCode();
    void contextMenuCopiesForRetroArch();
    void noteSaysWhatWasCopied_data();
    void noteSaysWhatWasCopied();
    void noteSaysTheCodeIsNotWhole_data();
    void noteSaysTheCodeIsNotWhole();
    void noteSitsOnTheStatusLine_data();
    void noteSitsOnTheStatusLine();
    void noteLastsAndRestarts();
};

void tst_CodeBoxCopy::shortcutCopiesThePlainCode_data()
{
    QTest::addColumn<QString>("control");
    QTest::addRow("in the name box") << u"wsname"_s;
    QTest::addRow("in a weapon list") << u"wp(2)"_s;
    QTest::addRow("in the code box") << u"code"_s; // an editor control must not take the key
}

// Makes a real code, gives the focus to the row's control and presses the shortcut there. The
// clipboard must then hold the whole code with plain line feeds.
void tst_CodeBoxCopy::shortcutCopiesThePlainCode()
{
    QFETCH(QString, control);
    WindowFixture f;
    // Focus and shortcuts depend on an active window, so without one the checks below would fail
    // for the wrong reason.
    QVERIFY(f.active);
    // Without this, the text copied by the row before could satisfy the comparison even if the key
    // did nothing.
    QGuiApplication::clipboard()->clear();
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    const QString created = f.editor.code();
    // Three line breaks or more mean at least four lines, so the line-break conversion and the
    // count below are tried on more than a trivial text.
    QVERIFY(created.count(u"\r\n"_s) > 2);

    QWidget *target = f.control<QWidget>(control);
    target->setFocus();
    // A control that did not take the focus would leave the shortcut tried from somewhere other
    // than the row says.
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard(), QString(created).replace(u"\r\n"_s, u"\n"_s));
    // The conversion to line feeds concerns only the clipboard; the editor's own code keeps its
    // carriage returns.
    QCOMPARE(f.editor.code(), created);
    QVERIFY(note(f)->isVisible());
    // Every line that went out counts, the header as well; the last one has no line break.
    QCOMPARE(note(f)->text(), u"Copied the code: %1 lines"_s.arg(created.count(u"\r\n"_s) + 1));
}

// Sorts the open menu's entries into the editor's standard ones and the added ones, and triggers
// the RetroArch copy while the menu is still open.
void tst_CodeBoxCopy::contextMenuCopiesForRetroArch()
{
    WindowFixture f;
    QVERIFY(f.active);
    codeBox(f)->setPlainText(editedCode);
    QStringList standard;
    QStringList ours;
    withContextMenu(codeBox(f), [&](QMenu *menu) {
        // A failure here leaves only the lambda. Both lists then stay empty, and the checks after
        // the menu fail as well.
        QVERIFY(menu);
        const QList<QAction *> all = menu->actions();
        // Searches backwards for the last separator, since the standard part has separators of its
        // own. With none at all the index ends at 0, `standard` stays empty and the test fails.
        qsizetype separator = all.size() - 1;
        while (separator > 0 && !all[separator]->isSeparator())
            --separator;
        // Standard entries are told apart by object name, which does not change with language or
        // shortcut text; the added ones are compared by the text the user reads.
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (i < separator)
                standard.append(all[i]->objectName());
            else if (i > separator)
                ours.append(all[i]->text());
            if (all[i]->text() == u"Copy for RetroArch")
                all[i]->trigger();
        }
    });
    // Only presence is checked here, as Qt's menu may hold further entries. The added entries are
    // compared as a whole list, so their order and number count too.
    for (const QString &entry : {u"edit-undo"_s, u"edit-cut"_s, u"edit-copy"_s, u"edit-paste"_s, u"select-all"_s})
        QVERIFY2(standard.contains(entry), qPrintable(entry));
    QCOMPARE(ours, QStringList({u"Copy code"_s, u"Copy for RetroArch"_s, u"Copy for Project64 / RMG"_s,
                                u"Copy for mupen64plus"_s, u"Export..."_s, u"Read code back"_s}));
    // The header gives the description, and the two code lines are joined by a plus sign into one
    // cheat, hence a count of 1.
    QCOMPARE(clipboard(), u"cheats = 1\n"
                          "\n"
                          "cheat0_desc = \"Demo\"\n"
                          "cheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                          "cheat0_enable = false\n"_s);
    QVERIFY(note(f)->isVisible());
    QCOMPARE(note(f)->text(), u"Copied for RetroArch: 1 cheat"_s);
}

void tst_CodeBoxCopy::noteSaysWhatWasCopied_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("said");
    // Plain text counts lines and the other formats count cheats: the same three-part code is 6
    // lines here, three headers and three code lines, but 3 cheats below.
    QTest::addRow("plain, headers counted") << u"plain"_s << threePartCode << u"Copied the code: 6 lines"_s;
    QTest::addRow("plain, one line") << u"plain"_s << u"800123A4 0001"_s << u"Copied the code: 1 line"_s;
    // The final line break ends the second line and does not start a third, so the count is 2.
    QTest::addRow("plain, last line ended")
        << u"plain"_s << u"\"Demo\"\n800123A4 0001\n"_s << u"Copied the code: 2 lines"_s;
    QTest::addRow("RetroArch, one part") << u"retroarch"_s << editedCode << u"Copied for RetroArch: 1 cheat"_s;
    QTest::addRow("RetroArch, three parts") << u"retroarch"_s << threePartCode << u"Copied for RetroArch: 3 cheats"_s;
    QTest::addRow("Project64, three parts")
        << u"project64"_s << threePartCode << u"Copied for Project64 / RMG: 3 cheats"_s;
    QTest::addRow("mupen64plus, three parts")
        << u"mupen64plus"_s << threePartCode << u"Copied for mupen64plus: 3 cheats"_s;
    // Code lines without a header still make one cheat.
    QTest::addRow("mupen64plus, no header")
        << u"mupen64plus"_s << u"800123A4 0001"_s << u"Copied for mupen64plus: 1 cheat"_s;
    // A header without code lines is left out of the copy, so it is not counted either.
    QTest::addRow("Project64, an empty part")
        << u"project64"_s << u"\"A\"\n800123A4 0001\n\"B\"\n\"C\"\n800123A8 0003"_s
        << u"Copied for Project64 / RMG: 2 cheats"_s;
    // No code line means no cheat to render, so the copy is refused as a whole.
    QTest::addRow("nothing but a header") << u"retroarch"_s << u"\"Demo\"\n\n"_s << u"Nothing to copy"_s;
}

// Calls the copy directly, without key or menu, on text put straight into the box.
void tst_CodeBoxCopy::noteSaysWhatWasCopied()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    QFETCH(QString, said);
    WindowFixture f;
    codeBox(f)->setPlainText(code);
    const QString before = u"before"_s;
    // A known text on the clipboard shows whether a refused copy left it alone.
    QGuiApplication::clipboard()->setText(before);
    // The result is dereferenced unchecked, so the format column may hold only names that fromName
    // knows.
    const CheatFormats::Format chosen = *CheatFormats::fromName(format);
    actionsOf(f)->copy(chosen);
    QCOMPARE(note(f)->text(), said);
    QVERIFY(note(f)->isVisible());
    // The expected text comes from the same renderer, so this proves which text was passed on, not
    // how a format looks; contextMenuCopiesForRetroArch spells one out.
    QCOMPARE(clipboard(), said == u"Nothing to copy" ? before : CheatFormats::render(chosen, code));
}

// Crosses two states, stopped and out of date, with three ways out: plain copy, RetroArch copy and
// export. The format is an int so that -1 can stand for the export.
void tst_CodeBoxCopy::noteSaysTheCodeIsNotWhole_data()
{
    QTest::addColumn<bool>("stopped"); // else made, then a weapon changed
    QTest::addColumn<int>("format");   // of a copy; -1 for a plain export
    QTest::addColumn<QString>("said");
    const int plain = int(CheatFormats::Format::Plain);
    const int retroArch = int(CheatFormats::Format::RetroArch);
    QTest::addRow("stopped, plain copy") << true << plain << u"Copied the code (incomplete: Create Code stopped)"_s;
    QTest::addRow("stopped, RetroArch copy")
        << true << retroArch << u"Copied for RetroArch (incomplete: Create Code stopped)"_s;
    QTest::addRow("stopped, export") << true << -1
                                     << u"Exported the code to demo.txt (incomplete: Create Code stopped)"_s;
    QTest::addRow("out of date, plain copy")
        << false << plain << u"Copied the code (out of date: press Create Code)"_s;
    QTest::addRow("out of date, RetroArch copy")
        << false << retroArch << u"Copied for RetroArch (out of date: press Create Code)"_s;
    QTest::addRow("out of date, export")
        << false << -1 << u"Exported the code to demo.txt (out of date: press Create Code)"_s;
}

// A code that stopped half-way, or stands for other choices, still goes out as it is, but
// the note says so instead of a count that would make it look finished.
void tst_CodeBoxCopy::noteSaysTheCodeIsNotWhole()
{
    QFETCH(bool, stopped);
    QFETCH(int, format);
    QFETCH(QString, said);
    QByteArray data = windowGameData();
    // QByteArray::replace changes nothing when it finds no match, so this text must stay in step
    // with the row in windowGameData.
    if (stopped)
        data.replace("0=Example Set A,12340,23450,", "0=Example Set A,12340,234G0,"); // a name address not hex
    WindowFixture f(threeSavedSets(), data);
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    // The change has to come after Create Code; made before it, the code would simply include it
    // and not be out of date.
    if (!stopped)
        f.editor.setWeaponIndex(1, 2);
    const QString code = codeBox(f)->toPlainText();
    // At least one code line must be there in both states, or the copy would have nothing to send
    // out.
    QVERIFY(code.contains(u"\n80"_s));
    if (format >= 0) {
        actionsOf(f)->copy(CheatFormats::Format(format));
        QCOMPARE(clipboard(), CheatFormats::render(CheatFormats::Format(format), code));
    } else {
        // Stands in for the dialog and answers with a bare "demo"; the expected note names
        // demo.txt, so the plain filter's suffix is added on the way.
        actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &) {
            const QString filter = CheatFormats::fileFilter(CheatFormats::Format::Plain);
            return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(u"demo"_s), filter});
        });
        actionsOf(f)->exportCode();
    }
    QCOMPARE(note(f)->text(), said);
}

void tst_CodeBoxCopy::noteSitsOnTheStatusLine_data()
{
    QTest::addColumn<int>("format"); // of a copy; -1 for an export
    QTest::addColumn<QString>("exportedTo");
    QTest::addColumn<bool>("elided");
    QTest::addRow("plain copy") << int(CheatFormats::Format::Plain) << QString() << false;
    QTest::addRow("the longest format's name, whole") << int(CheatFormats::Format::Project64) << QString() << false;
    QTest::addRow("an export to a long name, cut in the middle")
        << -1 << u"a rather long name for a weapon set that the player gave it.cht"_s << true;
}

// The credit line is the status line: the note lies on it, one line high, over nothing
// else, and shows its whole text unless that is longer than the row.
void tst_CodeBoxCopy::noteSitsOnTheStatusLine()
{
    QFETCH(int, format);
    QFETCH(QString, exportedTo);
    QFETCH(bool, elided);
    WindowFixture f;
    QVERIFY(f.active);
    codeBox(f)->setPlainText(editedCode);
    if (format >= 0) {
        actionsOf(f)->copy(CheatFormats::Format(format));
    } else {
        actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &filters) {
            // The filters come as one string parted by ";;". The first is RetroArch's, whose .cht
            // suffix the row's name already has, so the name stays as it is.
            const QString filter = filters.section(u";;"_s, 0, 0);
            return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(exportedTo), filter});
        });
        actionsOf(f)->exportCode();
        // text() keeps the full message even where the label draws a shortened one.
        QVERIFY(note(f)->text().endsWith(exportedTo));
    }
    TransientNote *shown = note(f);
    QVERIFY(shown->isVisible());

    const QFontMetrics metrics = shown->fontMetrics();
    QVERIFY(!shown->wordWrap());
    // At least one line's height and less than two: the text is neither clipped nor given room for
    // a second line.
    QVERIFY(shown->contentsRect().height() >= metrics.height());
    QVERIFY(shown->contentsRect().height() < 2 * metrics.lineSpacing());

    const QWidget *credit = f.control<QWidget>(u"Label2"_s);
    const QWidget *version = f.control<QWidget>(u"Label1"_s);
    // The row is the rectangle around both labels. Geometry is relative to the parent, so these
    // comparisons hold only while note and labels share one.
    const QRect row = credit->geometry() | version->geometry();
    const QRect at = shown->geometry();
    QVERIFY(at.left() >= row.left() && at.right() <= row.right());
    // Only the middle of the note must lie in the row, so it may be a little taller than the
    // labels.
    QVERIFY(at.center().y() >= row.top() && at.center().y() <= row.bottom());
    // Checks the note against its visible siblings. The two labels are left out because the note
    // is meant to cover them.
    for (const QWidget *other : shown->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != shown && other != credit && other != version && other->isVisible())
            QVERIFY2(!at.intersects(other->geometry()), qPrintable(other->objectName()));
    }

    const QString full = shown->text();
    const QString drawn = shown->shownText();
    QVERIFY(metrics.horizontalAdvance(drawn) <= shown->contentsRect().width());
    QCOMPARE(drawn.contains(u'…'), elided);
    // The cut has to keep both ends: here "Exported", the first 8 characters, and ".cht", the last
    // 4.
    if (elided)
        QVERIFY2(drawn.startsWith(full.left(8)) && drawn.endsWith(full.right(4)), qPrintable(drawn));
    else
        QCOMPARE(drawn, full);
}

// The note stays four seconds, long enough to read; a second copy starts them again. The
// restart and the going are watched on a shorter note, so the suite need not wait out four.
void tst_CodeBoxCopy::noteLastsAndRestarts()
{
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    // The note's timer is found as its child object, which lets the test read the time left.
    auto *timer = note(f)->findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(note(f)->duration(), 4000ms);
    actionsOf(f)->copy(CheatFormats::Format::Plain);
    // Allows up to a second of delay between the copy and this reading of the 4000 ms.
    QVERIFY(timer->remainingTime() > 3000);

    // The shorter time is set before the copy, so that this copy's run is the one that uses it.
    note(f)->setDuration(800ms);
    actionsOf(f)->copy(CheatFormats::Format::Plain);
    // After 500 of 800 ms about 300 are left, so a reading above 500 below is possible only if the
    // second copy restarted the timer.
    QTest::qWait(500);
    actionsOf(f)->copy(CheatFormats::Format::Mupen64Plus);
    QCOMPARE(note(f)->text(), u"Copied for mupen64plus: 1 cheat"_s);
    QVERIFY(timer->remainingTime() > 500); // not what was left of the first
    QVERIFY(note(f)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!note(f)->isVisible(), 4000); // it goes by itself
}

QTEST_MAIN(tst_CodeBoxCopy)
#include "tst_codeboxcopy.moc"
