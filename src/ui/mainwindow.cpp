#include "ui/mainwindow.h"

#include "app/editor.h"
#include "app/programinfo.h"
#include "app/savedsetsession.h"
#include "app/savedsetslist.h"
#include "ini/lineends.h"
#include "ui/accessibletext.h"
#include "ui/chameleonbutton.h"
#include "ui/codeboxactions.h"
#include "ui/dropdownstyle.h"
#include "ui/enterkeypreview.h"
#include "ui/fixedsizeguard.h"
#include "ui/twipslayout.h"
#include "ui/uistyle.h"
#include "ui/windowcentring.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Where every control sits, in twips from the client area's corner.
constexpr TwipsRect controlTable[] = {
    {u"title", 120, 120, 6480, 465},
    {u"Label2", 120, 600, 3000, 240, TwipsRect::ToText},
    {u"Label1", 6135, 600, 480, 240},
    {u"lbl(0)", 120, 960, 2730, 210},
    {u"lbl(9)", 3480, 960, 1890, 210},
    // The counter keeps its right edge and reaches left up to its caption, so that every
    // count up to "32767/32767" shows whole.
    {u"lbl(10)", 5415, 960, 1140, 210},
    {u"wslist", 120, 1200, 3255, 360},
    {u"wsname", 3480, 1200, 3135, 285},
    {u"lbl(1)", 120, 1680, 1050, 210},
    {u"lbl(2)", 120, 2040, 1050, 210},
    {u"lbl(3)", 120, 2400, 1050, 210},
    {u"lbl(4)", 120, 2760, 1050, 210},
    {u"lbl(5)", 120, 3120, 1050, 210},
    {u"lbl(6)", 120, 3480, 1050, 210},
    {u"lbl(7)", 120, 3840, 1050, 210},
    {u"lbl(8)", 120, 4200, 1050, 210},
    {u"wp(0)", 1200, 1680, 2175, 330},
    {u"wp(1)", 1200, 2040, 2175, 330},
    {u"wp(2)", 1200, 2400, 2175, 330},
    {u"wp(3)", 1200, 2760, 2175, 330},
    {u"wp(4)", 1200, 3120, 2175, 330},
    {u"wp(5)", 1200, 3480, 2175, 330},
    {u"wp(6)", 1200, 3840, 2175, 330},
    {u"wp(7)", 1200, 4200, 2175, 330},
    {u"code", 3480, 1680, 3135, 2895},
    {u"code3parts", 3480, 4680, 1935, 255},
    {u"showsws", 120, 4680, 1095, 375},
    {u"getstandard", 120, 5040, 1095, 375},
    {u"createcode", 1200, 4680, 2175, 735},
    {u"savews", 5520, 4680, 1095, 735},
};

const QString wseCaption = ProgramInfo::title();
const auto creditLine = u"made for players, by players"_s;

QString indexed(const char16_t *array, int index)
{
    return u"%1(%2)"_s.arg(QString::fromUtf16(array)).arg(index);
}

void fillList(QComboBox *list, const QStringList &items)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
}

void selectInList(QComboBox *list, int index)
{
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index);
}

} // namespace

