#include "app/messagetext.h"

using namespace Qt::StringLiterals;

QString MessageText::cut(const QString &text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    // A surrogate pair stays whole or goes whole.
    const qsizetype keep = text.at(most - 1).isHighSurrogate() ? most - 1 : most;
    return text.left(keep) + u"..."_s;
}

QString MessageText::bounded(const QString &message)
{
    QString out;
    qsizetype run = 0; // characters since the last blank
    bool skipping = false;
    for (qsizetype i = 0; i < message.size() && out.size() <= MessageAtMost; ++i) {
        const QChar c = message.at(i);
        if (c.isSpace()) {
            run = 0;
            skipping = false;
            out += c;
            continue;
        }
        ++run;
        if (skipping)
            continue;
        if (run > QuotedAtMost && !c.isLowSurrogate()) { // a pair begun within stays whole
            out += u"..."_s;
            skipping = true;
            continue;
        }
        out += c;
    }
    return cut(out, MessageAtMost);
}
