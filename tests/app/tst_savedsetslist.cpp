// The saved-sets window's logic: filling, selecting, loading, the delete question and
// the lifecycle, without a display.
#include "app/key.h"
#include "app/savedsetslist.h"
#include "sessionfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Beta alone replaces set 1, and Gamma has its one weapon in slot 8, so a mixed-up position shows
// in the details or in the editor.
QByteArray threeSets()
{
    return "[Saved]\r\n"
           "0=Alpha,0,1,2,0,0,0,0,0,0\r\n"
           "1=Beta,1,3,3,0,0,0,0,0,0\r\n"
           "2=Gamma,0,0,0,0,0,0,0,0,2";
}

// The label before any set has been selected; tests compare with it to tell a fresh list from a
// reopened one.
QString initial()
{
    return u"[no weapon set selected]"_s;
}

} // namespace

// The tests make the calls a window would make (open, select, the clicks, keyUp, closedByUser) and
// read back state, items, selection and info. What the session tells the user is read from the
// fixture's notifier.
class tst_SavedSetsList : public QObject
{
    Q_OBJECT
private slots:
    void openShowsNamesNoneSelected();
    void missingSectionGivesEmptyList();
    void selectShowsDetails();
    void loadHidesAndReopenKeepsLabel();
    void refusedLoadStaysShown();
    void nothingSelectedDeletesNothing();
    void deleteAsksFirst();
    void deleteRefreshesListKeepsLabel_data();
    void deleteRefreshesListKeepsLabel();
    void deleteRefusedAsksNothing();
    void saveShowsAtOnce();
    void deleteAfterAWaitingSaveShowsBoth();
    void closingStartsAfresh();
};

void tst_SavedSetsList::openShowsNamesNoneSelected()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    // Constructing the list does not open it: the state is Absent until open is called.
    QCOMPARE(list.state(), SavedSetsList::State::Absent);
    QSignalSpy shown(&list, &SavedSetsList::stateChanged);
    QSignalSpy filled(&list, &SavedSetsList::itemsChanged);

    list.open();
    QCOMPARE(list.state(), SavedSetsList::State::Shown);
    QCOMPARE(list.items(), QStringList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));
    QCOMPARE(list.selection(), qint16(-1));
    QCOMPARE(list.info(), initial());
    QCOMPARE(shown.count(), 1);
    // The number of refills is left open; the state, in contrast, must change exactly once.
    QVERIFY(filled.count() >= 1);
}

// No savedWS.ini: no phantom entry to select or load.
void tst_SavedSetsList::missingSectionGivesEmptyList()
{
    SessionFixture f;
    SavedSetsList list(f.session);
    list.open();
    QVERIFY(list.items().isEmpty());
    // Position 0 does not exist in an empty list, so the selection stays -1. The load click that
    // follows then neither hides the list nor touches the editor.
    list.select(0);
    QCOMPARE(list.selection(), qint16(-1));
    list.loadClick();
    QCOMPARE(list.state(), SavedSetsList::State::Shown);
    QCOMPARE(f.editor.name(), u"NewSet"_s);
}

void tst_SavedSetsList::selectShowsDetails()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    // Created after open, so that the count below covers the signals of the selection alone.
    QSignalSpy info(&list, &SavedSetsList::infoChanged);
    list.select(1);
    QCOMPARE(list.selection(), qint16(1));
    QVERIFY(list.info().startsWith(u"Name: Beta\r\nReplaces: Example Set B\r\n\r\n"
                                   "Weapon 1: Example Weapon 3\r\n"_s));
    QCOMPARE(list.info().count(u"\r\n"_s), 11);
    QCOMPARE(info.count(), 1);
}

void tst_SavedSetsList::loadHidesAndReopenKeepsLabel()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.select(2);
    // Kept for the comparison after reopening, when the selection is gone but the label must still
    // show this text.
    const QString details = list.info();
    list.loadClick();

    QCOMPARE(list.state(), SavedSetsList::State::Hidden);
    QCOMPARE(f.editor.name(), u"Gamma"_s);
    // Slot 8 holds Gamma's one weapon other than 0, so this also shows that the last number of the
    // line arrives.
    QCOMPARE(f.editor.weaponIndex(7), qint16(2));
    QVERIFY(!f.editor.code().isEmpty());
    QCOMPARE(list.selection(), qint16(2)); // hidden, not closed

    list.open();
    QCOMPARE(list.state(), SavedSetsList::State::Shown);
    // Reopening a hidden list clears the selection but not the label. Code that acts on a set must
    // therefore go by the selection, not by the text shown.
    QCOMPARE(list.selection(), qint16(-1));
    QCOMPARE(list.info(), details);
}

void tst_SavedSetsList::refusedLoadStaysShown()
{
    // Set 7 is not in the fixture's lists, so the session refuses the load and the list must stay
    // open for another choice.
    SessionFixture f(QByteArray("[Saved]\r\n0=Far,7,0,0,0,0,0,0,0,0"));
    SavedSetsList list(f.session);
    list.open();
    list.select(0);
    list.loadClick();
    QCOMPARE(list.state(), SavedSetsList::State::Shown);
    QCOMPARE(f.lastMessage().title, u"Load"_s);
}

void tst_SavedSetsList::nothingSelectedDeletesNothing()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.deleteClick();
    // The button and the key are both tried: without a selection neither may ask a question or
    // change the file.
    list.keyUp(Key::Delete);
    QVERIFY(f.notifier.messages.isEmpty());
    QCOMPARE(f.savedBytes(), threeSets());
}

