// Copying and exporting the code box's text: Ctrl+Shift+C, the context menu, the export
// dialog's filters deciding the format, and the note that says what was done.
#include "app/gamedata.h"
#include "codefile.h"
#include "ui/codeboxactions.h"
#include "ui/transientnote.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class tst_CodeBoxActions : public QObject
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
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void exportProposesTheSetsName_data();
    void exportProposesTheSetsName();
    void exportProposesTheLastFolder();
    void exportFailureIsShown();
    void exportOverAFile_data();
    void exportOverAFile();
    void readCodeBackFromTheClipboard();
    void readBackAfterLoad_data();
    void readBackAfterLoad();
    void readBackMessagesAreShort_data();
    void readBackMessagesAreShort();
};

namespace {

// What a user might have made of the created code: two lines under a header of their own.
const QString editedCode = u"\"Demo\"\n800123a4 0001\n800123A6 0002"_s;
// A three-part code as Create Code writes it, one line in each part.
const QString threePartCode = u"\"Demo - 1/3\"\n800123A4 0001\n\"Demo - 2/3\"\n800123A6 0002\n"
                              "\"Demo - 3/3\"\n800123A8 0003"_s;

// The lookup goes by object name, so renaming the control in the window breaks this helper at run
// time and not when compiling.
QPlainTextEdit *codeBox(const WindowFixture &f)
{
    return f.control<QPlainTextEdit>(u"code"_s);
}

TransientNote *note(const WindowFixture &f)
{
    return f.control<TransientNote>(u"codeNote"_s);
}

// Searched by type alone, without a name: this relies on the window having a single CodeBoxActions
// among its children. The result is null if there is none.
CodeBoxActions *actionsOf(const WindowFixture &f)
{
    return f.window.findChild<CodeBoxActions *>();
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// The folder expected before any export has been made: the documents folder, or the home folder
// where the platform reports none.
QString firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// Opens the box's context menu as a right-click does and hands it to `use` while it is open.
void withContextMenu(QPlainTextEdit *code, const std::function<void(QMenu *)> &use)
{
    // Queued before the event is sent, because the open menu is expected to run its own event loop
    // inside sendEvent. The zero timer fires in that loop. Holding `use` by reference is valid
    // only because this function has not returned by then.
    QTimer::singleShot(0, code, [&use] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        use(menu);
        // Closing the menu ends its loop and lets sendEvent return. With no popup open, `use` has
        // already been given null and must cope with it.
        if (menu)
            menu->close();
    });
    const QPoint at(10, 10);
    // The event goes to the viewport, the widget that receives mouse and context menu events in a
    // scroll area. It carries the same point in local and in global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, code->viewport()->mapToGlobal(at));
    QApplication::sendEvent(code->viewport(), &event);
}

} // namespace

void tst_CodeBoxActions::shortcutCopiesThePlainCode_data()
{
    QTest::addColumn<QString>("control");
    QTest::addRow("in the name box") << u"wsname"_s;
    QTest::addRow("in a weapon list") << u"wp(2)"_s;
    QTest::addRow("in the code box") << u"code"_s; // an editor control must not take the key
}

void tst_CodeBoxActions::shortcutCopiesThePlainCode()
{
    QFETCH(QString, control);
    WindowFixture f;
    QVERIFY(f.active);
    // Cleared first, so text left on the clipboard by an earlier row cannot make the comparison
    // pass.
    QGuiApplication::clipboard()->clear();
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    const QString created = f.editor.code();
    // Guards the checks below: with more than two line breaks the code has several lines, so both
    // the line break conversion and the line count are really put to use.
    QVERIFY(created.count(u"\r\n"_s) > 2);

    QWidget *target = f.control<QWidget>(control);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // Sent to the focused control and not to the window, so a control that used up the key for
    // itself would make the row fail.
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The editor keeps its code with \r\n, while the clipboard is expected to hold plain \n. The
    // next check makes sure that copying did not convert the editor's own text as well.
    QCOMPARE(clipboard(), QString(created).replace(u"\r\n"_s, u"\n"_s));
    QCOMPARE(f.editor.code(), created);
    QVERIFY(note(f)->isVisible());
    // Every line that went out counts, the header as well; the last one has no line break.
    QCOMPARE(note(f)->text(), u"Copied the code: %1 lines"_s.arg(created.count(u"\r\n"_s) + 1));
}

