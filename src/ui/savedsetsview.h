// The saved-sets list as the user sees it: one column of names, one row each, without
// headers or grid, keyed as a list (Home and End go to the first and last set). A table
// view of rows of one fixed height lays out nothing per row, so a list of thousands of
// sets opens as fast as one of a few.
#pragma once

#include <QTableView>

class SavedSetsView : public QTableView
{
    Q_OBJECT
public:
    explicit SavedSetsView(QWidget *parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // The rows take the height a list gives a row of text in the view's font.
    void changeEvent(QEvent *event) override;

private:
    void fitRowsToFont();
};
