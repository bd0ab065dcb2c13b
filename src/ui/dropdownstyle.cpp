#include "ui/dropdownstyle.h"

#include <QApplication>
#include <QStyleOption>

using namespace Qt::StringLiterals;

DropDownStyle::DropDownStyle() : QProxyStyle(QApplication::style()->name())
{
    setParent(qApp); // gone with the application, after every window
}

DropDownStyle *DropDownStyle::instance()
{
    static DropDownStyle *style = new DropDownStyle;
    return style;
}

// A capital's accent or ring reaches above the font's ascent, where the row above would
// cover it: a row gets that much more room above and, to keep its text centred, below.
QSize DropDownStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem && option) {
        const int above = -option->fontMetrics.boundingRect(u"ÉÅÊÖ"_s).top() - option->fontMetrics.ascent();
        if (above > 0)
            needed.rheight() += 2 * above;
    }
    return needed;
}

int DropDownStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