void tst_CodeBoxActions::contextMenuCopiesForRetroArch()
{
    WindowFixture f;
    QVERIFY(f.active);
    codeBox(f)->setPlainText(editedCode);
    QStringList standard;
    QStringList ours;
    // QVERIFY in this lambda returns from the lambda only. If the menu is missing, the test goes
    // on with empty lists and the checks after the menu fail too.
    withContextMenu(codeBox(f), [&](QMenu *menu) {
        QVERIFY(menu);
        const QList<QAction *> all = menu->actions();
        // Walks back to the last separator, since the standard part of the menu may have
        // separators of its own. Entries before it are the text box's, entries after it are the
        // added ones, and the separator itself goes in neither list.
        qsizetype separator = all.size() - 1;
        while (separator > 0 && !all[separator]->isSeparator())
            --separator;
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Standard entries are known by object name because their texts carry mnemonics and
            // shortcuts and can be translated. The added entries are compared by the text the user
            // sees.
            if (i < separator)
                standard.append(all[i]->objectName());
            else if (i > separator)
                ours.append(all[i]->text());
            if (all[i]->text() == u"Copy for RetroArch")
                all[i]->trigger();
        }
    });
    for (const QString &entry : {u"edit-undo"_s, u"edit-cut"_s, u"edit-copy"_s, u"edit-paste"_s, u"select-all"_s})
        QVERIFY2(standard.contains(entry), qPrintable(entry));
    // The whole list is compared, so an entry that is added, dropped or moved fails here.
    QCOMPARE(ours, QStringList({u"Copy code"_s, u"Copy for RetroArch"_s, u"Copy for Project64 / RMG"_s,
                                u"Copy for mupen64plus"_s, u"Export..."_s, u"Read code back"_s}));
    // The box holds 800123a4 in lower case and the copy has it in upper case. The two code lines
    // become one cheat joined by a plus sign, switched off.
    QCOMPARE(clipboard(), u"cheats = 1\n"
                          "\n"
                          "cheat0_desc = \"Demo\"\n"
                          "cheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                          "cheat0_enable = false\n"_s);
    QVERIFY(note(f)->isVisible());
    QCOMPARE(note(f)->text(), u"Copied for RetroArch: 1 cheat"_s);
}

void tst_CodeBoxActions::noteSaysWhatWasCopied_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("said");
    // Three headers and three code lines give 6. The other formats count cheats, so the same text
    // gives 3 there.
    QTest::addRow("plain, headers counted") << u"plain"_s << threePartCode << u"Copied the code: 6 lines"_s;
    QTest::addRow("plain, one line") << u"plain"_s << u"800123A4 0001"_s << u"Copied the code: 1 line"_s;
    QTest::addRow("plain, last line ended")
        << u"plain"_s << u"\"Demo\"\n800123A4 0001\n"_s << u"Copied the code: 2 lines"_s;
    QTest::addRow("RetroArch, one part") << u"retroarch"_s << editedCode << u"Copied for RetroArch: 1 cheat"_s;
    QTest::addRow("RetroArch, three parts") << u"retroarch"_s << threePartCode << u"Copied for RetroArch: 3 cheats"_s;
    QTest::addRow("Project64, three parts")
        << u"project64"_s << threePartCode << u"Copied for Project64 / RMG: 3 cheats"_s;
    QTest::addRow("mupen64plus, three parts")
        << u"mupen64plus"_s << threePartCode << u"Copied for mupen64plus: 3 cheats"_s;
    // Code lines with no header above them still make up one cheat.
    QTest::addRow("mupen64plus, no header")
        << u"mupen64plus"_s << u"800123A4 0001"_s << u"Copied for mupen64plus: 1 cheat"_s;
    // A header without code lines is left out of the copy, so it is not counted either.
    QTest::addRow("Project64, an empty part")
        << u"project64"_s << u"\"A\"\n800123A4 0001\n\"B\"\n\"C\"\n800123A8 0003"_s
        << u"Copied for Project64 / RMG: 2 cheats"_s;
    // For an emulator format, a header and blank lines hold no cheat, so the copy is refused as a
    // whole.
    QTest::addRow("nothing but a header") << u"retroarch"_s << u"\"Demo\"\n\n"_s << u"Nothing to copy"_s;
}

