#include "ui/windowcentring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

WindowCentring::WindowCentring(QWidget &window) : QObject(&window), m_window(window)
{
    window.installEventFilter(this);
    centreOnScreen();
}

// By the frame where it is known; before the window manager has framed the window, by
// its client area, and again by the frame once it is there.
void WindowCentring::centreOnScreen()
{
    if (const QScreen *where = m_window.screen()) {
        QRect frame = m_window.frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        m_window.move(frame.topLeft());
    }
}

bool WindowCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Move && !m_centredByFrame
        && m_window.frameGeometry() != m_window.geometry()) {
        m_centredByFrame = true;
        centreOnScreen();
    }
    return false;
}
