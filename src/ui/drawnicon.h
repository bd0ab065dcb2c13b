// The program's icon, drawn at whatever size is asked for: a gold sight over a brown
// shield on black, the same picture as the installed brannox-wse.svg. Drawing it costs
// less at start-up than decoding an image file, and it stays sharp at every size.
#pragma once

#include <QIconEngine>

class DrawnIcon : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
};
