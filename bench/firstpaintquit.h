// Ends the event loop once the watched window has had its first paint event, so that a
// start-up is timed to the first painted window rather than to an empty event loop.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class FirstPaintQuit : public QObject
{
public:
    explicit FirstPaintQuit(QObject *window) : QObject(window) { window->installEventFilter(this); }

protected:
    // The event goes on to the window, which paints itself and its children before the
    // loop sees the quit.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::quit();
        return false;
    }
};
