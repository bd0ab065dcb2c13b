// The main window wse: draws the editor's state and forwards the user's events to it.
// It also opens and discards the saved-sets window as the saved-sets logic says.
#pragma once

#include "app/eventboundary.h"

#include <QWidget>
#include <array>
#include <memory>

class Editor;
class SavedSetStore;
class SavedSetsList;
class SavedSetsWindow;
class ChameleonButton;
class CodeBoxActions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(Editor &editor, SavedSetStore &store, SavedSetsList &savedSets, QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    // Closing the main window ends the program, the saved-sets window included; while
    // changes to the saved sets wait unwritten, the user is asked first.
    void closeEvent(QCloseEvent *event) override;
    // Right after its first paint the window reads the saved sets and tells what the check
    // of the game data found: neither is needed to draw it.
    void paintEvent(QPaintEvent *event) override;
    // The focus shows from the start.
    void showEvent(QShowEvent *event) override;
    // The first move that comes with the window manager's frame centres the window by it.
    void moveEvent(QMoveEvent *event) override;

private:
    void createWidgets();
    QLabel *addLabel(const QString &name, const QString &text, const QFont &font);
    QComboBox *addList(const QString &name, const QFont &font);
    ChameleonButton *addButton(const QString &name, const QString &caption);
    void placeWidgets();
    void nameForScreenReaders();
    void describeName();
    void describeCode();
    void connectWidgets();
    void connectEditor();
    void showEditor();

    void showSetItems();
    void showSetIndex();
    void showName();
    void showWeaponItems();
    void showWeaponIndex(int slot);
    void showThreeParts();
    void showCode();
    void showCodeMarks();
    void showSavedSetsState();
    QString codeFromWidget() const;
    void centreOnScreen();

    Editor &m_editor;
    SavedSetStore &m_store;
    SavedSetsList &m_savedSets;
    EventBoundary m_boundary;

    std::array<QLabel *, 11> m_lbl{};
    QList<QWidget *> m_statusLine; // the credit line and the version
    QComboBox *m_wslist = nullptr;
    QLineEdit *m_wsname = nullptr;
    std::array<QComboBox *, 8> m_wp{};
    QPlainTextEdit *m_code = nullptr;
    QCheckBox *m_code3parts = nullptr;
    ChameleonButton *m_showsws = nullptr;
    ChameleonButton *m_getstandard = nullptr;
    ChameleonButton *m_createcode = nullptr;
    ChameleonButton *m_savews = nullptr;
    CodeBoxActions *m_codeActions = nullptr; // copy and export from the code box
    void afterFirstPaint();
    void readSavedSets();

    bool m_painted = false;
    bool m_centredByFrame = false;

    std::unique_ptr<SavedSetsWindow> m_savedSetsWindow;
    // A window the user closed; it cannot be deleted inside its own close event, so it goes
    // at the next opening or with the main window.
    std::unique_ptr<SavedSetsWindow> m_closedWindow;
};
