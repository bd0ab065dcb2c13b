// Keeps a window of fixed size at that size whatever the window manager asks: a maximise
// or full-screen request is undone, and a size forced on it from outside is put back,
// where some managers would stretch it and leave the controls in a corner. Does nothing on
// Wayland, where WaylandFixedSizes answers the compositor.
#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

class FixedSizeGuard : public QObject
{
    Q_OBJECT
public:
    // Watches `window`, whose minimum and maximum size are its one size; lives as its child.
    explicit FixedSizeGuard(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();

    QWidget &m_window;
    bool m_restoring = false;
    std::optional<QPoint> m_place; // the last place the window had at its own size
};
