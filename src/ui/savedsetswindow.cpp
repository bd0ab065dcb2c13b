#include "ui/savedsetswindow.h"

#include "app/key.h"
#include "app/savedsetslist.h"
#include "ini/lineends.h"
#include "ui/chameleonbutton.h"
#include "ui/fixedsizeguard.h"
#include "ui/keycodes.h"
#include "ui/savedsetsmodel.h"
#include "ui/savedsetsview.h"
#include "ui/transientnote.h"
#include "ui/twipslayout.h"
#include "ui/uistyle.h"
#include "ui/x11windowhints.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QToolTip>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Where every control sits, in twips from the client area's corner.
constexpr TwipsRect controlTable[] = {
    {u"swslist", 120, 120, 2415, 2340},
    {u"wsinfo", 2640, 120, 2520, 210, TwipsRect::ToText},
    {u"delws", 120, 2520, 1215, 375},
    {u"loadws", 1320, 2520, 1215, 375},
    // Beside the buttons: the row the note of a delete lies on, and the button that undoes it.
    {u"noteRow", 2640, 2520, 2280, 375},
    {u"undows", 5025, 2520, 975, 375},
};
// The details label grows to the right as far as the window's outer width of old.
constexpr int detailsRoomTwips = 6120;

constexpr int textMargin = 3; // between an item's text and the list's edge, as the style leaves it
constexpr int focusFrameWidth = 2;

} // namespace

SavedSetsWindow::SavedSetsWindow(SavedSetsList &savedSets, Notifier &notifier, QWidget *parent)
    : QWidget(parent), m_savedSets(savedSets), m_boundary(notifier)
{
    createWidgets();
    placeWidgets();
    nameForScreenReaders();
    connectWidgets();
    showSavedSets();
}

void SavedSetsWindow::createWidgets()
{
    setObjectName(u"savedws"_s);
    setWindowTitle(u"Saved Weapon Sets"_s);
    setWindowIcon(UiStyle::icon());
    // A tool window, modeless: both windows stay usable in turn. With the editor as its
    // parent it stays above it and out of the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setPalette(UiStyle::windowPalette());
    setAutoFillBackground(true);
    const QFont font = UiStyle::font(8.25, QFont::Bold);

    m_swslist = new SavedSetsView(this);
    m_swslist->setObjectName(u"swslist"_s);
    m_swslist->setFont(font);
    m_model = new SavedSetsModel(m_savedSets, this);
    // On the model before the window's own connections to it, so that it has followed a
    // change of the rows by the time the window shows the selection again. It maps no
    // row until the view shows it.
    m_filtered = new QSortFilterProxyModel(this);
    m_filtered->setFilterRole(SavedSetsModel::NameRole);
    m_filtered->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filtered->setSourceModel(m_model);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(u"swsfilter"_s);
    m_filter->setFont(font);
    m_filter->setPlaceholderText(u"Filter"_s);
    m_filter->hide();

    m_wsinfo = new QLabel(this);
    m_wsinfo->setObjectName(u"wsinfo"_s);
    m_wsinfo->setTextFormat(Qt::PlainText);
    m_wsinfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_wsinfo->setFont(font);

    m_delws = addButton(u"delws"_s, u"Delete"_s);
    m_loadws = addButton(u"loadws"_s, u"Load"_s);
    m_undows = addButton(u"undows"_s, u"Undo"_s);
    m_undows->setToolTip(u"Puts back the set deleted last (Ctrl+Z)"_s);
    auto *noteRow = new QWidget(this);
    noteRow->setObjectName(u"noteRow"_s);
    m_note = new TransientNote({noteRow});
    m_note->setObjectName(u"savedNote"_s);
}

ChameleonButton *SavedSetsWindow::addButton(const QString &name, const QString &caption)
{
    auto *button = new ChameleonButton(caption, this);
    button->setObjectName(name);
    return button;
}

void SavedSetsWindow::placeWidgets()
{
    const QSize twips = TwipsLayout::place(*this, controlTable);
    // Over the list's bottom edge, the list's width and one line high: nothing moves.
    const QRect list = m_swslist->geometry();
    const int line = m_filter->sizeHint().height();
    m_filter->setGeometry(list.left(), list.bottom() + 1 - line, list.width(), line);
    setFixedSize(std::max(twips.width(), detailsRoomTwips) / TwipsPerPixel, twips.height() / TwipsPerPixel);
    new FixedSizeGuard(*this);
}

