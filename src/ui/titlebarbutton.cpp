/*
 * Paints a square button from the sign it was made with and its pressed or hovered state, leaving
 * clicks to QAbstractButton, whose signal the bar connects.
 */
#include "ui/titlebarbutton.h"

#include <QPainter>

using namespace Qt::StringLiterals;

TitleBarButton::TitleBarButton(Sign sign, QWidget *parent) : QAbstractButton(parent), m_sign(sign)
{
    setObjectName(sign == Minimise ? u"titleBarMinimise"_s : u"titleBarClose"_s);
    setAccessibleName(sign == Minimise ? u"Minimise"_s : u"Close"_s);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // to be lit under the pointer
}

void TitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor sign = palette().color(QPalette::ButtonText);
    if (isDown() || underMouse()) {
        // The alpha goes on a copy, so the sign itself is still drawn opaque over the tint.
        QColor lit = sign;
        lit.setAlpha(isDown() ? 110 : 60);
        painter.fillRect(rect(), lit);
    }
    // The sign takes the middle third of the square, its stroke scaled with it.
    const qreal side = height() / 3.0;
    const QRectF mark(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    // A button 30 pixels high gets a mark of 10 and a stroke of about 1.4; below 21 pixels the
    // stroke stays at 1.
    painter.setPen(QPen(sign, std::max(1.0, side / 7), Qt::SolidLine, Qt::RoundCap));
    if (m_sign == Minimise) {
        painter.drawLine(mark.bottomLeft(), mark.bottomRight());
    } else {
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.topRight(), mark.bottomLeft());
    }
}
