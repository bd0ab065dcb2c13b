/*
 * Writes text as UTF-8, with control characters made visible when the stream is a terminal. Both
 * public escapers share one loop and differ only in what they keep.
 */
#include "cli/terminaltext.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Covers U+0080 to U+009F as well as the ASCII controls. A tab becomes "\x09" unless `keep`
// accepts it; a backslash already in the text is not doubled.
template <typename Keep>
QString escapedBut(const QString &text, Keep keep)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && !keep(c))
            shown += u"\\x"_s + QString::number(c.unicode(), 16).rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}

} // namespace

QString TerminalText::visible(const QString &text)
{
    return escapedBut(text, [](QChar c) { return c == u'\n' || c == u'\t'; });
}

QString TerminalText::escaped(const QString &text)
{
    return escapedBut(text, [](QChar) { return false; });
}

void TerminalText::write(FILE *stream, const QString &text)
{
    const QByteArray bytes = (::isatty(::fileno(stream)) ? visible(text) : text).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}
