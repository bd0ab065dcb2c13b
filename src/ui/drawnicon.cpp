/*
 * Draws the icon from shapes laid out on a 64-unit square and scaled to the target rectangle. A
 * pixmap request goes through the same painting code on a transparent canvas, so both routes give
 * one picture. Mode and state do not alter it, and with no data of its own a copy is simply a new
 * object.
 */
#include "ui/drawnicon.h"

#include "ui/uistyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The shield's outline on a 64-unit square.
QPainterPath shield()
{
    QPainterPath path(QPointF(32, 7));
    path.lineTo(54, 15);
    path.lineTo(54, 32);
    // The two curves mirror each other about x = 32: 54 and 10 both lie 22 units from it.
    path.cubicTo(54, 45, 44, 53, 32, 58);
    path.cubicTo(20, 53, 10, 45, 10, 32);
    path.lineTo(10, 15);
    path.closeSubpath();
    return path;
}

QPen goldPen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

void DrawnIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    // Scaling after the move leaves the offset unscaled. Pen widths scale too: in a 32-pixel
    // square the 3-unit pen draws 1.5 pixels wide.
    painter->scale(rect.width() / 64.0, rect.height() / 64.0);

    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    painter->drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter->setPen(QPen(UiStyle::titleGold(), 2.5));
    painter->setBrush(UiStyle::brown());
    painter->drawPath(shield());

    painter->setPen(goldPen(UiStyle::gold(), 3));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(32, 32), 13, 13);
    // Each arm straddles the ring: this one runs from 14 to 24 across its edge at 32 - 13 = 19.
    painter->drawLine(QPointF(32, 14), QPointF(32, 24));
    painter->drawLine(QPointF(32, 40), QPointF(32, 50));
    painter->drawLine(QPointF(14, 32), QPointF(24, 32));
    painter->drawLine(QPointF(40, 32), QPointF(50, 32));
    painter->setPen(Qt::NoPen);
    painter->setBrush(UiStyle::gold());
    painter->drawEllipse(QPointF(32, 32), 3, 3);
    painter->restore();
}

QPixmap DrawnIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap out(size);
    // A new pixmap's contents are undefined, and the rounded corners stay unpainted.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return out;
}

QIconEngine *DrawnIcon::clone() const
{
    return new DrawnIcon;
}

QString DrawnIcon::key() const
{
    return u"DrawnIcon"_s;
}