void tst_CodeBoxActions::noteSaysWhatWasCopied()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    QFETCH(QString, said);
    WindowFixture f;
    codeBox(f)->setPlainText(code);
    // A known text put on the clipboard beforehand shows that a refused copy leaves the clipboard
    // alone and does not empty it.
    const QString before = u"before"_s;
    QGuiApplication::clipboard()->setText(before);
    // The result is dereferenced unchecked, so the format column may hold only names that fromName
    // knows.
    const CheatFormats::Format chosen = *CheatFormats::fromName(format);
    actionsOf(f)->copy(chosen);
    QCOMPARE(note(f)->text(), said);
    QVERIFY(note(f)->isVisible());
    // The expected text comes from render itself. This proves that the right format and text were
    // passed on; the exact output is pinned down by the literal bytes in the export test.
    QCOMPARE(clipboard(), said == u"Nothing to copy" ? before : CheatFormats::render(chosen, code));
}

void tst_CodeBoxActions::noteSaysTheCodeIsNotWhole_data()
{
    QTest::addColumn<bool>("stopped"); // else made, then a weapon changed
    QTest::addColumn<int>("format");   // of a copy; -1 for a plain export
    QTest::addColumn<QString>("said");
    // The column is an int rather than the enum so that -1 can stand for an export.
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
void tst_CodeBoxActions::noteSaysTheCodeIsNotWhole()
{
    QFETCH(bool, stopped);
    QFETCH(int, format);
    QFETCH(QString, said);
    // The bad digit has to be in the data before the window is built from it. Create Code then
    // stops at that address, after it has already written some lines.
    QByteArray data = windowGameData();
    if (stopped)
        data.replace("0=Example Set A,12340,23450,", "0=Example Set A,12340,234G0,"); // a name address not hex
    WindowFixture f(threeSavedSets(), data);
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    // The code was made for the earlier choice, so changing a weapon without pressing Create Code
    // again leaves the box out of date.
    if (!stopped)
        f.editor.setWeaponIndex(1, 2);
    const QString code = codeBox(f)->toPlainText();
    // Makes sure there is a code line after the first line even in the stopped rows. With an empty
    // box the note would be about having nothing to copy.
    QVERIFY(code.contains(u"\n80"_s));
    if (format >= 0) {
        actionsOf(f)->copy(CheatFormats::Format(format));
        // The warning is in the note only: the clipboard gets the box's text rendered as usual,
        // with nothing added or held back.
        QCOMPARE(clipboard(), CheatFormats::render(CheatFormats::Format(format), code));
    } else {
        actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &) {
            const QString filter = CheatFormats::fileFilter(CheatFormats::Format::Plain);
            return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(u"demo"_s), filter});
        });
        actionsOf(f)->exportCode();
    }
    QCOMPARE(note(f)->text(), said);
}

void tst_CodeBoxActions::noteSitsOnTheStatusLine_data()
{
    QTest::addColumn<int>("format"); // of a copy; -1 for an export
    QTest::addColumn<QString>("exportedTo");
    QTest::addColumn<bool>("elided");
    QTest::addRow("plain copy") << int(CheatFormats::Format::Plain) << QString() << false;
    // The longest wording a copy can give still has to fit the row uncut, so a longer format name
    // may need a wider note.
    QTest::addRow("the longest format's name, whole") << int(CheatFormats::Format::Project64) << QString() << false;
    QTest::addRow("an export to a long name, cut in the middle")
        << -1 << u"a rather long name for a weapon set that the player gave it.cht"_s << true;
}

