// What a screen reader finds in both windows: every control's name and role, and the
// descriptions that say more than the captions.
#include "windowfixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Passes null on, so the result of a findChild() that found nothing can go straight in and a
// single check of the returned interface covers both failures.
QAccessibleInterface *accessible(QWidget *widget)
{
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// Every control the keyboard reaches, in a window's tree of accessible objects.
void collectFocusable(QAccessibleInterface *node, QList<QAccessibleInterface *> &found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // An invisible child is left out with everything below it, as the recursion comes after
        // this line.
        if (!child || child->state().invisible)
            continue;
        if (child->state().focusable)
            found.append(child);
        // The search also goes on below a focusable child, so items inside a control are collected
        // beside the control itself.
        collectFocusable(child, found);
    }
}

} // namespace

// Each test function makes its own WindowFixture, takes the accessible interfaces of its widgets
// and compares what they answer, some of them after changing the editor or sending mouse and key
// events. Windows and controls are found by object name, so renaming a control in the interface
// means renaming it in the rows here.
class tst_Accessibility : public QObject
{
    Q_OBJECT
private slots:
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void everyFocusableControlHasAName();
    void theCounterIsToldInWords();
    void aStaleCodeIsTold();
    void savedSetsAreTheirNames();
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();

private:
    static QWidget *openSavedSets(WindowFixture &f);
};

// The result can be null when the click opened nothing; callers check it before use.
QWidget *tst_Accessibility::openSavedSets(WindowFixture &f)
{
    QTest::mouseClick(f.control<QPushButton>(u"showsws"_s), Qt::LeftButton);
    return WindowFixture::savedWindow();
}

void tst_Accessibility::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<bool>("savedSetsWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    // A caption or description left out is expected to be empty: no label relation and no
    // description at all.
    const auto row = [](bool saved, const QString &control, const QString &name, QAccessible::Role role,
                        const QString &caption = {}, const QString &description = {}) {
        // The control's name goes in through "%s" because addRow() reads its first argument as a
        // printf format.
        QTest::addRow("%s", qPrintable(control)) << saved << control << name << role << caption << description;
    };
    // On Linux Qt names a drop-down list by its chosen item, as GTK does, and a screen
    // reader finds the caption by the labelled-by relation; elsewhere the caption is the name.
#ifdef Q_OS_UNIX
    const auto listName = [](const QString &chosen, const QString &) { return chosen; };
#else
    // Both versions take the chosen item and the caption and ignore one of them, so the rows below
    // are written once for every platform.
    const auto listName = [](const QString &, const QString &caption) { return caption; };
#endif
    row(false, u"wslist"_s, listName(u"Example Set A"_s, u"Weapon set to be replaced"_s), QAccessible::ComboBox,
        u"Weapon set to be replaced:"_s);
    row(false, u"wsname"_s, u"Weapon set's name"_s, QAccessible::EditableText, u"Weapon set's name:"_s,
        u"6 of 8 characters used"_s);
    row(false, u"lbl(10)"_s, u"6/8"_s, QAccessible::StaticText, {}, u"6 of 8 characters used"_s);
    // Object names count from 0 and captions from 1: wp(0) is labelled "Weapon #1:" and wp(7)
    // "Weapon #8:".
    for (int i = 0; i < 8; ++i)
        row(false, u"wp(%1)"_s.arg(i), listName(u"Nothing"_s, u"Weapon #%1"_s.arg(i + 1)), QAccessible::ComboBox,
            u"Weapon #%1:"_s.arg(i + 1));
    row(false, u"code"_s, u"Code"_s, QAccessible::EditableText, {}, u"the code"_s);
    row(false, u"code3parts"_s, u"3-Part-Code"_s, QAccessible::CheckBox);
    row(false, u"showsws"_s, u"Load"_s, QAccessible::Button);
    row(false, u"getstandard"_s, u"Standards"_s, QAccessible::Button);
    row(false, u"createcode"_s, u"Create Code"_s, QAccessible::Button);
    row(false, u"savews"_s, u"Save"_s, QAccessible::Button);
    row(true, u"swslist"_s, u"Saved Weapon Sets"_s, QAccessible::Table);
    row(true, u"swsfilter"_s, u"Filter"_s, QAccessible::EditableText, {}, u"Filter"_s);
    row(true, u"wsinfo"_s, u"[no weapon set selected]"_s, QAccessible::StaticText, {},
        u"the details of the saved set last selected"_s);
    row(true, u"delws"_s, u"Delete"_s, QAccessible::Button);
    // Both windows have a button named "Load", showsws and loadws; the rows are told apart by
    // object name.
    row(true, u"loadws"_s, u"Load"_s, QAccessible::Button);
    row(true, u"undows"_s, u"Undo"_s, QAccessible::Button, {}, u"Puts back the set deleted last (Ctrl+Z)"_s);
}

