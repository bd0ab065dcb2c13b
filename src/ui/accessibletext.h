// What a screen reader says of the windows' controls: a control's name taken from the
// caption beside it, and the descriptions that say more than a caption does.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace AccessibleText {

// The caption as the control's accessible name, without its closing colon, and the
// caption as the control's buddy, so that a screen reader also finds the label by it.
void nameAfterCaption(QWidget &control, QLabel &caption);

// The name counter in words, "13 of 20 characters used"; a limit of 0 is none.
QString counterDescription(qsizetype used, qint32 limit);

} // namespace AccessibleText