// The credit line is the status line: the note lies on it, one line high, over nothing
// else, and shows its whole text unless that is longer than the row.
void tst_CodeBoxActions::noteSitsOnTheStatusLine()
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
        // The first filter offered is the RetroArch one, whose suffix is .cht. The long name
        // already ends in .cht and is therefore kept as it is.
        actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &filters) {
            const QString filter = filters.section(u";;"_s, 0, 0);
            return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(exportedTo), filter});
        });
        actionsOf(f)->exportCode();
        // text() keeps the whole message even when the row is too narrow; only shownText() is
        // shortened.
        QVERIFY(note(f)->text().endsWith(exportedTo));
    }
    TransientNote *shown = note(f);
    QVERIFY(shown->isVisible());

    const QFontMetrics metrics = shown->fontMetrics();
    QVERIFY(!shown->wordWrap());
    // The two height checks together mean one line: room for a full line of text, but less than
    // two line spacings.
    QVERIFY(shown->contentsRect().height() >= metrics.height());
    QVERIFY(shown->contentsRect().height() < 2 * metrics.lineSpacing());

    const QWidget *credit = f.control<QWidget>(u"Label2"_s);
    const QWidget *version = f.control<QWidget>(u"Label1"_s);
    // The row is the smallest rectangle around both labels, so the note may reach across the gap
    // between them.
    const QRect row = credit->geometry() | version->geometry();
    const QRect at = shown->geometry();
    // Left and right edges must stay within the row, but vertically only the centre has to, so the
    // note may be a little taller than the labels.
    QVERIFY(at.left() >= row.left() && at.right() <= row.right());
    QVERIFY(at.center().y() >= row.top() && at.center().y() <= row.bottom());
    // Only direct children are compared, because their geometry uses the same parent coordinates
    // as the note's. Hidden controls may share the place.
    for (const QWidget *other : shown->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != shown && other != credit && other != version && other->isVisible())
            QVERIFY2(!at.intersects(other->geometry()), qPrintable(other->objectName()));
    }

    const QString full = shown->text();
    const QString drawn = shown->shownText();
    QVERIFY(metrics.horizontalAdvance(drawn) <= shown->contentsRect().width());
    QCOMPARE(drawn.contains(u'…'), elided);
    // Cutting in the middle keeps both ends readable: at least the first 8 characters and the last
    // 4, here the .cht of the file name.
    if (elided)
        QVERIFY2(drawn.startsWith(full.left(8)) && drawn.endsWith(full.right(4)), qPrintable(drawn));
    else
        QCOMPARE(drawn, full);
}

// The note stays four seconds, long enough to read; a second copy starts them again. The
// restart and the going are watched on a shorter note, so the suite need not wait out four.
void tst_CodeBoxActions::noteLastsAndRestarts()
{
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    auto *timer = note(f)->findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(note(f)->duration(), 4000ms);
    actionsOf(f)->copy(CheatFormats::Format::Plain);
    // Well below 4000, so a slow machine does not fail the check, yet far above what a much
    // shorter duration would leave.
    QVERIFY(timer->remainingTime() > 3000);

    note(f)->setDuration(800ms);
    actionsOf(f)->copy(CheatFormats::Format::Plain);
    // After 500 of the 800 ms about 300 are left. The second copy puts it back to about 800, so
    // the check for more than 500 tells a restart from a timer that merely ran on.
    QTest::qWait(500);
    actionsOf(f)->copy(CheatFormats::Format::Mupen64Plus);
    QCOMPARE(note(f)->text(), u"Copied for mupen64plus: 1 cheat"_s);
    QVERIFY(timer->remainingTime() > 500); // not what was left of the first
    QVERIFY(note(f)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!note(f)->isVisible(), 4000); // it goes by itself
}