void tst_Accessibility::controlsHaveNamesAndRoles()
{
    QFETCH(bool, savedSetsWindow);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, caption);
    QFETCH(QString, description);
    WindowFixture f;
    QWidget *window = savedSetsWindow ? openSavedSets(f) : &f.window;
    QVERIFY(window);
    QAccessibleInterface *face = accessible(window->findChild<QWidget *>(control));
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->role(), role);
    QCOMPARE(face->text(QAccessible::Description), description);
    // Asks for the objects that label this control, not for those it labels.
    const auto labels = face->relations(QAccessible::Label);
    // Comes before first() below, which needs a list that is not empty; on a mismatch QCOMPARE
    // leaves the function.
    QCOMPARE(labels.size(), caption.isEmpty() ? 0 : 1);
    if (!caption.isEmpty())
        QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
}

// A control added later without a name shows here, whichever window it is in.
void tst_Accessibility::everyFocusableControlHasAName()
{
    WindowFixture f;
    QWidget *saved = openSavedSets(f);
    QVERIFY(saved);
    // The cast gives both pointers one type, without which the braced list has no type to deduce.
    for (QWidget *window : {static_cast<QWidget *>(&f.window), saved}) {
        QAccessibleInterface *root = accessible(window);
        QCOMPARE(root->text(QAccessible::Name), window->windowTitle());
        QList<QAccessibleInterface *> focusable;
        collectFocusable(root, focusable);
        // Without a least number, a walk that found nothing would pass, as the loop below would
        // have nothing to check.
        QVERIFY(focusable.size() >= 4);
        for (QAccessibleInterface *control : std::as_const(focusable)) {
            // Items inside a view may have no QObject of their own, so the failure message falls
            // back to "a row".
            const QObject *object = control->object();
            QVERIFY2(!control->text(QAccessible::Name).isEmpty(),
                     qPrintable(object ? object->objectName() : u"a row"_s));
        }
    }
}

// The words follow the name and the limit; a limit of 0 is none.
void tst_Accessibility::theCounterIsToldInWords()
{
    WindowFixture f;
    // The interfaces are fetched once and asked again after each change, so every answer below
    // must follow the widget's present state.
    QAccessibleInterface *name = accessible(f.control<QWidget>(u"wsname"_s));
    QAccessibleInterface *counter = accessible(f.control<QWidget>(u"lbl(10)"_s));
    f.editor.setName(u"Dragon"_s);
    f.editor.setNameMaxLength(20);
    // "Dragon" has 6 characters; the 4 keys typed next make it 10, while the limit stays 20.
    QCOMPARE(counter->text(QAccessible::Description), u"6 of 20 characters used");
    QTest::keyClicks(f.control<QLineEdit>(u"wsname"_s), u"fire"_s);
    // Shows that the typed text reached the editor before the descriptions built from it are
    // compared.
    QCOMPARE(f.editor.name(), u"Dragonfire");
    QCOMPARE(name->text(QAccessible::Description), u"10 of 20 characters used");
    QCOMPARE(counter->text(QAccessible::Description), u"10 of 20 characters used");
    f.editor.setSetIndex(2); // a set without a limit
    // Choosing this set also empties the name and ends the limit of 20 set above: the count is 0,
    // not 10.
    QCOMPARE(counter->text(QAccessible::Description), u"0 characters used, no limit");
}

