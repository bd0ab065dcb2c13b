// savedWS.ini shared between the open editor and wse-cli: the saved-sets window follows
// changes made on disk, its delete takes the set it asked about, the editor's Save keeps
// sets it did not write, changes that wait are shown, a file that cannot be read is told,
// and closing with a change that could not be written asks first.
#include "programrun.h"
#include "ui/uistyle.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The watcher waits 100 ms for a burst to settle; the rest is slack for a loaded machine.
constexpr int followTimeoutMs = 5000;

struct SavedView
{
    QWidget *window = nullptr;
    QAbstractItemView *list = nullptr;
    QLabel *info = nullptr;
};

SavedView openSaved(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    SavedView v;
    v.window = WindowFixture::savedWindow();
    if (v.window) {
        v.list = v.window->findChild<QAbstractItemView *>(u"swslist"_s);
        v.info = v.window->findChild<QLabel *>(u"wsinfo"_s);
    }
    return v;
}

void click(QAbstractItemView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

QStringList texts(const QAbstractItemView *list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.append(list->model()->index(row, 0).data().toString());
    return names;
}

ProgramRun cli(const WindowFixture &f, const QStringList &arguments)
{
    return runProgram(QStringLiteral(WSE_CLI), QStringList{u"--dir"_s, f.dir.path()} + arguments);
}

// Typed as the user does, so that the editor hears of it.
void typeName(WindowFixture &f, const QString &name)
{
    auto *box = f.control<QLineEdit>(u"wsname"_s);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, name);
}

void clickSave(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(u"savews"_s), Qt::LeftButton);
}

} // namespace

class tst_SharedSavedFile : public QObject
{
    Q_OBJECT
private slots:
    void cliSaveReachesTheOpenListAndSurvivesSave();
    void saveKeepsACliSetNeverRead();
    void cliDeleteFollowsTheSelection_data();
    void cliDeleteFollowsTheSelection();
    void ownSaveShowsAtOnce_data();
    void ownSaveShowsAtOnce();
    void closingWithAnUnwrittenChangeAsks_data();
    void closingWithAnUnwrittenChangeAsks();
    void deleteTakesTheSetAskedAbout_data();
    void deleteTakesTheSetAskedAbout();
    void selectionKeepsTheSetAmongNamesakes();
    void waitingChangesAreShown();
    void unreadableFileIsToldAtStart();
    void linkedFileIsFollowedAndStaysALink();
};

void tst_SharedSavedFile::cliSaveReachesTheOpenListAndSurvivesSave()
{
    WindowFixture f;
    const SavedView v = openSaved(f);
    QVERIFY(v.list && v.info);
    click(v.list, 1);
    QVERIFY(v.info->text().startsWith(u"Name: Beta\n"_s));

    const ProgramRun run = cli(f, {u"saved"_s, u"save"_s, u"FromCli"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.list->model()->rowCount(), 4, followTimeoutMs);
    QCOMPARE(v.list->model()->index(3, 0).data().toString(), u"FromCli");
    QCOMPARE(v.list->currentIndex().row(), 1);
    QCOMPARE(f.savedSets.selection(), 1);
    QCOMPARE(v.list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(v.list->selectionModel()->selectedIndexes().constFirst().data().toString(), u"Beta");
    QVERIFY(v.info->text().startsWith(u"Name: Beta\n"_s));

    // Save adds after FromCli, not over it.
    typeName(f, u"EditSet"_s);
    clickSave(f);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].text, u"\"EditSet\" saved!");
    const QByteArray onDisk = f.savedBytes();
    QVERIFY2(onDisk.contains("\r\n3=FromCli,0,1,2,0,0,0,0,0,0"), onDisk.constData());
    QVERIFY2(onDisk.contains("\r\n4=EditSet,"), onDisk.constData());
    QVERIFY2(onDisk.contains("0=Alpha,") && onDisk.contains("2=Gamma,"), onDisk.constData());
    QCOMPARE(texts(v.list), (QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"FromCli"_s, u"EditSet"_s}));
    QCOMPARE(v.list->currentIndex().row(), 1);
}

// No list open, so nothing has read the file since start-up: only the Save itself can see FromCli.
void tst_SharedSavedFile::saveKeepsACliSetNeverRead()
{
    WindowFixture f;
    QCOMPARE(cli(f, {u"saved"_s, u"save"_s, u"FromCli"_s, u"0"_s, u"1,2,0,0,0,0,0,0"_s}).exitCode, 0);
    QCOMPARE(f.store.count(), 3);
    typeName(f, u"EditSet"_s);
    clickSave(f);
    const QByteArray onDisk = f.savedBytes();
    QVERIFY2(onDisk.contains("\r\n3=FromCli,0,1,2,0,0,0,0,0,0") && onDisk.contains("\r\n4=EditSet,"),
             onDisk.constData());

    const SavedView v = openSaved(f);
    QVERIFY(v.list);
    QCOMPARE(texts(v.list), (QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"FromCli"_s, u"EditSet"_s}));
}