void tst_CodeBoxActions::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file name the suffix rule gives
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QTest::addRow("RetroArch, suffix added")
        << u"retroarch"_s << editedCode << u"demo"_s << u"demo.cht"_s
        << QByteArray("cheats = 1\n\ncheat0_desc = \"Demo\"\ncheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                      "cheat0_enable = false\n")
        << u"Exported for RetroArch: 1 cheat to demo.cht"_s;
    // A blank line stands before and after each cheat, and the header's quotes give way to a
    // dollar sign.
    QTest::addRow("Project64, three parts")
        << u"project64"_s << threePartCode << u"demo"_s << u"demo.txt"_s
        << QByteArray("\n$Demo - 1/3\n800123A4 0001\n\n$Demo - 2/3\n800123A6 0002\n\n$Demo - 3/3\n800123A8 0003\n\n")
        << u"Exported for Project64 / RMG: 3 cheats to demo.txt"_s;
    // The filter for this format says *.txt, but a suffix the user typed wins and no second one is
    // added.
    QTest::addRow("mupen64plus, own suffix kept")
        << u"mupen64plus"_s << editedCode << u"demo.block"_s << u"demo.block"_s
        << QByteArray(" cn Demo\n  800123A4 0001\n  800123A6 0002\n")
        << u"Exported for mupen64plus: 1 cheat to demo.block"_s;
    // Plain export keeps the lower case a4 as typed, unlike the emulator formats. It only adds the
    // line break missing at the end, which does not change the count of 3.
    QTest::addRow("plain, as the box shows it, ended")
        << u"plain"_s << editedCode << u"demo"_s << u"demo.txt"_s
        << QByteArray("\"Demo\"\n800123a4 0001\n800123A6 0002\n") << u"Exported the code: 3 lines to demo.txt"_s;
}

void tst_CodeBoxActions::exportWritesTheChosenFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    WindowFixture f;
    codeBox(f)->setPlainText(code);
    CodeBoxActions *actions = actionsOf(f);
    QVERIFY(actions);
    QString offered;
    actions->setExportDialog([&](QWidget *, const QString &, const QString &filters) {
        offered = filters;
        // The filter string handed back is all that tells the export which format was picked; both
        // .txt emulator blocks and the plain code differ only in its wording.
        const QString filter = CheatFormats::fileFilter(*CheatFormats::fromName(format));
        return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(typed), filter});
    });
    actions->exportCode();
    // The order matters as well as the wording: other tests here take the first filter and count
    // on it being RetroArch.
    QCOMPARE(offered,
             u"RetroArch cheat file (*.cht);;Project64 / RMG block to paste into the game's section of the cheat file (*.txt);;mupen64plus block to paste into the game's section of mupencheat.txt (*.txt);;"
             "Plain code (*.txt)"_s);
    QFile file(f.dir.filePath(written));
    // Opened without the Text flag, so the bytes are compared raw and \r\n in the file would fail
    // on any platform.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(note(f)->text(), said);
}

void tst_CodeBoxActions::exportProposesTheSetsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::addRow("a plain name") << u"Demo"_s << u"Demo.cht"_s;
    QTest::addRow("an empty name") << QString() << u"Weapon set.cht"_s;
    QTest::addRow("slash, colon and question mark") << u"a/b:c?d"_s << u"a_b_c_d.cht"_s;
    // Seven characters, the tab among them, turn into seven underscores, one for one, and only the
    // x survives.
    QTest::addRow("the other forbidden characters") << u"<\"*|\\>\tx"_s << u"_______x.cht"_s;
    QTest::addRow("blanks and dots at the ends") << u" .Demo. "_s << u"Demo.cht"_s;
    QTest::addRow("blanks and dots inside kept") << u"My set v1.2"_s << u"My set v1.2.cht"_s;
    // Trimming the dots leaves nothing, so the same fallback applies as for an empty name.
    QTest::addRow("nothing but dots") << u"..."_s << u"Weapon set.cht"_s;
}