MainWindow::MainWindow(Editor &editor, SavedSetSession &session, SavedSetsList &savedSets, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_session(session), m_savedSets(savedSets), m_boundary(editor.notifier()),
      m_savedSetsWindow(savedSets, editor.notifier(), *this)
{
    createWidgets();
    placeWidgets();
    nameForScreenReaders();
    connectWidgets();
    connectEditor();
    showEditor();
    new WindowCentring(*this);
}

MainWindow::~MainWindow() = default;

// ---- drawing --------------------------------------------------------------------------

void MainWindow::createWidgets()
{
    setObjectName(u"wse"_s);
    setWindowTitle(wseCaption);
    setWindowIcon(UiStyle::icon());
    // Exactly these buttons: without CustomizeWindowHint an X11 window manager may add its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setPalette(UiStyle::windowPalette());
    setAutoFillBackground(true);

    const QFont small = UiStyle::font(8.25);
    const QFont smallBold = UiStyle::font(8.25, QFont::Bold);
    const QFont mediumBold = UiStyle::font(9.75, QFont::Bold);
    QFont titleFont = UiStyle::font(20.25, QFont::Bold);
    titleFont.setUnderline(true);

    QLabel *title = addLabel(u"title"_s, wseCaption, titleFont);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setPalette(UiStyle::labelPalette(UiStyle::titleGold()));
    QLabel *credit = addLabel(u"Label2"_s, creditLine, mediumBold);
    credit->setPalette(UiStyle::labelPalette(UiStyle::brown()));
    QLabel *version = addLabel(u"Label1"_s, u'v' + ProgramInfo::version(), mediumBold);
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    version->setPalette(UiStyle::labelPalette(UiStyle::brown()));
    m_statusLine = {credit, version};

    m_lbl[0] = addLabel(indexed(u"lbl", 0), u"Weapon set to be replaced:"_s, small);
    m_lbl[9] = addLabel(indexed(u"lbl", 9), u"Weapon set's name:"_s, small);
    m_lbl[10] = addLabel(indexed(u"lbl", 10), u"0/0"_s, small);
    m_lbl[10]->setAlignment(Qt::AlignRight | Qt::AlignTop);

    m_wslist = addList(u"wslist"_s, mediumBold);
    m_wsname = new QLineEdit(u"NewSet"_s, this);
    m_wsname->setObjectName(u"wsname"_s);
    m_wsname->setFont(mediumBold);

    for (int k = 1; k <= 8; ++k)
        m_lbl[static_cast<std::size_t>(k)] = addLabel(indexed(u"lbl", k), u"Weapon #%1:"_s.arg(k), small);
    for (int i = 0; i < int(m_wp.size()); ++i)
        m_wp[static_cast<std::size_t>(i)] = addList(indexed(u"wp", i), smallBold);

    m_code = new QPlainTextEdit(this);
    m_code->setObjectName(u"code"_s);
    m_code->setFont(smallBold);
    m_code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_code->setTabChangesFocus(true);

    m_code3parts = new QCheckBox(u"3-Part-Code"_s, this);
    m_code3parts->setObjectName(u"code3parts"_s);
    m_code3parts->setFont(smallBold);

    m_showsws = addButton(u"showsws"_s, u"Load"_s);
    m_getstandard = addButton(u"getstandard"_s, u"Standards"_s);
    m_createcode = addButton(u"createcode"_s, u"Create Code"_s);
    m_savews = addButton(u"savews"_s, u"Save"_s);
}

QLabel *MainWindow::addLabel(const QString &name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    return label;
}

QComboBox *MainWindow::addList(const QString &name, const QFont &font)
{
    auto *list = new QComboBox(this);
    // An open list of eight rows with its own scroll bar, whatever the style's habit. The
    // style comes first: a font change already makes the open list, in the style of the time.
    list->setStyle(DropDownStyle::instance());
    list->setObjectName(name);
    list->setFont(font);
    list->setMaxVisibleItems(8);
    list->setPalette(UiStyle::windowPalette());
    list->view()->setStyle(DropDownStyle::instance()); // its rows, with room for accents
    return list;
}

ChameleonButton *MainWindow::addButton(const QString &name, const QString &caption)
{
    auto *button = new ChameleonButton(caption, this);
    button->setObjectName(name);
    return button;
}

void MainWindow::placeWidgets()
{
    const QSize twips = TwipsLayout::place(*this, controlTable);
    setFixedSize(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
    new FixedSizeGuard(*this);
}

// ---- what a screen reader says ------------------------------------------------------

// Each list and the name box by the caption beside it; buttons and the check box by their text.
void MainWindow::nameForScreenReaders()
{
    AccessibleText::nameAfterCaption(*m_wslist, *m_lbl[0]);
    AccessibleText::nameAfterCaption(*m_wsname, *m_lbl[9]);
    for (std::size_t i = 0; i < m_wp.size(); ++i)
        AccessibleText::nameAfterCaption(*m_wp[i], *m_lbl[i + 1]);
    m_code->setAccessibleName(u"Code"_s);
    connect(&m_editor, &Editor::nameChanged, this, &MainWindow::describeName);
    connect(&m_editor, &Editor::codeStaleChanged, this, &MainWindow::describeCode);
    describeName();
    describeCode();
}

// "13/20" reads badly aloud: the counter and the name box say it in words.
void MainWindow::describeName()
{
    const QString used = AccessibleText::counterDescription(m_editor.name().size(), m_editor.nameMaxLength());
    m_lbl[10]->setAccessibleDescription(used);
    m_wsname->setAccessibleDescription(used);
}

// The dimmer colour of a stale code is told in words too.
void MainWindow::describeCode()
{
    m_code->setAccessibleDescription(m_editor.codeStale()
                                         ? u"the code, made for other choices: press Create Code for the current ones"_s
                                         : u"the code"_s);
}

// ---- the user's events ----------------------------------------------------------------

void MainWindow::connectWidgets()
{
    new EnterKeyPreview(*this, *m_code, m_editor);

    connect(m_wslist, &QComboBox::activated, this, [this](int index) {
        m_boundary.run(u"Choosing the weapon set"_s, [&] { m_editor.setSetIndex(qint16(index)); });
    });
    // The open list has no scroll event of its own; its scroll bar moves when it scrolls.
    connect(m_wslist->view()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { m_boundary.run(u"Choosing the weapon set"_s, [&] { m_editor.setChosen(); }); });
    connect(m_wsname, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_boundary.run(u"Typing the name"_s, [&] { m_editor.setName(text); }); });
    for (int i = 0; i < int(m_wp.size()); ++i) {
        connect(m_wp[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i](int index) {
            m_boundary.run(u"Choosing weapon #%1"_s.arg(i + 1), [&] { m_editor.setWeaponIndex(i, qint16(index)); });
        });
    }
    connect(m_code3parts, &QCheckBox::toggled, this, [this](bool on) { m_editor.setThreeParts(on); });
    connect(m_code, &QPlainTextEdit::textChanged, this, [this] { m_editor.setCode(codeFromWidget()); });
    // The credit line is the window's status line: its notes say what a copy or export did.
    m_codeActions = new CodeBoxActions(*m_code, m_editor, *this, m_statusLine);

    connect(m_showsws, &QPushButton::clicked, this, [this] {
        m_boundary.run(u"Opening the saved weapon sets"_s, [&] {
            readSavedSets();
            m_savedSets.open();
        });
        m_savedSetsWindow.follow();
    });
    // Both guard themselves: the editor tells what stopped them.
    connect(m_getstandard, &QPushButton::clicked, &m_editor, &Editor::standardsClick);
    connect(m_createcode, &QPushButton::clicked, &m_editor, &Editor::CreateCodeClick);
    connect(m_savews, &QPushButton::clicked, this, [this] {
        m_boundary.run(u"Save"_s, [&] {
            readSavedSets();
            m_session.saveClick();
        });
    });
}

// The style draws the focus of a list only after a key moved it, and showing a window
// forgets any such key: here the focus shows from the start, so that no key changes a
// control the user cannot see is focused.
void MainWindow::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // Queued, so that the paint reaches the screen first and the warning stands over it.
    QTimer::singleShot(0, this, &MainWindow::afterFirstPaint);
}

