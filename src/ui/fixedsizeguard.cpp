#include "ui/fixedsizeguard.h"

#include "ui/x11windowhints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates stretched = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

// On Wayland a resize back out of a maximise breaks the protocol and the compositor ends
// the program; WaylandFixedSizes keeps the size there instead.
FixedSizeGuard::FixedSizeGuard(QWidget &window) : QObject(&window), m_window(window)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        window.installEventFilter(this);
}

bool FixedSizeGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || m_restoring)
        return false;
    const bool stateStretched = event->type() == QEvent::WindowStateChange && (m_window.windowState() & stretched);
    const bool sizeForced = event->type() == QEvent::Resize && m_window.size() != m_window.minimumSize();
    if (event->type() == QEvent::Move && !stateStretched && m_window.size() == m_window.minimumSize())
        m_place = m_window.pos();
    if (stateStretched || sizeForced) {
        // Queued: the manager's change is still being handled when the event comes.
        m_restoring = true;
        QTimer::singleShot(0, this, &FixedSizeGuard::restore);
    }
    return false;
}

// Qt knows a maximise only in both directions; the manager is asked to let go of one
// in either, then the size is put back.
void FixedSizeGuard::restore()
{
    m_restoring = false;
    if (m_window.windowState() & stretched)
        m_window.setWindowState(m_window.windowState() & ~stretched);
    if (m_window.size() != m_window.minimumSize()) {
        X11WindowHints::unstretch(m_window);
        m_window.resize(m_window.minimumSize());
    }
    if (m_place)
        m_window.move(*m_place); // where a stretch to the screen's corner took it from
}
