// The saved-sets list as a model for the window's view: one row per saved set, its name
// as the text. The view asks only for the rows it draws, each name read from the store
// then, and is told of a removed, added or renamed row, so that a list of thousands of
// sets needs no widget per set, no copy of every name and no rebuilding for one change.
#pragma once

#include <QAbstractListModel>

class SavedSetsList;

class SavedSetsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SavedSetsModel(const SavedSetsList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // The view lays out every row on a reset: a bounds check, no call of rowCount per row.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    // The name, or for an empty one noName() in the dim colour; the store keeps it empty.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    static QString noName() { return QStringLiteral("(no name)"); }
    // The name as stored, the placeholder aside: what a filter looks in.
    static constexpr int NameRole = Qt::UserRole;
    // True while rows go or come: the view then moves its current row by itself, which is
    // no choice of the user's.
    bool changing() const { return m_changing; }

private:
    void renew();
    void removeRow(int row);
    void insertRow(int row);
    void renameRow(int row);

    const SavedSetsList &m_list;
    // The rows as the view last heard of them, so that they stay what they were until then.
    int m_rows = 0;
    bool m_changing = false;
};
