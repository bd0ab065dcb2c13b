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

qsizetype CodeLines::InText::from(int line) const
{
    const qsizetype k = qMax(line, 1) - 1;
    return k < starts.size() ? starts[k] : lines.size();
}

CodeLines::InText CodeLines::inText(const QString &text)
{
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    // Text that is not valid UTF-16 matches no pattern at all: its strays become U+FFFD.
    const QString valid = QString::fromUtf8(text.toUtf8());
    static const QRegularExpression field(u"(?<![0-9A-Fa-f])([0-9A-Fa-f]{8})[ \t]+([0-9A-Fa-f]{4})(?![0-9A-Fa-f])"_s);
    InText found;
    for (const QString &line : valid.split(lineEnd)) {
        QStringList fields;
        for (const QRegularExpressionMatch &m : field.globalMatch(line))
            fields.append((m.captured(1) + u' ' + m.captured(2)).toUpper());
        found.starts.append(found.lines.size());
        // Line by line: byteExact turns one line into one or two, never joins lines.
        found.lines += CheatFormats::byteExact(fields);
    }
    return found;
}

QString CodeLines::firstMissing(const QStringList &lines, const QStringList &text, qsizetype from)
{
    qsizetype at = from;
    for (const QString &line : lines) {
        while (at < text.size() && text[at] != line)
            ++at;
        if (at == text.size())
            return line;
        ++at;
    }
    return QString();
}
