#include "clinotifier.h"

#include "terminaltext.h"

#include <cstdio>
#include <unistd.h>

namespace {

void writeLine(FILE *stream, const QString &text)
{
    TerminalText::write(stream, text + u'\n');
}

} // namespace

bool CliNotifier::showMessage(const QString &text, Style style, const QString &)
{
    if (isQuestion(style))
        return ask(text);
    if (style == Error)
        ++m_errors;
    // A success note (Save's "saved!") is the command's result; everything else is a message.
    writeLine(style == Information ? stdout : stderr, text);
    return true;
}

Notifier::Answer CliNotifier::askRetryDiscardCancel(const QString &text, const QString &)
{
    writeLine(stderr, text);
    return Answer::Discard;
}

bool CliNotifier::ask(const QString &text)
{
    if (m_assumeYes)
        return true;
    if (!::isatty(STDIN_FILENO)) {
        writeLine(stderr, text + QStringLiteral("\nNot asked without a terminal; give --yes to confirm."));
        return false;
    }
    TerminalText::write(stderr, text + QStringLiteral(" [y/N] "));
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}