void MainWindow::afterFirstPaint()
{
    m_boundary.run(u"Start-up"_s, [&] {
        readSavedSets();
        m_editor.tellGameDataProblems();
    });
}

// A Save or Load that comes before the read after the first paint reads first.
void MainWindow::readSavedSets()
{
    if (!m_session.store().isLoaded())
        m_session.Load();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool mayClose = true;
    // Before the saved sets are read nothing can wait to be written: no read for that.
    m_boundary.run(u"Closing"_s, [&] { mayClose = m_session.mayClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_savedSetsWindow.hide();
    event->accept();
    QCoreApplication::quit();
}

// ---- mirroring the editor -------------------------------------------------------------

void MainWindow::connectEditor()
{
    connect(&m_editor, &Editor::setItemsChanged, this, &MainWindow::showSetItems);
    connect(&m_editor, &Editor::setIndexChanged, this, &MainWindow::showSetIndex);
    connect(&m_editor, &Editor::nameChanged, this, &MainWindow::showName);
    connect(&m_editor, &Editor::weaponItemsChanged, this, &MainWindow::showWeaponItems);
    connect(&m_editor, &Editor::weaponIndexChanged, this, &MainWindow::showWeaponIndex);
    connect(&m_editor, &Editor::threePartsChanged, this, &MainWindow::showThreeParts);
    connect(&m_editor, &Editor::codeChanged, this, &MainWindow::showCode);
    connect(&m_editor, &Editor::codeStaleChanged, this, &MainWindow::showCodeMarks);
    connect(&m_editor, &Editor::codeIncompleteChanged, this, &MainWindow::showCodeMarks);
    connect(&m_editor, &Editor::codeCreated, this, [this] {
        if (const QString note = m_editor.nameCutNote(); !note.isEmpty())
            m_codeActions->flash(note);
    });
    connect(&m_savedSets, &SavedSetsList::stateChanged, this, [this] { m_savedSetsWindow.follow(); });
}

void MainWindow::showEditor()
{
    showSetItems();
    showName();
    showWeaponItems();
    showThreeParts();
    showCode();
}

void MainWindow::showSetItems()
{
    fillList(m_wslist, m_editor.setItems());
    showSetIndex();
}

void MainWindow::showSetIndex()
{
    selectInList(m_wslist, m_editor.setIndex());
}

// The editor owns the maximum length: the box may only refuse typing past it. Qt's 0
// accepts nothing, and lowering the limit below the text would cut it behind the editor's back.
void MainWindow::showName()
{
    constexpr int noLimit = 32767;
    const QString name = m_editor.name();
    const qint32 limit = m_editor.nameMaxLength();
    const QSignalBlocker blocker(m_wsname);
    if (m_wsname->text() != name) {
        m_wsname->setMaxLength(noLimit);
        m_wsname->setText(name);
    }
    const int typingLimit = limit > 0 ? std::min<qint32>(limit, noLimit) : noLimit;
    m_wsname->setMaxLength(std::max<int>(typingLimit, int(name.size())));
    m_lbl[10]->setText(m_editor.counter());
    m_lbl[10]->setToolTip(m_editor.nameCutNote());
}

void MainWindow::showWeaponItems()
{
    for (int i = 0; i < int(m_wp.size()); ++i) {
        fillList(m_wp[static_cast<std::size_t>(i)], m_editor.weaponItems());
        showWeaponIndex(i);
    }
}

void MainWindow::showWeaponIndex(int slot)
{
    selectInList(m_wp[static_cast<std::size_t>(slot)], m_editor.weaponIndex(slot));
}

void MainWindow::showThreeParts()
{
    const QSignalBlocker blocker(m_code3parts);
    m_code3parts->setChecked(m_editor.threeParts());
}

// The box keeps line breaks as its own paragraphs; the editor's code has CR LF. The new
// code replaces the text as one edit, so that Ctrl+Z brings back what the player had, and
// the caret waits at its end, where typing on harms no line of it.
void MainWindow::showCode()
{
    if (codeFromWidget() == m_editor.code())
        return;
    const QSignalBlocker blocker(m_code);
    QTextCursor cursor(m_code->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(LineEnds::toLf(m_editor.code()));
    cursor.endEditBlock();
    m_code->setTextCursor(cursor);
}

// A code that stopped half-way, or is for other choices than the current ones, is drawn
// dimmer, and says why; that it is not whole matters more.
void MainWindow::showCodeMarks()
{
    QString why;
    if (m_editor.codeIncomplete())
        why = u"Create Code stopped: this code is incomplete"_s;
    else if (m_editor.codeStale())
        why = u"Press Create Code for the current choices"_s;
    QPalette palette = UiStyle::windowPalette();
    if (!why.isEmpty())
        palette.setColor(QPalette::Text, UiStyle::staleGold());
    m_code->setPalette(palette);
    m_code->setToolTip(why);
}

QString MainWindow::codeFromWidget() const
{
    return LineEnds::toCrLf(m_code->toPlainText());
}
