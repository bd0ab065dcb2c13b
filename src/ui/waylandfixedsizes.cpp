#include "ui/waylandfixedsizes.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates compositorSized = Qt::WindowMaximized | Qt::WindowFullScreen;

bool isFixed(QSize least, QSize most)
{
    return !least.isEmpty() && least == most;
}

} // namespace

WaylandFixedSizes::WaylandFixedSizes(QObject *parent) : QObject(parent) {}

void WaylandFixedSizes::installOnWayland()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return;
    qApp->installEventFilter(new WaylandFixedSizes(qApp));
}

bool WaylandFixedSizes::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow())
        return false;
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        keepOwnSize(widget);
    // A window may fix its size again in its own handling of an event (a message box does
    // on showing), and no signal tells: it is released once that handling is over.
    QWindow *window = widget->windowHandle();
    if (window && isFixed(window->minimumSize(), window->maximumSize())) {
        QPointer<QWindow> guarded(window);
        QTimer::singleShot(0, window, [guarded] {
            if (guarded)
                release(guarded);
        });
    }
    return false;
}

// The widget keeps its fixed size; only its platform window, which the compositor sees,
// loses the upper limit.
void WaylandFixedSizes::release(QWindow *window)
{
    if (isFixed(window->minimumSize(), window->maximumSize()))
        window->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// A configure of another size in the normal state is answered with the window's own size,
// which a compositor accepts there.
void WaylandFixedSizes::keepOwnSize(QWidget *widget)
{
    const auto mayResize = [](const QWidget *w) {
        return isFixed(w->minimumSize(), w->maximumSize()) && !(w->windowState() & compositorSized)
               && w->size() != w->maximumSize();
    };
    if (!mayResize(widget))
        return;
    QPointer<QWidget> guarded(widget);
    QTimer::singleShot(0, widget, [guarded, mayResize] {
        if (guarded && mayResize(guarded))
            guarded->resize(guarded->maximumSize());
    });
}