void tst_CodeBoxActions::exportProposesTheSetsName()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    // Zero means no limit. Without it a longer name could be cut before the export sees it, which
    // the check two lines down would show.
    f.editor.setNameMaxLength(0);
    f.editor.setName(name);
    QCOMPARE(f.editor.name(), name);
    QString asked;
    actionsOf(f)->setExportDialog([&](QWidget *, const QString &path, const QString &) {
        asked = path;
        return std::optional<CodeBoxActions::ExportChoice>(); // cancelled
    });
    actionsOf(f)->exportCode();
    const QFileInfo file(asked);
    QCOMPARE(file.fileName(), proposed);
    QCOMPARE(file.absolutePath(), QDir(firstFolder()).absolutePath());
    QVERIFY(!note(f)->isVisible()); // a cancel says nothing
}

void tst_CodeBoxActions::exportProposesTheLastFolder()
{
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    const QString first = u"first"_s;
    QVERIFY(QDir(f.dir.path()).mkdir(first));
    QStringList asked;
    // The second answer names a folder that does not exist, so that export fails while the first
    // and third succeed.
    QStringList answers{f.dir.filePath(u"first/one.cht"_s), f.dir.filePath(u"no such folder/two.cht"_s),
                        f.dir.filePath(u"three.cht"_s)};
    actionsOf(f)->setExportDialog([&](QWidget *, const QString &path, const QString &filters) {
        // The list doubles as a counter: after the append, its size minus one is the index of the
        // answer for this call.
        asked.append(path);
        return std::optional(CodeBoxActions::ExportChoice{answers[asked.size() - 1], filters.section(u";;"_s, 0, 0)});
    });
    for (int k = 0; k < 3; ++k)
        actionsOf(f)->exportCode();
    const QString name = u"/NewSet.cht"_s;
    // The second export goes where the first went; one that failed moves nothing.
    QCOMPARE(asked, QStringList({QDir(firstFolder()).absolutePath() + name, f.dir.filePath(first) + name,
                                 f.dir.filePath(first) + name}));
    // One message for three exports: only the failed one reports through the notifier.
    QCOMPARE(f.notifier.messages.size(), 1);
}

void tst_CodeBoxActions::exportFailureIsShown()
{
    WindowFixture f;
    CodeBoxActions *actions = actionsOf(f);
    int asked = 0;
    const QString path = f.dir.filePath(u"no such folder/demo.cht"_s);
    actions->setExportDialog([&](QWidget *, const QString &, const QString &filters) {
        ++asked;
        return std::optional(CodeBoxActions::ExportChoice{path, filters.section(u";;"_s, 0, 0)});
    });

    actions->exportCode(); // an empty box: nothing to ask for
    QCOMPARE(asked, 0);
    QCOMPARE(note(f)->text(), u"Nothing to export"_s);

    codeBox(f)->setPlainText(editedCode);
    actions->exportCode();
    QCOMPARE(asked, 1);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(f.notifier.messages.size(), 1);
    const RecordingNotifier::Message &message = f.notifier.messages[0];
    QCOMPARE(message.style, Notifier::Error);
    QCOMPARE(message.title, u"Export");
    // Only the start is compared. What follows the colon is the reason for the failure, which can
    // differ between systems.
    QVERIFY2(message.text.startsWith(u"\"%1\" could not be written: "_s.arg(QDir::toNativeSeparators(path))),
             qPrintable(message.text));
}

