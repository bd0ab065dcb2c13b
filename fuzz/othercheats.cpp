#include "othercheats.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using Format = CheatFormats::Format;

bool isCodeLine(const QString &line)
{
    static const QRegularExpression code(u"^\\s*[0-9A-Fa-f]{8}\\s+[0-9A-Fa-f]{4}\\s*$"_s);
    return code.match(line).hasMatch();
}

bool startsCheat(Format format, const QString &line)
{
    const QString trimmed = line.trimmed();
    switch (format) {
    case Format::Plain:
        return trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"');
    case Format::Project64:
        return trimmed.startsWith(u'$');
    case Format::Mupen64Plus:
        return trimmed == u"cn"_s || trimmed.startsWith(u"cn "_s) || trimmed.startsWith(u"cn\t"_s);
    case Format::RetroArch:
        break;
    }
    return false;
}

bool retroArchOther(const QStringList &lines)
{
    static const QRegularExpression key(u"^\\s*cheat\\d+_(\\w*)\\s*=\\s*(.*)$"_s);
    for (const QString &line : lines) {
        if (!line.contains(u"cheat"_s)) // what no key can be: the pattern's one fixed word is missing
            continue;
        const QRegularExpressionMatch m = key.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        if (name != u"desc"_s && name != u"code"_s && name != u"enable"_s)
            return true;
        if (name != u"code"_s)
            continue;
        QString value = m.captured(2).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        for (const QString &piece : value.split(u'+')) {
            if (!isCodeLine(piece))
                return true;
        }
    }
    return false;
}

} // namespace

bool OtherCheats::held(Format format, const QString &text)
{
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    const QStringList lines = text.split(lineEnd);
    if (format == Format::RetroArch)
        return retroArchOther(lines);
    int cheats = 0;
    bool inCheat = false;
    bool counted = false;
    for (const QString &line : lines) {
        if (startsCheat(format, line)) {
            inCheat = true;
            counted = false;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (!inCheat || trimmed.isEmpty())
            continue;
        if (!counted) {
            counted = true;
            if (++cheats > 3)
                return true;
        }
        if (format == Format::Project64 && trimmed.startsWith(u"//"_s))
            continue;
        if (!isCodeLine(line))
            return true;
    }
    return false;
}
