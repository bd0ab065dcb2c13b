/*
 * Gives controls their captions as accessible names and words character counts, keeping no state.
 */
#include "ui/accessibletext.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace AccessibleText {

void nameAfterCaption(QWidget &control, QLabel &caption)
{
    QString name = caption.text();
    if (name.endsWith(u':'))
        name.chop(1);
    // Copied once, so a caption changed later needs another call.
    control.setAccessibleName(name);
    caption.setBuddy(&control);
}

QString counterDescription(qsizetype used, qint32 limit)
{
    // A negative limit also counts as none.
    if (limit <= 0)
        return u"%1 characters used, no limit"_s.arg(used);
    return u"%1 of %2 characters used"_s.arg(used).arg(limit);
}

} // namespace AccessibleText