void tst_CodeBoxActions::exportOverAFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("style");
    // Has the shape of a Project64 export made here: a blank line, a $ name, code lines and a
    // closing blank line.
    const QByteArray earlier = "\n$Old\n800123A4 0001\n\n";
    QTest::addRow("an earlier export, replaced")
        << earlier << true << u"already exists. Replace it?"_s << int(Notifier::Question);
    QTest::addRow("an earlier export, kept") << earlier << false << u"already exists"_s << int(Notifier::Question);
    // The count leaves out blank lines: the section line, the Name line, two $ names and two code
    // lines make 6.
    QTest::addRow("a cheat file of other games: No is the default, and kept")
        << QByteArray("[Some Game]\nName=Some Game\n\n$Infinite Health\n8001A000 0063\n\n$Moon Jump\nD0000000 0020\n")
        << false << u"holds other cheats (6 lines); replacing it loses them."_s << int(Notifier::QuestionNoFirst);
}

// The question before replacing a file says what would be lost: an emulator's cheat file
// holding other games' cheats is not the same as an earlier export.
void tst_CodeBoxActions::exportOverAFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(int, style);
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    const QString path = f.dir.filePath(u"cheats.txt"_s);
    writeFile(path, before);
    actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &) {
        return std::optional(CodeBoxActions::ExportChoice{path,
                                                          CheatFormats::fileFilter(CheatFormats::Format::Project64)});
    });
    // Must be set before exportCode, which asks the question and acts on the reply within the same
    // call.
    f.notifier.answer = answer;
    actionsOf(f)->exportCode();
    QCOMPARE(f.notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = f.notifier.messages.first();
    QVERIFY2(m.text.contains(asked) && m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
    QCOMPARE(int(m.style), style);
    QCOMPARE(m.title, u"Export"_s);
    if (answer) {
        // The file is replaced, not added to: nothing of the $Old block remains.
        QCOMPARE(fileBytes(path), QByteArray("\n$Demo\n800123A4 0001\n800123A6 0002\n\n"));
    } else {
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(note(f)->text(), u"Nothing was exported"_s);
    }
}

// Ctrl+Shift+V puts the first code on the clipboard into the editor as a user's choices
// would, makes its code and says what was read; a text that is no code changes nothing.
void tst_CodeBoxActions::readCodeBackFromTheClipboard()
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
    // The code goes through the RetroArch form, so reading back has to undo that format and not
    // just accept the editor's own text.
    QGuiApplication::clipboard()->setText(CheatFormats::render(CheatFormats::Format::RetroArch, made));
    // Set, three-part choice and code are all moved away from what was made, so the matches below
    // can only come from reading the clipboard.
    f.editor.setSetIndex(0);
    f.editor.setThreeParts(false);
    f.editor.setCode(QString());

    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.editor.setIndex(), qint16(1));
    QCOMPARE(f.editor.name(), u"Mine"_s);
    QCOMPARE(f.editor.weaponIndex(0), qint16(3));
    QCOMPARE(f.editor.weaponIndex(7), qint16(2));
    QVERIFY(f.editor.threeParts());
    // The code is made again from the choices read, so equality shows that none of them was lost
    // on the way.
    QCOMPARE(f.editor.code(), made);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), f.editor.counter());
    QVERIFY2(note(f)->text().contains(u"set 1 (Short Set), name \"Mine\""_s), qPrintable(note(f)->text()));
    QVERIFY(f.notifier.messages.isEmpty());

    QGuiApplication::clipboard()->setText(u"\"Mine\"\n81223470 4D69\n"_s);
    QTest::keyClick(&f.window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages.first().title, u"Read code back"_s);
    QVERIFY2(f.notifier.messages.first().text.contains(u"line 2"_s), qPrintable(f.notifier.messages.first().text));
    // The failed read comes after a good one, so the code from the good one must still be there.
    QCOMPARE(f.editor.code(), made);
}

