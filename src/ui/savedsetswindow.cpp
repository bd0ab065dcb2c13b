#include "savedsetswindow.h"

#include "chameleonbutton.h"
#include "keycodes.h"
#include "lineends.h"
#include "savedsetslist.h"
#include "savedsetsmodel.h"
#include "twipslayout.h"
#include "uistyle.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScopedValueRollback>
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
};
// The details label grows to the right as far as the window's outer width of old.
constexpr int detailsRoomTwips = 6120;

constexpr int textMargin = 3; // between an item's text and the list's edge, as the style leaves it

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
    // A tool window of its own, no owner: both windows stay usable in turn.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setPalette(UiStyle::windowPalette());
    setAutoFillBackground(true);
    const QFont font = UiStyle::font(8.25, QFont::Bold);

    m_swslist = new QListView(this);
    m_swslist->setObjectName(u"swslist"_s);
    m_swslist->setFont(font);
    m_swslist->setSelectionMode(QAbstractItemView::SingleSelection);
    m_swslist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_swslist->setUniformItemSizes(true); // one row's height serves for all: no walk of thousands of rows
    m_model = new SavedSetsModel(m_savedSets, this);
    m_swslist->setModel(m_model);

    m_wsinfo = new QLabel(this);
    m_wsinfo->setObjectName(u"wsinfo"_s);
    m_wsinfo->setTextFormat(Qt::PlainText);
    m_wsinfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_wsinfo->setFont(font);

    m_delws = addButton(u"delws"_s, u"Delete"_s);
    m_loadws = addButton(u"loadws"_s, u"Load"_s);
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
    setFixedSize(std::max(twips.width(), detailsRoomTwips) / TwipsPerPixel, twips.height() / TwipsPerPixel);
}

// The list has no caption: it goes by the window's title, its rows by the sets' names
// (the model's display text). The details label reads as its text, and says what it is.
void SavedSetsWindow::nameForScreenReaders()
{
    m_swslist->setAccessibleName(windowTitle());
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
    // Mouse and arrow keys alike move the current row.
    connect(m_swslist->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (!m_mirroring && !m_model->changing())
                    m_boundary.run(u"Showing the saved set"_s, [&] { m_savedSets.select(qint16(now.row())); });
            });
    // Loading guards itself: the store tells what stopped it.
    connect(m_swslist, &QAbstractItemView::doubleClicked, this, [this] { m_savedSets.loadClick(); });
    connect(m_loadws, &QPushButton::clicked, this, [this] { m_savedSets.loadClick(); });
    connect(m_delws, &QPushButton::clicked, this,
            [this] { m_boundary.run(u"Deleting the saved set"_s, [&] { m_savedSets.deleteClick(); }); });
}

bool SavedSetsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_swslist->viewport() && event->type() == QEvent::ToolTip)
        return showCutName(static_cast<QHelpEvent *>(event));
    if (watched == m_swslist && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int code = KeyCodes::fromQt(key->key());
        if (code != 0 && !key->isAutoRepeat())
            m_boundary.run(u"Deleting the saved set"_s, [&] { m_savedSets.keyUp(code); });
    }
    return false;
}

void SavedSetsWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            m_savedSets.loadClick();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A name wider than the list shows whole as a tooltip; asked for when the mouse rests, so
// that filling a long list measures nothing.
bool SavedSetsWindow::showCutName(QHelpEvent *event)
{
    const QString name = m_swslist->indexAt(event->pos()).data().toString();
    const int room = m_swslist->viewport()->width();
    if (m_swslist->fontMetrics().horizontalAdvance(name) > room - 2 * textMargin)
        QToolTip::showText(event->globalPos(), name, m_swslist->viewport());
    else
        QToolTip::hideText();
    return true;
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
}

// Through the view, so that the list does not pick a first row by itself on getting the focus.
void SavedSetsWindow::showSelection()
{
    const QScopedValueRollback mirroring(m_mirroring, true); // the view's own signals stay on, to draw it
    const int row = m_savedSets.selection();
    m_swslist->setCurrentIndex(row >= 0 ? m_model->index(row, 0) : QModelIndex());
    if (row < 0)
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
