// A window's own title bar, for a Wayland compositor that leaves title bars to its clients
// once Qt's are turned off (WaylandDecorations): the window's title, a minimise button
// where the window's flags ask for one, and a close button; never a maximise button, and a
// double-click does nothing. Dragging it moves the window. It is drawn in the window's
// palette and font, the title dimmer while another window has the keyboard.
#pragma once

#include <QWidget>

class TitleBarButton;

class TitleBar : public QWidget
{
    Q_OBJECT
public:
    // Whether `widget` takes a bar: a top-level window, dialog or tool window with a title,
    // that has none of ours yet.
    static bool takesOne(const QWidget &widget);

    // Puts a bar across the top of `window`, which grows by the bar's height so that its
    // contents keep their size and their places below the bar: a window with a layout gets
    // the bar as its top margin, one whose controls sit at fixed places has them moved down.
    // The bar lives as the window's child.
    static TitleBar *attach(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    explicit TitleBar(QWidget &window);
    void makeRoom();
    void span();

    QWidget &m_window;
    TitleBarButton *m_minimise = nullptr;
    TitleBarButton *m_close = nullptr;
};
