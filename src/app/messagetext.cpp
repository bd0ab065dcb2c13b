#include "messagetext.h"

using namespace Qt::StringLiterals;

QString MessageText::cut(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    // A surrogate pair stays whole or goes whole.
    const qsizetype keep = text.at(most - 1).isHighSurrogate() ? most - 1 : most;
    return text.left(keep) + u"..."_s;
}
