// The saved-sets list as a model for the window's view: one row per saved set, its name
// as the text. The view asks only for the rows it draws, and is told of a removed, added
// or renamed row, so that a list of thousands of sets needs no widget per set and no
// rebuilding for one change.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

class SavedSetsList;

class SavedSetsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SavedSetsModel(const SavedSetsList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // True while rows go or come: the view then moves its current row by itself, which is
    // no choice of the user's.
    bool changing() const { return m_changing; }

private:
    void renew();
    void removeRow(int row);
    void insertRow(int row);
    void renameRow(int row);

    const SavedSetsList &m_list;
    // The names as the view last heard of them: a shared copy of the list's, taken when
    // the view is told, so that the rows stay what they were until then.
    QStringList m_names;
    bool m_changing = false;
};
