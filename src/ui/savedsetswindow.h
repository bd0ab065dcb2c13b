// The saved-sets tool window savedws: draws the saved-sets logic's list and details and
// forwards clicks, double-clicks, the Delete key, its buttons and the user's closing.
#pragma once

#include "app/eventboundary.h"

#include <QWidget>

class SavedSetsList;
class ChameleonButton;
class QHelpEvent;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class SavedSetsModel;
class SavedSetsView;
class TransientNote;

class SavedSetsWindow : public QWidget
{
    Q_OBJECT
public:
    SavedSetsWindow(SavedSetsList &savedSets, Notifier &notifier, QWidget *parent = nullptr);

protected:
    // KeyUp of the list: a key released while the list has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Only the user's closing reaches here; the logic then discards the window's content.
    void closeEvent(QCloseEvent *event) override;
    // Enter loads the selected set, or presses the focused button; Ctrl+F opens the filter;
    // Escape clears and closes an open filter, else closes the window; Ctrl+Z undoes the
    // last delete.
    void keyPressEvent(QKeyEvent *event) override;
    // A frame around the list while it has the focus.
    void paintEvent(QPaintEvent *event) override;
    // Before the window is mapped: out of the taskbar, whatever the window manager's habit,
    // and the focus drawn from the start.
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    ChameleonButton *addButton(const QString &name, const QString &caption);
    void placeWidgets();
    void nameForScreenReaders();
    void connectWidgets();
    void showSavedSets();

    void showSelection();
    void showInfo();
    bool showCutName(QHelpEvent *event);

    // The filter: a line over the list's bottom edge; the list then shows the names that
    // hold its text, ignoring case, through a proxy the view shows only while it is open, so
    // that an unfiltered list costs nothing per row.
    void openFilter(const QString &typed);
    void closeFilter();
    void showFiltered(const QString &text);
    bool filterKey(QKeyEvent *key);
    void showModel(QAbstractItemModel *model);
    QModelIndex shownIndex(int position) const;
    int positionOf(const QModelIndex &shown) const;
    QRect focusFrame() const;
    void undoDelete();

    SavedSetsList &m_savedSets;
    EventBoundary m_boundary;

    SavedSetsView *m_swslist = nullptr;
    SavedSetsModel *m_model = nullptr;
    QSortFilterProxyModel *m_filtered = nullptr;
    QLineEdit *m_filter = nullptr;
    bool m_mirroring = false; // the window sets the view's row from the logic: no handler runs
    QLabel *m_wsinfo = nullptr;
    ChameleonButton *m_delws = nullptr;
    ChameleonButton *m_loadws = nullptr;
    ChameleonButton *m_undows = nullptr; // shown while a delete of this run can be undone
    TransientNote *m_note = nullptr;     // what a delete or its undo did
};
