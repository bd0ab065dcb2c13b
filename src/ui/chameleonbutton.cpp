#include "ui/chameleonbutton.h"

#include "ui/uistyle.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// The bevel's lit and shaded edges, from the frame colour of the face.
QPalette bevelPalette()
{
    const QColor frame(140, 110, 10);
    QPalette p;
    p.setColor(QPalette::Light, frame.lighter(150));
    p.setColor(QPalette::Dark, frame.darker(200));
    return p;
}

} // namespace

ChameleonButton::ChameleonButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFont(UiStyle::font(8.25, QFont::Bold));
    setCursor(Qt::ArrowCursor);
    setAutoDefault(false);
}

void ChameleonButton::paintEvent(QPaintEvent *)
{
    static const QPalette bevel = bevelPalette();
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, UiStyle::brown());
    qDrawShadePanel(&painter, face, bevel, isDown(), 2);
    painter.setPen(UiStyle::gold());
    const QPoint sunk = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawText(face.translated(sunk), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // The keyboard focus, in the text colour inside the bevel, where a dotted rectangle is not wanted.
    if (hasFocus())
        painter.drawRect(face.adjusted(3, 3, -4, -4));
}
