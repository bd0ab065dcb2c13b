#include "referencereader.h"

#include "ini/windows1252.h"

#include <QStringDecoder>

namespace {

constexpr qsizetype limit = 32767;

// Calls f with a view of each line of the text, without its line end, until f returns false.
template <typename F>
void forEachLine(QStringView text, F f)
{
    qsizetype start = 0; // of the line being read
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (!f(text.sliced(start, i - start)))
            return;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        f(text.sliced(start));
}

QStringView trimBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A part of the decoded text as a string that shares the text's memory, as the reader's
// texts share theirs: no allocation for each name and parameter.
QString piece(const QString &text, QStringView part)
{
    if (part.isEmpty())
        return QString();
    QString::DataPointer shared = text.data_ptr();
    shared.ptr = const_cast<char16_t *>(part.utf16());
    shared.size = part.size();
    return QString(std::move(shared));
}

QStringList parametersOf(const QString &text, QStringView raw)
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
    QStringList parameters;
    parameters.reserve(raw.count(u',') + 1); // one allocation, not one per doubling
    for (const QStringView p : raw.tokenize(u','))
        parameters.append(piece(text, p));
    return parameters;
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
    // Returns false where a limit stops the reading.
    const auto readLine = [&](QStringView line) {
        if (line.isEmpty() || line[0] == u';')
            return true;
        if (line[0] == u'[') {
            if (sections.size() == limit)
                return false;
            const qsizetype close = line.lastIndexOf(u']');
            sections.append({close > 0 ? piece(text, line.sliced(1, close - 1)) : QString(), {}});
            return true;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || sections.isEmpty())
            return true;
        if (sections.last().values.size() == limit)
            return false;
        QStringList parameters = parametersOf(text, line.sliced(eq + 1));
        if (parameters.size() > limit)
            return false;
        sections.last().values.append({piece(text, line.first(eq)), std::move(parameters)});
        return true;
    };
    forEachLine(text, [&](QStringView line) {
        out.overflow = !readLine(line);
        return !out.overflow;
    });
    return out;
}
