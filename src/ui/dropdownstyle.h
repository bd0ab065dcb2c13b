// The style of the drop-down lists: the application's own, except that an opened list is
// a plain list of as many rows as the control allows, with its own scroll bar, where some
// styles would open it as a menu over the control. Such a list also takes the control's
// palette, so it is drawn in the window's colours, and its rows leave room for accents.
#pragma once

#include <QProxyStyle>

class DropDownStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // One instance serves every list; it lives as long as the program.
    static DropDownStyle *instance();

    // Rows of an open list with room for the accents of capitals.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    DropDownStyle();
};
