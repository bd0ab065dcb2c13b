// Copying and exporting the code box's text: Ctrl+Shift+C, the context menu, the export
// dialog's filters deciding the format, and the note that says what was done.
#include "codeboxactions.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestCodeBoxActions : public QObject
{
    Q_OBJECT
private slots:
    void shortcutCopiesThePlainCode_data();
    void shortcutCopiesThePlainCode();
    void contextMenuCopiesForRetroArch();
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void exportFailureIsShown();
};

namespace {

// What a user might have made of the created code: two lines under a header of their own.
const QString editedCode = u"\"Demo\"\n800123a4 0001\n800123A6 0002"_s;

QPlainTextEdit *codeBox(const WindowFixture &f)
{
    return f.control<QPlainTextEdit>(u"code"_s);
}

QLabel *note(const WindowFixture &f)
{
    return f.control<QLabel>(u"codeNote"_s);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Opens the box's context menu as a right-click does and hands it to `use` while it is open.
void withContextMenu(QPlainTextEdit *code, const std::function<void(QMenu *)> &use)
{
    QTimer::singleShot(0, code, [&use] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        use(menu);
        if (menu)
            menu->close();
    });
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, code->viewport()->mapToGlobal(at));
    QApplication::sendEvent(code->viewport(), &event);
}

} // namespace

void TestCodeBoxActions::shortcutCopiesThePlainCode_data()
{
    QTest::addColumn<QString>("control");
    QTest::addRow("in the name box") << u"wsname"_s;
    QTest::addRow("in a weapon list") << u"wp(2)"_s;
    QTest::addRow("in the code box") << u"code"_s; // an editor control must not take the key
}

void TestCodeBoxActions::shortcutCopiesThePlainCode()
{
    QFETCH(QString, control);
    WindowFixture f;
    QVERIFY(f.active);
    QGuiApplication::clipboard()->clear();
    f.editor.setWeaponIndex(0, 3);
    f.editor.CreateCodeClick();
    const QString created = f.editor.code();
    QVERIFY(created.count(u"\r\n"_s) > 2);

    QWidget *target = f.control<QWidget>(control);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard(), QString(created).replace(u"\r\n"_s, u"\n"_s));
    QCOMPARE(f.editor.code(), created);
    QVERIFY(note(f)->isVisible());
    // One header, then code lines joined by line breaks: as many code lines as breaks.
    QCOMPARE(note(f)->text(), u"Copied %1 lines (plain)"_s.arg(created.count(u"\r\n"_s)));
}

void TestCodeBoxActions::contextMenuCopiesForRetroArch()
{
    WindowFixture f;
    QVERIFY(f.active);
    codeBox(f)->setPlainText(editedCode);
    QStringList standard;
    QStringList ours;
    withContextMenu(codeBox(f), [&](QMenu *menu) {
        QVERIFY(menu);
        const QList<QAction *> all = menu->actions();
        qsizetype separator = all.size() - 1;
        while (separator > 0 && !all[separator]->isSeparator())
            --separator;
        for (qsizetype i = 0; i < all.size(); ++i) {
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
    QCOMPARE(ours, QStringList({u"Copy code"_s, u"Copy for RetroArch"_s, u"Copy for Project64 / RMG"_s,
                                u"Copy for mupen64plus"_s, u"Export..."_s}));
    QCOMPARE(clipboard(), u"cheats = 1\n"
                          "\n"
                          "cheat0_desc = \"Demo\"\n"
                          "cheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                          "cheat0_enable = false\n"_s);
    QVERIFY(note(f)->isVisible());
    QCOMPARE(note(f)->text(), u"Copied 2 lines (RetroArch)"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!note(f)->isVisible(), 5000); // it goes by itself
}

void TestCodeBoxActions::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file name the suffix rule gives
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("RetroArch, suffix added")
        << u"retroarch"_s << u"demo"_s << u"demo.cht"_s
        << QByteArray("cheats = 1\n\ncheat0_desc = \"Demo\"\ncheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                      "cheat0_enable = false\n");
    QTest::addRow("mupen64plus, own suffix kept")
        << u"mupen64plus"_s << u"demo.block"_s << u"demo.block"_s
        << QByteArray(" cn Demo\n  800123A4 0001\n  800123A6 0002\n");
    QTest::addRow("plain, as the box shows it, ended")
        << u"plain"_s << u"demo"_s << u"demo.txt"_s << QByteArray("\"Demo\"\n800123a4 0001\n800123A6 0002\n");
}

void TestCodeBoxActions::exportWritesTheChosenFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    auto *actions = f.window.findChild<CodeBoxActions *>();
    QVERIFY(actions);
    QString offered;
    actions->setExportDialog([&](QWidget *, const QString &, const QString &filters) {
        offered = filters;
        const QString filter = CheatFormats::fileFilter(*CheatFormats::fromName(format));
        return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(typed), filter});
    });
    actions->exportCode();
    QCOMPARE(offered, u"RetroArch cheat file (*.cht);;Project64 / RMG block (*.txt);;mupen64plus block (*.txt);;"
                      "Plain code (*.txt)"_s);
    QFile file(f.dir.filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(f.notifier.messages.isEmpty());
    const QString shown = CheatFormats::displayName(*CheatFormats::fromName(format));
    QCOMPARE(note(f)->text(), u"Exported 2 lines (%1) to %2"_s.arg(shown, written));
}

void TestCodeBoxActions::exportFailureIsShown()
{
    WindowFixture f;
    auto *actions = f.window.findChild<CodeBoxActions *>();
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
    QVERIFY2(message.text.startsWith(u"\"%1\" could not be written: "_s.arg(QDir::toNativeSeparators(path))),
             qPrintable(message.text));
}

QTEST_MAIN(TestCodeBoxActions)
#include "tst_codeboxactions.moc"