// The list has no caption: it goes by the window's title, its cells by the sets' names
// (the model's display text). The filter line is named by its placeholder, which a screen
// reader does not read as a name. The details label reads as its text, and says what it is.
void SavedSetsWindow::nameForScreenReaders()
{
    m_swslist->setAccessibleName(windowTitle());
    m_filter->setAccessibleName(m_filter->placeholderText());
    m_wsinfo->setAccessibleDescription(u"the details of the saved set last selected"_s);
}

void SavedSetsWindow::connectWidgets()
{
    // A row that goes or comes moves the view's current row by itself; the logic's
    // selection holds, and is shown again once the rows are in place.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SavedSetsWindow::showSelection);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SavedSetsWindow::showSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SavedSetsWindow::showSelection);
    connect(&m_savedSets, &SavedSetsList::selectionChanged, this, &SavedSetsWindow::showSelection);
    connect(&m_savedSets, &SavedSetsList::infoChanged, this, &SavedSetsWindow::showInfo);

    m_swslist->installEventFilter(this);
    m_swslist->viewport()->installEventFilter(this);
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, &SavedSetsWindow::showFiltered);
    showModel(m_model);
    // Loading guards itself: the session tells what stopped it.
    connect(m_swslist, &QAbstractItemView::doubleClicked, this, [this] { m_savedSets.loadClick(); });
    connect(m_loadws, &QPushButton::clicked, this, [this] { m_savedSets.loadClick(); });
    connect(m_delws, &QPushButton::clicked, this,
            [this] { m_boundary.run(u"Deleting the saved set"_s, [&] { m_savedSets.deleteClick(); }); });
    connect(m_undows, &QPushButton::clicked, this, &SavedSetsWindow::undoDelete);
    connect(&m_savedSets, &SavedSetsList::deleted, this, [this](const QString &name) {
        m_note->flash(u"\"%1\" deleted"_s.arg(name));
        m_undows->show();
    });
    connect(&m_savedSets, &SavedSetsList::restored, this, [this](const QString &name, bool atItsPlace) {
        m_note->flash(atItsPlace ? u"\"%1\" is back"_s.arg(name)
                                 : u"\"%1\" is back after the last set: the sets above it changed"_s.arg(name));
        m_undows->setVisible(m_savedSets.canUndoDelete());
    });
}

// The view gets a new selection model with each model: mouse and arrow keys alike move
// its current row, which selects the set shown there.
void SavedSetsWindow::showModel(QAbstractItemModel *model)
{
    m_swslist->setModel(model);
    connect(m_swslist->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (!m_mirroring && !m_model->changing())
                    m_boundary.run(u"Showing the saved set"_s, [&] { m_savedSets.select(qint16(positionOf(now))); });
            });
    showSelection();
}

QModelIndex SavedSetsWindow::shownIndex(int position) const
{
    const QModelIndex stored = position >= 0 ? m_model->index(position, 0) : QModelIndex();
    return m_swslist->model() == m_filtered ? m_filtered->mapFromSource(stored) : stored;
}

int SavedSetsWindow::positionOf(const QModelIndex &shown) const
{
    const QModelIndex stored = shown.model() == m_filtered ? m_filtered->mapToSource(shown) : shown;
    return stored.isValid() ? stored.row() : -1;
}

void SavedSetsWindow::openFilter(const QString &typed)
{
    if (m_filter->isHidden()) {
        const QScopedValueRollback mirroring(m_mirroring, true);
        showModel(m_filtered);
        m_filter->show();
        m_filter->raise();
    }
    m_filter->setFocus();
    if (!typed.isEmpty())
        m_filter->insert(typed);
}

void SavedSetsWindow::closeFilter()
{
    const QScopedValueRollback mirroring(m_mirroring, true);
    m_filter->hide();
    m_filter->clear();
    showModel(m_model);
    m_swslist->setFocus();
}

