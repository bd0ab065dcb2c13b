/*
 * Edits a window's _NET_WM_STATE over the xcb connection that Qt already holds. A window not yet
 * mapped gets the property written directly; for a later change a client message goes to the root
 * window, where the window manager listens. Both public functions return early without an X11
 * connection, and both end with a flush because xcb only queues its requests.
 */
#include "ui/x11windowhints.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *connectionOfQt()
{
    // Null on another platform plugin, such as Wayland, and before the application object exists.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    // Waits for the server's answer. xcb allocates the reply with malloc and leaves it to the
    // caller, hence the free below.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

xcb_window_t windowOf(QWidget &window)
{
    // winId() creates the native window if there is none yet.
    return xcb_window_t(window.winId());
}

// A _NET_WM_STATE request to the root window, as the window-manager hints describe it.
void removeStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t first, xcb_atom_t second)
{
    constexpr uint32_t remove = 0;
    constexpr uint32_t fromAnApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = remove;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = fromAnApplication;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // xcb_send_event reads exactly 32 bytes, which the assertion below holds the message to.
    std::array<char, 32> event{};
    static_assert(sizeof message == event.size());
    std::memcpy(event.data(), &message, sizeof message);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event.data());
}

} // namespace

void X11WindowHints::leaveOutOfTaskbar(QWidget &window)
{
    xcb_connection_t *connection = connectionOfQt();
    if (!connection)
        return;
    // Qt adds its own states to these when it maps the window.
    const std::array<xcb_atom_t, 2> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Replaces the whole property; the length counts 32-bit atoms, here 2, not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowOf(window), atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

void X11WindowHints::unstretch(QWidget &window)
{
    xcb_connection_t *connection = connectionOfQt();
    if (!connection)
        return;
    const xcb_window_t id = windowOf(window);
    // One message has room for two states, so the three need two messages; XCB_ATOM_NONE fills the
    // spare place.
    removeStates(connection, id, atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                 atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"));
    removeStates(connection, id, atom(connection, "_NET_WM_STATE_FULLSCREEN"), XCB_ATOM_NONE);
    xcb_flush(connection);
}