void tst_Accessibility::aStaleCodeIsTold()
{
    WindowFixture f;
    QAccessibleInterface *code = accessible(f.control<QWidget>(u"code"_s));
    f.editor.CreateCodeClick();
    QCOMPARE(code->text(QAccessible::Description), u"the code");
    // A weapon changed after the code was made turns the code stale; only the next Create Code
    // brings the plain description back.
    f.editor.setWeaponIndex(2, 1);
    QCOMPARE(code->text(QAccessible::Description),
             u"the code, made for other choices: press Create Code for the current ones");
    f.editor.CreateCodeClick();
    QCOMPARE(code->text(QAccessible::Description), u"the code");
}

// The list is a table of one column to a screen reader: each row's one cell reads as the
// set's name.
void tst_Accessibility::savedSetsAreTheirNames()
{
    WindowFixture f;
    QWidget *saved = openSavedSets(f);
    QVERIFY(saved);
    QAccessibleInterface *face = accessible(saved->findChild<QTableView *>(u"swslist"_s));
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), u"Saved Weapon Sets");
    QAccessibleTableInterface *table = face->tableInterface();
    // tableInterface() gives null for an object that offers no table, and the calls below need
    // one.
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 1);
    QCOMPARE(table->rowCount(), 3);
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *cell = table->cellAt(row, 0);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        names.append(cell->text(QAccessible::Name));
    }
    // Compares the order as well as the names, since they were gathered from the top row down.
    QCOMPARE(names, QStringList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s}));
}

// Each order ends with the control it began with, so the last Tab shows the wrap. The editor's 17
// entries are 16 controls and take 16 key presses.
void tst_Accessibility::tabReachesEveryControl_data()
{
    QTest::addColumn<bool>("savedSetsWindow");
    QTest::addColumn<QStringList>("order");
    // The step from code to code3parts also shows that Tab leaves the text box instead of being
    // typed into it.
    QTest::addRow("the editor") << false
                                << QStringList{u"wslist"_s,  u"wsname"_s,      u"wp(0)"_s,      u"wp(1)"_s,
                                               u"wp(2)"_s,   u"wp(3)"_s,       u"wp(4)"_s,      u"wp(5)"_s,
                                               u"wp(6)"_s,   u"wp(7)"_s,       u"code"_s,       u"code3parts"_s,
                                               u"showsws"_s, u"getstandard"_s, u"createcode"_s, u"savews"_s,
                                               u"wslist"_s};
    // swsfilter and undows have name rows above but are not stops here; a change that brings
    // either into the cycle must be entered in this list.
    QTest::addRow("the saved sets") << true << QStringList{u"swslist"_s, u"delws"_s, u"loadws"_s, u"swslist"_s};
}

// Tab walks every control once, in reading order, and comes round to the first.
void tst_Accessibility::tabReachesEveryControl()
{
    QFETCH(bool, savedSetsWindow);
    QFETCH(QStringList, order);
    WindowFixture f;
    // Without an active window focusWidget() can be null, and the steps below dereference it.
    QVERIFY(f.active);
    QWidget *window = savedSetsWindow ? openSavedSets(f) : &f.window;
    QVERIFY(window);
    window->activateWindow();
    // Not qWaitForWindowActive: a tool window counts as active while its parent is.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    auto *first = window->findChild<QWidget *>(order.first());
    // Sets the starting point itself, so the result does not hang on which control has the focus
    // when the window opens.
    first->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Each Tab goes to whichever control has the focus now, so the walk follows the real chain
        // and a wrong turn shows in the compared lists.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, order);
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
