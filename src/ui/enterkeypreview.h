// The main window's key preview: Enter creates the code whichever of the window's controls
// has the focus, and then goes on to that control; Shift+Enter in the code box only types a
// line break there. It sees the keys before the controls do, as the application's filter.
#pragma once

#include <QObject>

class Editor;
class QPlainTextEdit;
class QWidget;

class EnterKeyPreview : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of `window`, whose code box is `code`; lives as the window's child.
    EnterKeyPreview(QWidget &window, QPlainTextEdit &code, Editor &editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOpenListOfWindow(const QWidget *focused) const;

    QWidget &m_window;
    QPlainTextEdit &m_code;
    Editor &m_editor;
    bool m_codeAfterList = false; // Enter in an open list: the code is made once it has chosen
};
