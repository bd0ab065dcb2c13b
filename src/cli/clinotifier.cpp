/*
 * Sends the core's messages to the terminal streams and answers its questions. A question goes
 * through ask, where --yes wins, then a terminal is required, then the typed reply counts.
 */
#include "cli/clinotifier.h"

#include "cli/terminaltext.h"

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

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
    // Piped input is left unread rather than taken as an answer.
    if (!::isatty(STDIN_FILENO)) {
        writeLine(stderr, text + u"\nNot asked without a terminal; give --yes to confirm."_s);
        return false;
    }
    TerminalText::write(stderr, text + u" [y/N] "_s);
    std::fflush(stderr);
    char answer[16] = {};
    // Only the first character counts: "yes" confirms, while a bare Enter or end of input
    // declines.
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}