void tst_SharedSavedFile::cliDeleteFollowsTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("stillSelected"); // empty: nothing selected afterwards

    QTest::addRow("the selected set") << 1 << 1 << QStringList{u"Alpha"_s, u"Gamma"_s} << QString();
    QTest::addRow("an earlier set, selection moves up") << 2 << 0 << QStringList{u"Beta"_s, u"Gamma"_s} << u"Gamma"_s;
    QTest::addRow("a later set") << 0 << 2 << QStringList{u"Alpha"_s, u"Beta"_s} << u"Alpha"_s;
}

void tst_SharedSavedFile::cliDeleteFollowsTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, deleted);
    QFETCH(QStringList, remaining);
    QFETCH(QString, stillSelected);

    WindowFixture f;
    const SavedView v = openSaved(f);
    QVERIFY(v.list && v.info);
    click(v.list, selected);

    const ProgramRun run = cli(f, {u"saved"_s, u"delete"_s, QString::number(deleted), u"--yes"_s});
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.list->model()->rowCount(), int(remaining.size()), followTimeoutMs);
    QCOMPARE(texts(v.list), remaining);
    if (stillSelected.isEmpty()) {
        QCOMPARE(f.savedSets.selection(), -1);
        QCOMPARE(v.list->currentIndex().row(), -1);
        QVERIFY(v.list->selectionModel()->selectedIndexes().isEmpty());
    } else {
        const int row = int(remaining.indexOf(stillSelected));
        QCOMPARE(f.savedSets.selection(), row);
        QCOMPARE(v.list->currentIndex().row(), row);
        QVERIFY(v.info->text().startsWith(u"Name: "_s + stillSelected + u'\n'));
    }

    // The list still works on what is there now.
    click(v.list, 1);
    QCOMPARE(f.savedSets.selection(), 1);
    QVERIFY(v.info->text().startsWith(u"Name: "_s + remaining[1] + u'\n'));
}

void tst_SharedSavedFile::ownSaveShowsAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message");

    QTest::addRow("a new set") << u"Delta"_s << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s}
                               << u"\"Delta\" saved!"_s;
    QTest::addRow("the selected set updated")
        << u"Beta"_s << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s} << u"\"Beta\" updated!"_s;
}

// No waiting here: the store's own write refills the list before the click returns.
void tst_SharedSavedFile::ownSaveShowsAtOnce()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);

    WindowFixture f;
    const SavedView v = openSaved(f);
    QVERIFY(v.list && v.info);
    click(v.list, 1);
    QVERIFY(v.info->text().contains(u"Weapon 1: Example Weapon 2\n"_s));

    typeName(f, name);
    clickSave(f);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].text, message);
    QCOMPARE(texts(v.list), shown);
    QCOMPARE(v.list->currentIndex().row(), 1);
    QVERIFY(v.info->text().startsWith(u"Name: Beta\n"_s));
    // The editor's weapons are all "Nothing": an update of Beta shows in its details.
    const bool updated = name == u"Beta";
    QCOMPARE(v.info->text().contains(u"Weapon 1: Nothing\n"_s), updated);
    QVERIFY(f.savedBytes().contains((u"=%1,"_s.arg(name)).toLatin1()));
}

void tst_SharedSavedFile::closingWithAnUnwrittenChangeAsks_data()
{
    QTest::addColumn<Notifier::Answer>("choice");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("written");

    QTest::addRow("cancel") << Notifier::Answer::Cancel << true << false;
    QTest::addRow("discard") << Notifier::Answer::Discard << false << false;
    QTest::addRow("retry once the fault is gone") << Notifier::Answer::Retry << false << true;
}

