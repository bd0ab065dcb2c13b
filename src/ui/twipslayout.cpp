/*
 * Walks the table once, moving each named child to its pixel place while tracking the furthest
 * edges in twips.
 */
#include "ui/twipslayout.h"

#include <QWidget>

#include <algorithm>

QSize TwipsLayout::place(QWidget &window, std::span<const TwipsRect> controls)
{
    int right = 0;
    int bottom = 0;
    for (const TwipsRect &place : controls) {
        auto *widget = window.findChild<QWidget *>(place.name.toString(), Qt::FindDirectChildrenOnly);
        Q_ASSERT(widget);
        widget->setGeometry(place.pixels());
        if (place.sizing == TwipsRect::ToText)
            widget->adjustSize();
        // The table's width counts even for a label just resized to its text, so the result does
        // not vary with the font.
        right = std::max(right, place.left + place.width);
        bottom = std::max(bottom, place.top + place.height);
    }
    return QSize(right + MarginTwips, bottom + MarginTwips);
}
