// Ends the program once the watched window has had its first paint event, so that a
// start-up is timed to the first painted window rather than to an empty event loop.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

class FirstPaintQuit : public QObject
{
public:
    explicit FirstPaintQuit(QObject *window) : QObject(window) { window->installEventFilter(this); }

protected:
    // The event goes on to the window, which paints itself and its children; the program
    // ends next, before any work the window queues for after its first paint, and without
    // the tear-down, which no user waits for.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
