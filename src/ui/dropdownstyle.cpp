#include "dropdownstyle.h"

#include <QApplication>

DropDownStyle::DropDownStyle() : QProxyStyle(QApplication::style()->name())
{
    setParent(qApp); // gone with the application, after every window
}

DropDownStyle *DropDownStyle::instance()
{
    static DropDownStyle *style = new DropDownStyle;
    return style;
}

int DropDownStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