// A set the filter hides is no longer selected: Load, Delete and Enter act only on a set
// that is shown.
void SavedSetsWindow::showFiltered(const QString &text)
{
    {
        // Rows that go move the view's current row by itself, which is no choice of the user's.
        const QScopedValueRollback mirroring(m_mirroring, true);
        m_filtered->setFilterFixedString(text);
    }
    if (m_savedSets.selection() >= 0 && !shownIndex(m_savedSets.selection()).isValid())
        m_savedSets.select(-1);
    showSelection();
}

// In the filter the keys that move through a list move through the one shown.
bool SavedSetsWindow::filterKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(m_swslist, key);
        return true;
    default:
        return false;
    }
}

bool SavedSetsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent *>(event));
    // A printable character typed in the list starts the filter with it.
    if (watched == m_swslist && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && !key->text().isEmpty() && key->text().front().isPrint()) {
            openFilter(key->text());
            return true;
        }
    }
    if (watched == m_swslist && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update(focusFrame());
    if (watched == m_swslist->viewport() && event->type() == QEvent::ToolTip)
        return showCutName(static_cast<QHelpEvent *>(event));
    if (watched == m_swslist && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int code = KeyCodes::fromQt(key->key());
        if (code != Key::None && !key->isAutoRepeat())
            m_boundary.run(u"Deleting the saved set"_s, [&] { m_savedSets.keyUp(code); });
    }
    return false;
}

void SavedSetsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        openFilter(QString());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undoDelete();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            m_savedSets.loadClick();
        break;
    case Qt::Key_Escape:
        if (m_filter->isVisible())
            closeFilter();
        else
            close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A name wider than the list shows whole as a tooltip, and a change that waits says so;
// asked for when the mouse rests, so that filling a long list measures nothing.
bool SavedSetsWindow::showCutName(QHelpEvent *event)
{
    const QModelIndex index = m_swslist->indexAt(event->pos());
    const QString name = index.data().toString();
    const QString waiting = index.data(Qt::ToolTipRole).toString();
    const int room = m_swslist->viewport()->width();
    const bool cut = m_swslist->fontMetrics().horizontalAdvance(name) > room - 2 * textMargin;
    if (cut || !waiting.isEmpty())
        QToolTip::showText(event->globalPos(),
                           cut && !waiting.isEmpty() ? name + u"\n"_s + waiting
                           : cut                     ? name
                                                     : waiting,
                           m_swslist->viewport());
    else
        QToolTip::hideText();
    return true;
}

// The list's style marks only its current row, and only once there is one: the list
// itself is framed in the text colour while it has the focus.
QRect SavedSetsWindow::focusFrame() const
{
    return m_swslist->geometry().adjusted(-focusFrameWidth, -focusFrameWidth, focusFrameWidth, focusFrameWidth);
}

void SavedSetsWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_swslist->hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(UiStyle::gold(), focusFrameWidth));
    const int inset = focusFrameWidth / 2;
    painter.drawRect(focusFrame().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void SavedSetsWindow::showEvent(QShowEvent *event)
{
    X11WindowHints::leaveOutOfTaskbar(*this); // some managers list a tool window in the taskbar all the same
    setAttribute(Qt::WA_KeyboardFocusChange); // the focus shows from the start, as in the editor
    QWidget::showEvent(event);
}

void SavedSetsWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_savedSets.closedByUser();
}

// ---- mirroring the logic --------------------------------------------------------------

void SavedSetsWindow::showSavedSets()
{
    showSelection();
    showInfo();
    m_undows->setVisible(m_savedSets.canUndoDelete());
}

void SavedSetsWindow::undoDelete()
{
    m_boundary.run(u"Undo"_s, [&] { m_savedSets.undoDelete(); });
}

// Through the view, so that the list does not pick a first row by itself on getting the focus.
void SavedSetsWindow::showSelection()
{
    const QScopedValueRollback mirroring(m_mirroring, true); // the view's own signals stay on, to draw it
    const QModelIndex shown = shownIndex(m_savedSets.selection());
    m_swslist->setCurrentIndex(shown);
    if (!shown.isValid())
        m_swslist->clearSelection();
}

void SavedSetsWindow::showInfo()
{
    const QString text = LineEnds::toLf(m_savedSets.info());
    m_wsinfo->setText(text);
    m_wsinfo->adjustSize();
    // Details wider than the window are cut at its edge: the tooltip has them whole.
    m_wsinfo->setToolTip(m_wsinfo->geometry().right() >= width() ? text : QString());
}
