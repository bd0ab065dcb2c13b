// A button of a TitleBar: a square that draws its sign (a dash, a cross) in the bar's text
// colour, lit under the pointer and darker while pressed. It takes no keyboard focus, as a
// title bar's buttons do not; a screen reader finds it by its accessible name.
#pragma once

#include <QAbstractButton>

class TitleBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum Sign { Minimise, Close };

    TitleBarButton(Sign sign, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Sign m_sign;
};
