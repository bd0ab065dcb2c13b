// Exporting the code box's text: the export dialog's filters deciding the format, the name
// and folder it proposes, a failed write, and the question before replacing a file.
#include "codeboxfixture.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Gives the folder expected before any export has succeeded. writableLocation is empty when the
// system names no documents folder, and home takes its place.
QString firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

// Each test puts a callback in place of the export dialog and then calls exportCode, so no real
// dialog opens. The callback receives the proposed path and the filters, and returns a path with a
// filter, or an empty optional for a cancel. Results are read from three places: the file written,
// the messages the fixture's notifier recorded, and the note.
class tst_CodeBoxExport : public QObject
{
    Q_OBJECT
private slots:
    void exportWritesTheChosenFormat_data();
    void exportWritesTheChosenFormat();
    void exportProposesTheSetsName_data();
    void exportProposesTheSetsName();
    void exportProposesTheLastFolder();
    void exportFailureIsShown();
    void exportOverAFile_data();
    void exportOverAFile();
};

void tst_CodeBoxExport::exportWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file name the suffix rule gives
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    // The name typed has no suffix, so the chosen filter supplies one: "demo" becomes demo.cht
    // here and demo.txt with the Project64 filter below.
    QTest::addRow("RetroArch, suffix added")
        << u"retroarch"_s << editedCode << u"demo"_s << u"demo.cht"_s
        << QByteArray("cheats = 1\n\ncheat0_desc = \"Demo\"\ncheat0_code = \"800123A4 0001+800123A6 0002\"\n"
                      "cheat0_enable = false\n")
        << u"Exported for RetroArch: 1 cheat to demo.cht"_s;
    // Each part becomes a cheat of its own, with its number added to the shared name: Demo - 1/3
    // to Demo - 3/3.
    QTest::addRow("Project64, three parts")
        << u"project64"_s << threePartCode << u"demo"_s << u"demo.txt"_s
        << QByteArray("\n$Demo - 1/3\n800123A4 0001\n\n$Demo - 2/3\n800123A6 0002\n\n$Demo - 3/3\n800123A8 0003\n\n")
        << u"Exported for Project64 / RMG: 3 cheats to demo.txt"_s;
    // A suffix the user typed wins over the filter's .txt.
    QTest::addRow("mupen64plus, own suffix kept")
        << u"mupen64plus"_s << editedCode << u"demo.block"_s << u"demo.block"_s
        << QByteArray(" cn Demo\n  800123A4 0001\n  800123A6 0002\n")
        << u"Exported for mupen64plus: 1 cheat to demo.block"_s;
    // Plain export keeps the box's lower-case 800123a4, which the other formats write as 800123A4.
    // The header counts as a line, which makes 3.
    QTest::addRow("plain, as the box shows it, ended")
        << u"plain"_s << editedCode << u"demo"_s << u"demo.txt"_s
        << QByteArray("\"Demo\"\n800123a4 0001\n800123A6 0002\n") << u"Exported the code: 3 lines to demo.txt"_s;
}

// Answers the dialog with the row's name and filter, then compares the file byte for byte.
void tst_CodeBoxExport::exportWritesTheChosenFormat()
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
        // The format is passed on only through the filter's text, as the dialog would do it.
        const QString filter = CheatFormats::fileFilter(*CheatFormats::fromName(format));
        return std::optional(CodeBoxActions::ExportChoice{f.dir.filePath(typed), filter});
    });
    actions->exportCode();
    // The order matters as well: other tests take the first filter and count on it being
    // RetroArch's.
    QCOMPARE(offered,
             u"RetroArch cheat file (*.cht);;Project64 / RMG block to paste into the game's section of the cheat file (*.txt);;mupen64plus block to paste into the game's section of mupencheat.txt (*.txt);;"
             "Plain code (*.txt)"_s);
    // Opened without the Text flag, so that line ends are compared as they are on disk on every
    // platform.
    QFile file(f.dir.filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(note(f)->text(), said);
}

void tst_CodeBoxExport::exportProposesTheSetsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::addRow("a plain name") << u"Demo"_s << u"Demo.cht"_s;
    QTest::addRow("an empty name") << QString() << u"Weapon set.cht"_s;
    QTest::addRow("slash, colon and question mark") << u"a/b:c?d"_s << u"a_b_c_d.cht"_s;
    // Seven characters, the tab among them, become seven underscores one for one, and the x stays.
    QTest::addRow("the other forbidden characters") << u"<\"*|\\>\tx"_s << u"_______x.cht"_s;
    // Blanks and dots are trimmed from both ends, even when mixed.
    QTest::addRow("blanks and dots at the ends") << u" .Demo. "_s << u"Demo.cht"_s;
    QTest::addRow("blanks and dots inside kept") << u"My set v1.2"_s << u"My set v1.2.cht"_s;
    // Trimming leaves an empty name, which falls back to the same default as a name that was empty
    // from the start.
    QTest::addRow("nothing but dots") << u"..."_s << u"Weapon set.cht"_s;
}

