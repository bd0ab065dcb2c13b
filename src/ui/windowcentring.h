// Centres a top-level window on its screen: at once by its client area, as the window
// manager has not framed it yet, and again by the frame with the first move that comes
// with it.
#pragma once

#include <QObject>

class QWidget;

class WindowCentring : public QObject
{
    Q_OBJECT
public:
    // Centres `window` now and watches its moves; lives as its child.
    explicit WindowCentring(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreOnScreen();

    QWidget &m_window;
    bool m_centredByFrame = false;
};
