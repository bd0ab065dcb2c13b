/*
 * Turns Qt's own title bars off through an environment variable and puts a TitleBar on windows as
 * they show. The choice is made first, by asking the compositor over a short-lived connection of
 * its own, and is kept in a static flag. Installing reads that flag, so it does nothing unless the
 * choice ran earlier and returned true.
 */
#include "ui/waylanddecorations.h"

#include "ui/displaycheck.h"
#include "ui/titlebar.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace {

// The global through which a compositor offers server-side title bars.
constexpr const char *decorationManager = "zxdg_decoration_manager_v1";

// Runs once for each announced global, during the roundtrip in compositorDecorates, whose local
// bool is behind data.
void announced(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, decorationManager) == 0)
        *static_cast<bool *>(data) = true;
}

// Does nothing, but libwayland calls listener entries without a null check, so the slot must be
// filled.
void withdrawn(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

bool isSet(const char *variable)
{
    return std::getenv(variable) != nullptr;
}

} // namespace

WaylandDecorations::WaylandDecorations(QObject *parent) : QObject(parent) {}

bool WaylandDecorations::chooseBeforeApplication(int argc, char *argv[])
{
    if (isSet("QT_WAYLAND_DISABLE_WINDOWDECORATION") || isSet("QT_WAYLAND_DECORATION") || isSet("WAYLAND_SOCKET"))
        return false;
    if (!DisplayCheck::mayUseWayland(argc, argv) || compositorDecorates(std::getenv("WAYLAND_DISPLAY")))
        return false;
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
    s_qtDrawsNone = true;
    return true;
}

void WaylandDecorations::installTitleBars()
{
    // The platform is checked again because Qt may have started on another one despite the earlier
    // choice.
    if (s_qtDrawsNone && QGuiApplication::platformName().startsWith(u"wayland"))
        qApp->installEventFilter(new WaylandDecorations(qApp));
}

// Told at the first answer to the registry request: the globals come before it.
bool WaylandDecorations::compositorDecorates(const std::string &display)
{
    wl_display *connection = wl_display_connect(display.c_str());
    if (!connection)
        return false;
    bool offered = false;
    wl_registry *registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &registryListener, &offered);
    wl_display_roundtrip(connection);
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    return offered;
}

// On showing, before the window's own handling: a message box sizes itself there.
bool WaylandDecorations::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // A window shown again already has its bar and is passed over; so is the bar's own Show
        // event, as it is no top-level window.
        if (TitleBar::takesOne(*widget))
            TitleBar::attach(*widget);
    }
    return false;
}
