// The main window wse: draws the editor's state and forwards the user's events to it.
// Its key preview (EnterKeyPreview), its place on the screen (WindowCentring) and the
// saved-sets window (SavedSetsWindowHolder) each have a class of their own.
#pragma once

#include "app/eventboundary.h"
#include "ui/savedsetswindowholder.h"

#include <QWidget>
#include <array>

class Editor;
class SavedSetSession;
class SavedSetsList;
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
    MainWindow(Editor &editor, SavedSetSession &session, SavedSetsList &savedSets, QWidget *parent = nullptr);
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
    QString codeFromWidget() const;

    Editor &m_editor;
    SavedSetSession &m_session;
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

    SavedSetsWindowHolder m_savedSetsWindow;
};