// Records the path the dialog is offered and cancels, so no file is written.
void tst_CodeBoxExport::exportProposesTheSetsName()
{
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    // A limit of 0 means no limit. It has to be lifted before setName, or a longer name such as
    // "My set v1.2" might be cut.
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
    // Both sides go through absolutePath, so a difference in how the path is written does not
    // count.
    QCOMPARE(file.absolutePath(), QDir(firstFolder()).absolutePath());
    QVERIFY(!note(f)->isVisible()); // a cancel says nothing
}

// Runs three exports in one window: one that succeeds, one into a missing folder and one more to
// see what is proposed after the failure.
void tst_CodeBoxExport::exportProposesTheLastFolder()
{
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    const QString first = u"first"_s;
    QVERIFY(QDir(f.dir.path()).mkdir(first));
    QStringList asked;
    QStringList answers{f.dir.filePath(u"first/one.cht"_s), f.dir.filePath(u"no such folder/two.cht"_s),
                        f.dir.filePath(u"three.cht"_s)};
    actionsOf(f)->setExportDialog([&](QWidget *, const QString &path, const QString &filters) {
        asked.append(path);
        // The path was appended just before, so size minus one is this call's index: 0 for the
        // first export, 2 for the third.
        return std::optional(CodeBoxActions::ExportChoice{answers[asked.size() - 1], filters.section(u";;"_s, 0, 0)});
    });
    for (int k = 0; k < 3; ++k)
        actionsOf(f)->exportCode();
    // NewSet is the name the editor holds when a test sets none.
    const QString name = u"/NewSet.cht"_s;
    // The second export goes where the first went; one that failed moves nothing.
    QCOMPARE(asked, QStringList({QDir(firstFolder()).absolutePath() + name, f.dir.filePath(first) + name,
                                 f.dir.filePath(first) + name}));
    // The one message belongs to the second export, whose folder does not exist.
    QCOMPARE(f.notifier.messages.size(), 1);
}

// Covers two ways to end without a file: an empty box, which stops before the dialog, and a path
// that cannot be written, which fails after it.
void tst_CodeBoxExport::exportFailureIsShown()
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
    // The missing folder is not created for the user.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(f.notifier.messages.size(), 1);
    const RecordingNotifier::Message &message = f.notifier.messages[0];
    QCOMPARE(message.style, Notifier::Error);
    QCOMPARE(message.title, u"Export");
    // Only the start of the message is compared, because the reason after the colon depends on the
    // system.
    QVERIFY2(message.text.startsWith(u"\"%1\" could not be written: "_s.arg(QDir::toNativeSeparators(path))),
             qPrintable(message.text));
}

void tst_CodeBoxExport::exportOverAFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("style");
    // Has the shape of a Project64 export, a $ name with code lines between blank lines, which is
    // what marks it as an earlier export.
    const QByteArray earlier = "\n$Old\n800123A4 0001\n\n";
    QTest::addRow("an earlier export, replaced")
        << earlier << true << u"already exists. Replace it?"_s << int(Notifier::Question);
    QTest::addRow("an earlier export, kept") << earlier << false << u"already exists"_s << int(Notifier::Question);
    // The 6 lines are the ones with text; the two blank lines between the cheats are not counted.
    QTest::addRow("a cheat file of other games: No is the default, and kept")
        << QByteArray("[Some Game]\nName=Some Game\n\n$Infinite Health\n8001A000 0063\n\n$Moon Jump\nD0000000 0020\n")
        << false << u"holds other cheats (6 lines); replacing it loses them."_s << int(Notifier::QuestionNoFirst);
}

// The question before replacing a file says what would be lost: an emulator's cheat file
// holding other games' cheats is not the same as an earlier export.
void tst_CodeBoxExport::exportOverAFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, answer);
    QFETCH(QString, asked);
    QFETCH(int, style);
    WindowFixture f;
    codeBox(f)->setPlainText(editedCode);
    // The name already ends in the filter's .txt, so the export meets exactly the file written
    // here.
    const QString path = f.dir.filePath(u"cheats.txt"_s);
    writeFile(path, before);
    actionsOf(f)->setExportDialog([&](QWidget *, const QString &, const QString &) {
        return std::optional(CodeBoxActions::ExportChoice{path,
                                                          CheatFormats::fileFilter(CheatFormats::Format::Project64)});
    });
    // Set beforehand, because the question is asked and answered within exportCode.
    f.notifier.answer = answer;
    actionsOf(f)->exportCode();
    QCOMPARE(f.notifier.messages.size(), 1);
    const RecordingNotifier::Message &m = f.notifier.messages.first();
    QVERIFY2(m.text.contains(asked) && m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
    QCOMPARE(int(m.style), style);
    QCOMPARE(m.title, u"Export"_s);
    if (answer) {
        // The old content is gone as a whole: the new block takes its place and is not appended to
        // it.
        QCOMPARE(fileBytes(path), QByteArray("\n$Demo\n800123A4 0001\n800123A6 0002\n\n"));
    } else {
        QCOMPARE(fileBytes(path), before);
        // Declining the replacement is reported on the note, unlike cancelling the dialog, which
        // shows no note.
        QCOMPARE(note(f)->text(), u"Nothing was exported"_s);
    }
}

QTEST_MAIN(tst_CodeBoxExport)
#include "tst_codeboxexport.moc"