void tst_SharedSavedFile::closingWithAnUnwrittenChangeAsks()
{
    QFETCH(Notifier::Answer, choice);
    QFETCH(bool, staysOpen);
    QFETCH(bool, written);

    WindowFixture f;
    QVERIFY(f.window.isVisible());
    const QString path = f.dir.filePath(u"savedWS.ini"_s);
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini"_s));

    typeName(f, u"Kept"_s);
    clickSave(f);
    QCOMPARE(f.store.unwrittenCount(), 1);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].style, Notifier::Error);
    QCOMPARE(f.notifier.messages[0].title, u"Save");
    QVERIFY2(f.notifier.messages[0].text.contains(u"not an ordinary file"_s), qPrintable(f.notifier.messages[0].text));

    if (written)
        QVERIFY(QDir(f.dir.path()).rmdir(u"savedWS.ini"_s));
    f.notifier.choice = choice;
    f.window.close();

    QCOMPARE(f.notifier.unwrittenQuestions, 1);
    const RecordingNotifier::Message &asked = f.notifier.messages.constLast();
    QCOMPARE(asked.style, Notifier::Question);
    QCOMPARE(asked.title, u"Save");
    QVERIFY2(asked.text.contains(QDir::toNativeSeparators(path)), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(u"1 change"_s), qPrintable(asked.text));
    QCOMPARE(f.window.isVisible(), staysOpen);
    QCOMPARE(f.store.unwrittenCount(), staysOpen ? 1 : 0);
    if (written)
        QCOMPARE(f.savedBytes(), QByteArray("[Saved]\r\n0=Kept,0,0,0,0,0,0,0,0,0"));
    else
        QVERIFY(QFileInfo(path).isDir()); // nothing was written past the fault
}

void tst_SharedSavedFile::deleteTakesTheSetAskedAbout_data()
{
    QTest::addColumn<QStringList>("elsewhere"); // what wse-cli does while the question is open
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("told"); // empty: nothing
    QTest::addRow("a set above it deleted")
        << QStringList{u"delete"_s, u"0"_s, u"--yes"_s} << QStringList{u"Gamma"_s} << QString();
    QTest::addRow("the set itself changed")
        << QStringList{u"save"_s, u"Beta"_s, u"1"_s, u"0,0,0,0,0,0,0,0"_s}
        << QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s}
        << u"Nothing was deleted: \"Beta\" was changed or deleted by another program"_s;
}

// The question names Beta; while it is open another program changes the file and the list
// follows it. Yes deletes Beta wherever it stands now, or nothing when Beta changed.
void tst_SharedSavedFile::deleteTakesTheSetAskedAbout()
{
    QFETCH(QStringList, elsewhere);
    QFETCH(QStringList, left);
    QFETCH(QString, told);
    WindowFixture f;
    const SavedView v = openSaved(f);
    QVERIFY(v.list);
    click(v.list, 1);
    f.notifier.whileShown = [&](const RecordingNotifier::Message &m) {
        if (m.style != Notifier::Question)
            return;
        QCOMPARE(m.text, u"Are you sure to delete \"Beta\"?"_s);
        QCOMPARE(cli(f, QStringList{u"saved"_s} + elsewhere).exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.store.count() != 3 || f.store.SavedINI().toBytes() != threeSavedSets(),
                                 followTimeoutMs); // the window's watcher read it
    };
    QTest::mouseClick(v.window->findChild<QPushButton *>(u"delws"_s), Qt::LeftButton);
    f.notifier.whileShown = {};
    QCOMPARE(texts(v.list), left);
    QCOMPARE(f.notifier.messages.size(), told.isEmpty() ? 1 : 2);
    if (!told.isEmpty())
        QVERIFY2(f.notifier.messages.last().text.startsWith(told), qPrintable(f.notifier.messages.last().text));
}

// Two sets named Beta: the second one selected stays selected when a set above both goes.
void tst_SharedSavedFile::selectionKeepsTheSetAmongNamesakes()
{
    WindowFixture f(threeSavedSets() + "3=Beta,1,3,3,0,0,0,0,0,0\r\n");
    const SavedView v = openSaved(f);
    QVERIFY(v.list && v.info);
    click(v.list, 3);
    QVERIFY(v.info->text().contains(u"Weapon 1: Example Weapon 3\n"_s));
    QCOMPARE(cli(f, {u"saved"_s, u"delete"_s, u"0"_s, u"--yes"_s}).exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.list->model()->rowCount(), 3, followTimeoutMs);
    QCOMPARE(f.savedSets.selection(), 2);
    QCOMPARE(v.list->currentIndex().row(), 2);
    QVERIFY(v.info->text().contains(u"Weapon 1: Example Weapon 3\n"_s));
}

