#include "savedsetsmodel.h"

#include "savedsetslist.h"

#include <QScopedValueRollback>

SavedSetsModel::SavedSetsModel(const SavedSetsList &list, QObject *parent)
    : QAbstractListModel(parent), m_list(list), m_names(list.items())
{
    connect(&list, &SavedSetsList::itemsChanged, this, &SavedSetsModel::renew);
    connect(&list, &SavedSetsList::itemRemoved, this, &SavedSetsModel::removeRow);
    connect(&list, &SavedSetsList::itemInserted, this, &SavedSetsModel::insertRow);
    connect(&list, &SavedSetsList::itemRenamed, this, &SavedSetsModel::renameRow);
}

int SavedSetsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant SavedSetsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.at(index.row());
    return {};
}

void SavedSetsModel::renew()
{
    const QScopedValueRollback changing(m_changing, true);
    beginResetModel();
    m_names = m_list.items();
    endResetModel();
}

void SavedSetsModel::removeRow(int row)
{
    const QScopedValueRollback changing(m_changing, true);
    beginRemoveRows({}, row, row);
    m_names = m_list.items();
    endRemoveRows();
}

void SavedSetsModel::insertRow(int row)
{
    const QScopedValueRollback changing(m_changing, true);
    beginInsertRows({}, row, row);
    m_names = m_list.items();
    endInsertRows();
}

void SavedSetsModel::renameRow(int row)
{
    m_names = m_list.items();
    emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}
