/*
 * Builds a new font, palette or icon on each call and keeps no state; the label palette is the
 * window palette with one role changed.
 */
#include "ui/uistyle.h"

#include "ui/drawnicon.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont UiStyle::font(qreal pointSize, QFont::Weight weight)
{
    QFont f;
    // Tried in this order; the style hint guides the choice of a substitute when neither is
    // installed.
    f.setFamilies({u"Courier New"_s, u"Liberation Mono"_s});
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(pointSize);
    f.setWeight(weight);
    return f;
}

QPalette UiStyle::windowPalette()
{
    QPalette p;
    // Equal colours in all three groups, so the palette dims neither an inactive window nor a
    // disabled control.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, Qt::black);
        p.setColor(group, QPalette::WindowText, gold());
        p.setColor(group, QPalette::Base, brown());
        p.setColor(group, QPalette::AlternateBase, brown());
        p.setColor(group, QPalette::Text, gold());
        p.setColor(group, QPalette::Button, brown());
        p.setColor(group, QPalette::ButtonText, gold());
        p.setColor(group, QPalette::PlaceholderText, gold());
        // The style outlines the focused control and marks a selection in this colour.
        p.setColor(group, QPalette::Highlight, gold());
        p.setColor(group, QPalette::HighlightedText, brown());
    }
    return p;
}

QPalette UiStyle::labelPalette(const QColor &text)
{
    QPalette p = windowPalette();
    // Without a group argument this sets the role in all three groups, so the label keeps its
    // colour when inactive.
    p.setColor(QPalette::WindowText, text);
    return p;
}

QIcon UiStyle::icon()
{
    // The icon takes ownership of the engine.
    return QIcon(new DrawnIcon);
}
