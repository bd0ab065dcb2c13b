#include "referencereader.h"

#include "ini/windows1252.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype limit = 32767;

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0; // of the line being read
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString trimBlanks(QString text)
{
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QStringList parametersOf(QString raw)
{
    const qsizetype semicolon = raw.indexOf(u';');
    if (semicolon >= 0)
        raw.truncate(semicolon);
    raw = trimBlanks(raw);
    const qsizetype tab = raw.indexOf(u'\t');
    if (tab >= 0)
        raw.truncate(tab);
    if (raw.isEmpty())
        return {QString()};
    return raw.split(u',');
}

} // namespace

ReferenceReader::Outcome ReferenceReader::parse(QByteArrayView bytes)
{
    const bool utf8 = bytes.startsWith(QByteArrayView("\xEF\xBB\xBF"));
    if (utf8)
        bytes = bytes.sliced(3);
    Outcome out;
    QList<IniView::Section> &sections = out.view.sections;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8 ? QString(decoder(bytes)) : Windows1252::decode(bytes);
    for (const QString &line : splitLines(text)) {
        if (line.isEmpty() || line[0] == u';')
            continue;
        if (line[0] == u'[') {
            if (sections.size() == limit) {
                out.overflow = true;
                break;
            }
            const qsizetype close = line.lastIndexOf(u']');
            sections.append({close > 0 ? line.mid(1, close - 1) : QString(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || sections.isEmpty())
            continue;
        if (sections.last().values.size() == limit) {
            out.overflow = true;
            break;
        }
        const QStringList parameters = parametersOf(line.mid(eq + 1));
        if (parameters.size() > limit) {
            out.overflow = true;
            break;
        }
        sections.last().values.append({line.left(eq), parameters});
    }
    return out;
}
