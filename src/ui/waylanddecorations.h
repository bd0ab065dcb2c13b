// Who draws the windows' title bars on Wayland. Where the compositor leaves them to its
// clients (weston, GNOME), Qt's own title bar has a maximise and a minimise button on every
// window, whatever the window asks; there Qt is told to draw none, and every window gets a
// TitleBar of ours instead. A compositor that offers to draw them itself (xdg-decoration:
// KDE Plasma, sway) keeps drawing its own, which Qt asks for whether its own are on or off.
#pragma once

#include <QObject>

#include <string>

class WaylandDecorations : public QObject
{
    Q_OBJECT
public:
    // Before the QApplication exists: when Qt may run on a Wayland display, the user has set
    // neither QT_WAYLAND_DISABLE_WINDOWDECORATION nor QT_WAYLAND_DECORATION, no socket was
    // handed over (WAYLAND_SOCKET, which only Qt may take), and the compositor does not draw
    // title bars itself, sets QT_WAYLAND_DISABLE_WINDOWDECORATION=1. Returns whether it did.
    static bool chooseBeforeApplication(int argc, char *argv[]);

    // Once the QApplication exists: on Wayland, when Qt's title bars were turned off above,
    // gives every window of the application a TitleBar as it first shows; else nothing.
    static void installTitleBars();

    // Whether the compositor listening at `display` (a name as WAYLAND_DISPLAY gives it, or a
    // path) offers to draw its clients' title bars; false when none answers there.
    static bool compositorDecorates(const std::string &display);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WaylandDecorations(QObject *parent);

    static inline bool s_qtDrawsNone = false;
};
