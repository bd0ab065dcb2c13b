// The fonts, colours and icon both windows are drawn in.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

class UiStyle
{
public:
    // "Courier New" where installed, else the metric-compatible Liberation Mono.
    static QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal);

    static QColor gold() { return QColor(255, 200, 20); }      // text of lists, boxes and labels
    static QColor brown() { return QColor(85, 66, 0); }        // background of lists, boxes and buttons
    static QColor titleGold() { return QColor(241, 205, 3); }  // the main window's title
    static QColor staleGold() { return QColor(175, 140, 30); } // a code not whole or not current, a placeholder

    // Black window, gold text, brown lists and text boxes.
    static QPalette windowPalette();
    // The same palette with another colour for a label's text.
    static QPalette labelPalette(const QColor &text);

    // The program's own icon.
    static QIcon icon();
};
