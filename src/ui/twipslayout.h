// Puts a window's controls where its twips table says and tells the room they take.
#pragma once

#include "ui/twipsrect.h"

#include <QSize>

#include <span>

class QWidget;

class TwipsLayout
{
public:
    // Right of and below the furthest controls, as much as left of and above the first.
    static constexpr int MarginTwips = 120;

    // Places each control of the table, a direct child of window found by its object name;
    // one sized to its text then takes its text's size. Returns the client size the table
    // needs with the margin, in twips.
    static QSize place(QWidget &window, std::span<const TwipsRect> controls);
};
