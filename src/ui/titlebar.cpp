#include "ui/titlebar.h"

#include "ui/titlebarbutton.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

const auto barName = u"titleBar"_s;

// A plain widget reads as a client area; the bar says what it is.
QAccessibleInterface *accessibleBar(const QString &className, QObject *object)
{
    if (className == u"TitleBar" && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::TitleBar);
    return nullptr;
}

QColor between(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

bool TitleBar::takesOne(const QWidget &widget)
{
    const Qt::WindowFlags flags = widget.windowFlags();
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
           && (flags & Qt::WindowTitleHint) && !(flags & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint))
           && !widget.findChild<TitleBar *>(barName, Qt::FindDirectChildrenOnly);
}

TitleBar *TitleBar::attach(QWidget &window)
{
    auto *bar = new TitleBar(window);
    bar->makeRoom();
    bar->span();
    bar->show();
    return bar;
}

TitleBar::TitleBar(QWidget &window) : QWidget(&window), m_window(window)
{
    static const bool toldOnce = (QAccessible::installFactory(accessibleBar), true);
    Q_UNUSED(toldOnce);
    setObjectName(barName);
    setAccessibleName(window.windowTitle());
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(fontMetrics().height() + 12);
    if (window.windowFlags() & Qt::WindowMinimizeButtonHint) {
        m_minimise = new TitleBarButton(TitleBarButton::Minimise, this);
        connect(m_minimise, &QAbstractButton::clicked, this, [this] {
            if (QWindow *shown = m_window.windowHandle())
                shown->showMinimized();
        });
    }
    if (window.windowFlags() & Qt::WindowCloseButtonHint) {
        m_close = new TitleBarButton(TitleBarButton::Close, this);
        connect(m_close, &QAbstractButton::clicked, &m_window, &QWidget::close);
    }
    window.installEventFilter(this);
}

// Everything the window held moves down as one: what sits at a place, by that place;
// what a layout places, by the layout's margin.
void TitleBar::makeRoom()
{
    const int room = height();
    if (m_window.layout()) {
        QMargins margins = m_window.contentsMargins();
        margins.setTop(margins.top() + room);
        m_window.setContentsMargins(margins);
    } else {
        // Each to its place as it was before any moved: some follow others as they move.
        QList<QPair<QWidget *, QPoint>> places;
        for (QWidget *child : m_window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != this && !child->isWindow())
                places.append({child, child->pos()});
        }
        for (const auto &[child, place] : places)
            child->move(place + QPoint(0, room));
    }
    const bool fixed = m_window.minimumSize() == m_window.maximumSize();
    const QSize grown = (fixed ? m_window.minimumSize() : m_window.size()) + QSize(0, room);
    if (fixed)
        m_window.setFixedSize(grown);
    else
        m_window.resize(grown);
}

// Across the window's width, whatever size it has (maximised, it is wider), the buttons
// at its right end.
void TitleBar::span()
{
    setGeometry(0, 0, m_window.width(), height());
    int right = width();
    for (TitleBarButton *button : {m_close, m_minimise}) {
        if (!button)
            continue;
        right -= height();
        button->setGeometry(right, 0, height(), height());
    }
    raise();
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::Resize) {
            span();
        } else if (event->type() == QEvent::WindowTitleChange) {
            setAccessibleName(m_window.windowTitle());
            update();
        }
    }
    return false;
}

bool TitleBar::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor ground = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::ButtonText);
    painter.fillRect(rect(), ground);
    painter.setPen(isActiveWindow() ? text : between(text, ground));
    const int buttons = (m_minimise ? height() : 0) + (m_close ? height() : 0);
    const int margin = fontMetrics().averageCharWidth();
    const QRect room = rect().adjusted(margin, 0, -buttons - margin, 0);
    const QString title = fontMetrics().elidedText(m_window.windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

// The compositor moves the window from the press on, as it would by its own title bar.
void TitleBar::mousePressEvent(QMouseEvent *event)
{
    QWindow *shown = m_window.windowHandle();
    if (event->button() == Qt::LeftButton && shown)
        shown->startSystemMove();
    event->accept();
}

// Other title bars maximise here; a fixed-size window is not to be.
void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
