#include "ui/savedsetsview.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionViewItem>

using namespace Qt::StringLiterals;

SavedSetsView::SavedSetsView(QWidget *parent) : QTableView(parent)
{
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false); // Tab leaves the list, as from any other control
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a long name is cut, and its tooltip shows it whole
    fitRowsToFont();
}

void SavedSetsView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void SavedSetsView::fitRowsToFont()
{
    QStyleOptionViewItem row;
    initViewItemOption(&row);
    row.features |= QStyleOptionViewItem::HasDisplay;
    row.text = u"Xg"_s;
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

// A list has no columns to move between: Home and End go to the first and the last row.
QModelIndex SavedSetsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}
