// The saved-sets tool window savedws: draws the saved-sets logic's list and details and
// forwards clicks, double-clicks, the Delete key, its buttons and the user's closing.
#pragma once

#include "eventboundary.h"

#include <QWidget>

class SavedSetsList;
class ChameleonButton;
class QHelpEvent;
class QLabel;
class QListView;
class SavedSetsModel;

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
    // Enter loads the selected set, or presses the focused button; Escape closes the window.
    void keyPressEvent(QKeyEvent *event) override;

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

    SavedSetsList &m_savedSets;
    EventBoundary m_boundary;

    QListView *m_swslist = nullptr;
    SavedSetsModel *m_model = nullptr;
    bool m_mirroring = false; // the window sets the view's row from the logic: no handler runs
    QLabel *m_wsinfo = nullptr;
    ChameleonButton *m_delws = nullptr;
    ChameleonButton *m_loadws = nullptr;
};