// While savedWS.ini is read-only, a delete and a save wait: the list shows the save and
// marks the set whose delete waits; a second delete of it says it waits; the next save that
// can be written writes them and says so.
void tst_SharedSavedFile::waitingChangesAreShown()
{
    WindowFixture f;
    const QString path = f.dir.filePath(u"savedWS.ini"_s);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner)); // read-only, for root too
    const SavedView v = openSaved(f);
    QVERIFY(v.list);
    click(v.list, 1);
    QPushButton *del = v.window->findChild<QPushButton *>(u"delws"_s);
    QTest::mouseClick(del, Qt::LeftButton);
    typeName(f, u"Kept"_s);
    clickSave(f);
    QCOMPARE(f.store.unwrittenCount(), 2);

    QCOMPARE(texts(v.list), (QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Kept"_s}));
    const QAbstractItemModel *model = v.list->model();
    const QColor dim = UiStyle::staleGold(); // the windows' own dim colour, as for a code not current
    QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole), QVariant());
    QCOMPARE(model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), dim);
    QVERIFY(model->index(1, 0).data(Qt::ToolTipRole).toString().contains(u"delete waits"_s));
    QCOMPARE(model->index(3, 0).data(Qt::ForegroundRole).value<QColor>(), dim);
    QVERIFY(model->index(3, 0).data(Qt::ToolTipRole).toString().startsWith(u"Not written yet"_s));

    click(v.list, 1);
    f.notifier.messages.clear();
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(f.notifier.messages.size(), 2); // the question, then the answer
    QCOMPARE(f.notifier.messages.last().text, u"The delete of \"Beta\" already waits to be written; it is written "
                                              "with the next save or delete."_s);
    QCOMPARE(f.store.unwrittenCount(), 2);

    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    typeName(f, u"Last"_s);
    f.notifier.messages.clear();
    clickSave(f);
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.notifier.messages[0].text, u"\"Last\" saved! … and 2 waiting changes were written."_s);
    QCOMPARE(texts(v.list), (QStringList{u"Alpha"_s, u"Gamma"_s, u"Kept"_s, u"Last"_s}));
    QCOMPARE(model->index(2, 0).data(Qt::ForegroundRole), QVariant());
}

// A folder where savedWS.ini should be: told once, right after the first paint, and the
// saved-sets window says it where the details would stand.
void tst_SharedSavedFile::unreadableFileIsToldAtStart()
{
    WindowFixture f(threeSavedSets(), windowGameData(), WindowFixture::Start::AsTheProgram);
    const QString path = f.dir.filePath(u"savedWS.ini"_s);
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(f.dir.path()).mkdir(u"savedWS.ini"_s));
    QTRY_VERIFY_WITH_TIMEOUT(f.store.isLoaded(), followTimeoutMs);
    QCOMPARE(f.notifier.messages.size(), 1);
    QVERIFY2(f.notifier.messages[0].text.contains(u"could not be read: it is a folder, not a file"_s),
             qPrintable(f.notifier.messages[0].text));
    QVERIFY(f.notifier.messages[0].text.contains(QDir::toNativeSeparators(path)));
    const SavedView v = openSaved(f);
    QVERIFY(v.info);
    QCOMPARE(v.info->text(), u"The saved sets could not be read:\nit is a folder, not a file.\n"_s);
    QCOMPARE(f.notifier.messages.size(), 1); // once
}

// savedWS.ini links to a file in another folder, which wse-cli changes there: the open list
// follows it, and the editor's Save writes that file and leaves the link a link.
void tst_SharedSavedFile::linkedFileIsFollowedAndStaysALink()
{
    WindowFixture f(threeSavedSets(), windowGameData(), WindowFixture::Start::AsTheProgram);
    QTemporaryDir shared;
    const QString link = f.dir.filePath(u"savedWS.ini"_s);
    const QString target = shared.filePath(u"savedWS.ini"_s);
    QVERIFY(QFile::rename(link, target));
    QVERIFY(QFile::copy(f.dir.filePath(u"dataWSE.ini"_s), shared.filePath(u"dataWSE.ini"_s)));
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(f.store.isLoaded(), followTimeoutMs);
    const SavedView v = openSaved(f);
    QVERIFY(v.list);
    QCOMPARE(texts(v.list), (QStringList{u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));

    const ProgramRun run = runProgram(QStringLiteral(WSE_CLI), {u"--dir"_s, shared.path(), u"saved"_s, u"save"_s,
                                                                u"There"_s, u"0"_s, u"0,0,0,0,0,0,0,0"_s});
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.list->model()->rowCount(), 4, followTimeoutMs);
    typeName(f, u"Here"_s);
    clickSave(f);
    QCOMPARE(f.notifier.messages.last().text, u"\"Here\" saved!"_s);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(fileBytes(target).endsWith("\r\n3=There,0,0,0,0,0,0,0,0,0\r\n4=Here,0,0,0,0,0,0,0,0,0"));
    QVERIFY(QFileInfo::exists(target + u".lock"_s));
    QVERIFY(!QFileInfo::exists(link + u".lock"_s));
}

QTEST_MAIN(tst_SharedSavedFile)
#include "tst_sharedsavedfile.moc"
