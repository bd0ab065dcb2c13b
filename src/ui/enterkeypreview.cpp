#include "ui/enterkeypreview.h"

#include "app/editor.h"
#include "app/key.h"
#include "ui/keycodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    return KeyCodes::fromQt(static_cast<const QKeyEvent *>(event)->key()) == Key::Enter;
}

bool isShiftEnter(const QEvent *event)
{
    const auto modifiers = static_cast<const QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
    return isEnter(event) && modifiers == Qt::ShiftModifier;
}

} // namespace

EnterKeyPreview::EnterKeyPreview(QWidget &window, QPlainTextEdit &code, Editor &editor)
    : QObject(&window), m_window(window), m_code(code), m_editor(editor)
{
    qApp->installEventFilter(this);
}

bool EnterKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first delivery, to the focused control: a key it ignores travels on to its
    // parents and must not create the code twice.
    if (!isEnter(event) || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target == &m_code && isShiftEnter(event)) {
        // The one key that types a line break in the code; a paragraph of its own, as the
        // box's other lines are, and one step of its undo.
        m_code.textCursor().insertText(u"\n"_s);
        m_code.ensureCursorVisible();
        return true;
    }
    if (target == QApplication::focusWidget() && target->window() == &m_window) {
        m_editor.keyPress(Key::Enter);
        // In the code box the key would add a line break to the code just made.
        return target == &m_code;
    }
    // An open list takes the key to choose its item; the code follows, once, for that item.
    if (isOpenListOfWindow(target) && !m_codeAfterList) {
        m_codeAfterList = true;
        QTimer::singleShot(0, this, [this] {
            m_codeAfterList = false;
            m_editor.keyPress(Key::Enter);
        });
    }
    return false;
}

// The drop-down of one of this window's lists, open: a popup whose owner is in this window.
bool EnterKeyPreview::isOpenListOfWindow(const QWidget *focused) const
{
    const QWidget *popup = focused->window();
    return popup != &m_window && popup->windowType() == Qt::Popup && popup->parentWidget()
           && popup->parentWidget()->window() == &m_window;
}
