// A control's place in a window layout, measured in twips from the client area's corner.
#pragma once

#include <QRect>
#include <QStringView>

constexpr int TwipsPerPixel = 15;

struct TwipsRect
{
    // A label sized to its text keeps only its corner from the table.
    enum Sizing { Fixed, ToText };

    QStringView name; // the control's object name
    int left;
    int top;
    int width;
    int height;
    Sizing sizing = Fixed;

    QRect pixels() const
    {
        return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
    }
};
