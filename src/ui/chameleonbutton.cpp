#include "chameleonbutton.h"

#include "uistyle.h"

namespace {

// Hover keeps the colours; only a press sinks the bevel, so a click is still seen.
const auto buttonStyle = QStringLiteral(
    "QPushButton { background-color: rgb(85, 66, 0); color: rgb(255, 200, 20);"
    " border: 2px outset rgb(140, 110, 10); outline: none; }"
    "QPushButton:hover { background-color: rgb(85, 66, 0); color: rgb(255, 200, 20); }"
    "QPushButton:pressed { border-style: inset; }");

} // namespace

ChameleonButton::ChameleonButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFont(UiStyle::font(8.25, QFont::Bold));
    setCursor(Qt::ArrowCursor);
    setAutoDefault(false);
    setStyleSheet(buttonStyle);
}
