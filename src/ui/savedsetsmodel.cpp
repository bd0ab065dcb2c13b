/*
 * Follows the signals of the saved-sets list and passes each change on to the attached views.
 * Names and row states are read from the list when a view asks for them; the row count alone is
 * kept here, and it moves only between a begin call and its end call.
 */
#include "ui/savedsetsmodel.h"

#include "app/savedsetslist.h"
#include "ui/uistyle.h"

#include <QScopedValueRollback>

SavedSetsModel::SavedSetsModel(const SavedSetsList &list, QObject *parent)
    : QAbstractListModel(parent), m_list(list), m_rows(list.count())
{
    connect(&list, &SavedSetsList::itemsChanged, this, &SavedSetsModel::renew);
    connect(&list, &SavedSetsList::itemRemoved, this, &SavedSetsModel::removeRow);
    connect(&list, &SavedSetsList::itemInserted, this, &SavedSetsModel::insertRow);
    connect(&list, &SavedSetsList::itemRenamed, this, &SavedSetsModel::renameRow);
}

int SavedSetsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and a row has no children.
    return parent.isValid() ? 0 : m_rows;
}

QModelIndex SavedSetsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || row >= m_rows || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

QVariant SavedSetsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    // An empty name would be an invisible row: it shows as a placeholder, dimmed.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString name = m_list.name(qint16(index.row()));
        return name.isEmpty() ? noName() : name;
    }
    if (role == NameRole)
        return m_list.name(qint16(index.row()));
    if (role != Qt::ForegroundRole && role != Qt::ToolTipRole)
        return {};
    // A change that waits to be written: the row in the dim text colour, the tooltip says why.
    const SavedSetsList::RowState state = m_list.rowState(qint16(index.row()));
    // A waiting change comes before the empty-name case, so an unnamed row that waits also gets
    // its tooltip.
    if (state != SavedSetsList::RowState::Written)
        return role == Qt::ToolTipRole ? QVariant(SavedSetsList::waitingText(state)) : QVariant(UiStyle::staleGold());
    if (role == Qt::ForegroundRole && m_list.name(qint16(index.row())).isEmpty())
        return UiStyle::staleGold();
    return {};
}

void SavedSetsModel::renew()
{
    // Set before the reset begins and put back on return, so slots run by endResetModel still see
    // changing() as true.
    const QScopedValueRollback changing(m_changing, true);
    beginResetModel();
    m_rows = m_list.count();
    endResetModel();
}

void SavedSetsModel::removeRow(int row)
{
    const QScopedValueRollback changing(m_changing, true);
    // Qt wants the old count until this call is made and the new one by endRemoveRows: when row 2
    // of 5 goes, rowCount says 5 up to here and 4 at the end.
    beginRemoveRows({}, row, row);
    m_rows = m_list.count();
    endRemoveRows();
}

void SavedSetsModel::insertRow(int row)
{
    const QScopedValueRollback changing(m_changing, true);
    beginInsertRows({}, row, row);
    m_rows = m_list.count();
    endInsertRows();
}

void SavedSetsModel::renameRow(int row)
{
    // No row comes or goes, so the count and changing() stay as they are.
    emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}
