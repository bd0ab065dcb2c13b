// Fixed-size windows on Wayland: the editor's two windows and the message boxes.
// A Wayland compositor may maximise a window, or show it full screen, whatever size
// limits the window names, and then ends the connection (and the program, with the
// user's choices) of a window that keeps another size. So there a fixed-size window names
// the compositor only its least size: maximised or full screen it takes the compositor's
// size, its controls staying where they are; in any other state it keeps its own size.
#pragma once

#include <QObject>

class QWidget;
class QWindow;

class WaylandFixedSizes : public QObject
{
    Q_OBJECT
public:
    // On Wayland, watches every window of the application; elsewhere does nothing.
    static void installOnWayland();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WaylandFixedSizes(QObject *parent);
    static void release(QWindow *window);
    static void keepOwnSize(QWidget *widget);
};