void tst_SavedSetsList::deleteAsksFirst()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.select(1);
    // Set before the click, because the question is asked and answered within deleteClick.
    f.notifier.answer = false;
    list.deleteClick();

    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().text, u"Are you sure to delete \"Beta\"?"_s);
    QCOMPARE(f.lastMessage().title, u"Delete"_s);
    QCOMPARE(f.lastMessage().style, Notifier::Question);
    QCOMPARE(list.items().size(), 3);
    // After a "no" the same set is still selected, so the Insert key below has something it could
    // wrongly delete.
    QCOMPARE(list.selection(), qint16(1));
    QCOMPARE(f.savedBytes(), threeSets());

    list.keyUp(45); // Insert: not a delete
    QCOMPARE(f.notifier.messages.size(), 1);
}

void tst_SavedSetsList::deleteRefreshesListKeepsLabel_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<qint16>("position");
    QTest::addColumn<QStringList>("left");
    // First, middle and last position are covered, since the sets behind a deleted one move up:
    // without Alpha, Beta becomes 0 and Gamma 1.
    QTest::addRow("button, first") << false << qint16(0) << QStringList{u"Beta"_s, u"Gamma"_s};
    QTest::addRow("Delete key, middle") << true << qint16(1) << QStringList{u"Alpha"_s, u"Gamma"_s};
    QTest::addRow("Delete key, last") << true << qint16(2) << QStringList{u"Alpha"_s, u"Beta"_s};
}

void tst_SavedSetsList::deleteRefreshesListKeepsLabel()
{
    QFETCH(bool, byKey);
    QFETCH(qint16, position);
    QFETCH(QStringList, left);
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.select(position);
    // Taken before the delete, as the label goes on showing the deleted set's details while the
    // selection falls back to -1.
    const QString details = list.info();
    if (byKey)
        list.keyUp(Key::Delete);
    else
        list.deleteClick();

    QCOMPARE(list.items(), left);
    QCOMPARE(list.selection(), qint16(-1));
    QCOMPARE(list.info(), details);
    QCOMPARE(f.store.count(), qint16(2));
    // A successful delete is not reported; the shorter list shows it.
    QCOMPARE(f.notifier.messages.size(), 1); // the question only
}

void tst_SavedSetsList::deleteRefusedAsksNothing()
{
    // Position 1 is missing between 0 and 2. The delete is refused because of that before the
    // question is asked, so the single message is the error, and the list, selection and file stay
    // as they were.
    const QByteArray gap("[Saved]\r\n0=A,0,0,0,0,0,0,0,0,0\r\n2=B,0,0,0,0,0,0,0,0,0");
    SessionFixture f(gap);
    SavedSetsList list(f.session);
    list.open();
    list.select(0);
    list.deleteClick();
    QCOMPARE(f.notifier.messages.size(), 1);
    QCOMPARE(f.lastMessage().style, Notifier::Error);
    QCOMPARE(f.lastMessage().title, u"Delete"_s);
    QCOMPARE(list.items().size(), 2);
    QCOMPARE(list.selection(), qint16(0));
    QCOMPARE(f.savedBytes(), gap);
}

// The open list shows the file as it is: a save in the main window appears at once, and
// the selected set stays selected.
void tst_SavedSetsList::saveShowsAtOnce()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.select(1);
    // The save goes through the session and no call is made on the list, so the list has to
    // refresh by itself. The new set is added at the end, which leaves Beta at position 1.
    QVERIFY(f.save(u"Delta"_s));
    QCOMPARE(list.items().size(), 4);
    QCOMPARE(list.items().last(), u"Delta"_s);
    QCOMPARE(list.selection(), qint16(1));
}

void tst_SavedSetsList::closingStartsAfresh()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    list.select(0);
    QVERIFY(list.info() != initial());
    // Closing leads to Absent, whereas a load leads to Hidden; after Absent the next open shows
    // the initial label again instead of the old details.
    list.closedByUser();
    QCOMPARE(list.state(), SavedSetsList::State::Absent);
    list.open();
    QCOMPARE(list.info(), initial());
    QCOMPARE(list.selection(), qint16(-1));
}

// A delete that also writes a save that waited shows both: the list does not just lose a row.
void tst_SavedSetsList::deleteAfterAWaitingSaveShowsBoth()
{
    SessionFixture f(threeSets());
    SavedSetsList list(f.session);
    list.open();
    // Without write permission the save cannot reach the file, so save returns false and Delta
    // waits in memory.
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner));
    QVERIFY(!f.save(u"Delta"_s));
    QCOMPARE(f.store.unwrittenCount(), 1);
    // Write permission is given back so that the delete can write; that same write has to include
    // the waiting Delta.
    QVERIFY(QFile::setPermissions(f.savedPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    list.select(0);
    list.deleteClick();
    // Three sets plus the waiting Delta minus Alpha: the list again has three rows, with Delta
    // last.
    QCOMPARE(list.items(), QStringList({u"Beta"_s, u"Gamma"_s, u"Delta"_s}));
    QCOMPARE(list.selection(), qint16(-1));
}

// Runs on a QCoreApplication, which is enough because the list's logic is tested without its
// window.
QTEST_GUILESS_MAIN(tst_SavedSetsList)
#include "tst_savedsetslist.moc"
