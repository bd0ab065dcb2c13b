// The push button used on both windows: caption, brown face, gold text in the normal and
// the hover state alike, bold Courier New 8.25 pt, arrow cursor; the keyboard focus is a
// thin gold frame, not a dotted rectangle.
#pragma once

#include <QPushButton>

class ChameleonButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ChameleonButton(const QString &caption, QWidget *parent = nullptr);

protected:
    // Drawn here rather than by the style: the same face whatever the state, only a
    // press sinks the bevel, so that a click is still seen.
    void paintEvent(QPaintEvent *event) override;
};
