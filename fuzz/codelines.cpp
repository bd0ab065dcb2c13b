#include "codelines.h"

#include "codegen/cheatformats.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList CodeLines::ofCode(const QString &code)
{
    QStringList lines;
    for (const CheatFormats::Cheat &cheat : CheatFormats::cheats(code))
        lines += cheat.lines;
    return CheatFormats::byteExact(lines);
}

QStringList CodeLines::inText(const QString &text, int from)
{
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    // Text that is not valid UTF-16 matches no pattern at all: its strays become U+FFFD.
    const QString valid = QString::fromUtf8(text.toUtf8());
    static const QRegularExpression field(u"(?<![0-9A-Fa-f])([0-9A-Fa-f]{8})[ \t]+([0-9A-Fa-f]{4})(?![0-9A-Fa-f])"_s);
    QStringList found;
    const QStringList lines = valid.split(lineEnd);
    for (qsizetype k = qMax(from, 1) - 1; k < lines.size(); ++k) {
        for (const QRegularExpressionMatch &m : field.globalMatch(lines[k]))
            found.append((m.captured(1) + u' ' + m.captured(2)).toUpper());
    }
    return CheatFormats::byteExact(found);
}

QString CodeLines::firstMissing(const QStringList &lines, const QStringList &text)
{
    qsizetype at = 0;
    for (const QString &line : lines) {
        while (at < text.size() && text[at] != line)
            ++at;
        if (at == text.size())
            return line;
        ++at;
    }
    return QString();
}