// Load takes the replaced set's display name as the name limit, which may hold more than the
// set's own limit: the code it makes reads back as itself, with the limit that holds its name.
void tst_CodeBoxActions::readBackAfterLoad_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint32>("limit");
    // Set 0 "Example Set A" takes 8 characters, set 1 "Short Set" 4, set 2 "Open Set" any number.
    QTest::addRow("a name longer than the set's limit")
        << QByteArray("[Saved]\r\n0=Twelve chars,0,1,2,3,0,0,0,0,0") << u"Twelve chars"_s << 13;
    // "Abcdefghijk" has 11 characters and "Short Set" has 9, so loading cuts the name to
    // "Abcdefghi". That is still more than the set's own 4, so the limit read back has to be 9.
    QTest::addRow("a display name of 9, a limit of 4")
        << QByteArray("[Saved]\r\n0=Abcdefghijk,1,1,2,3,0,0,0,0,0") << u"Abcdefghi"_s << 9;
    // Three characters fit the set's own limit of 4, so reading back settles on 4 and not on the
    // display name's 9.
    QTest::addRow("a name within the set's limit")
        << QByteArray("[Saved]\r\n0=Abc,1,0,0,0,0,0,0,0,1") << u"Abc"_s << 4;
    // Loading cuts the name to the 8 characters of "Open Set", but the set itself has no limit, so
    // reading back gives 0.
    QTest::addRow("a set without a limit, a display name of 8")
        << QByteArray("[Saved]\r\n0=Abcdefghijk,2,1,2,3,0,0,0,0,0") << u"Abcdefgh"_s << 0;
}

void tst_CodeBoxActions::readBackAfterLoad()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, name);
    QFETCH(qint32, limit);
    WindowFixture f(saved);
    QVERIFY(f.active);
    // Loading also makes the code, which is why it can be taken from the editor straight away
    // without Create Code.
    QVERIFY(f.store.load(0));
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
    // The name box and the counter label must follow what was read, not only the editor's own
    // state.
    QCOMPARE(f.control<QLineEdit>(u"wsname"_s)->text(), name);
    QCOMPARE(f.control<QLabel>(u"lbl(10)"_s)->text(), f.editor.counter());
}

// What the clipboard holds may be megabytes on one line: the message quotes a short part of
// it, and nothing changes.
void tst_CodeBoxActions::readBackMessagesAreShort_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("told");
    const QString huge(3'000'000, u'x');
    QTest::addRow("a line of 3 MB") << huge + u"\n"_s << u"line 1 is neither"_s;
    QTest::addRow("a name of 3 MB") << u"\""_s + huge + u"\"\n80999990 0001\n"_s << u"line 1"_s;
    // A code made without a limit: its name is longer than any limit set 1 has in the window.
    QTemporaryDir dir;
    // The game data is read through a file, so the fixture's bytes are written to a temporary
    // folder, which goes away when this function ends.
    writeFile(dir.filePath(u"dataWSE.ini"_s), windowGameData());
    clsINI data;
    data.ReadFile(dir.filePath(u"dataWSE.ini"_s));
    CodeReader::Code tooLong;
    tooLong.set = 1;
    tooLong.name = u"Abcdefghij"_s;
    // The name has 10 characters, while the highest limit for set 1 is 9, the length of "Short
    // Set". The message has to give that 9 and not the set's own 4.
    QTest::addRow("a name no limit of the set holds")
        << plainCodes(GameData::rowsOf(data), {tooLong})
        << u"the name \"Abcdefghij\" has 10 characters; set 1 (Short Set) takes at most 9"_s;
}

void tst_CodeBoxActions::readBackMessagesAreShort()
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
    // No run of 101 x may appear, so at most 100 characters are quoted. The failure output is cut
    // to 600 as well, or a failing row would print megabytes.
    QVERIFY2(text.size() < 300 && !text.contains(QString(101, u'x')), qPrintable(text.left(600)));
    QVERIFY2(text.contains(told), qPrintable(text.left(600)));
    QCOMPARE(f.editor.code(), before);
    // The window starts on set 0 and the last row's code is for set 1, so a read that applied the
    // set before checking the name would be caught here.
    QCOMPARE(f.editor.setIndex(), qint16(0));
}

// The tests need widgets and a clipboard, so the generated main must create an application object
// first. The .moc include is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_CodeBoxActions)
#include "tst_codeboxactions.moc"
