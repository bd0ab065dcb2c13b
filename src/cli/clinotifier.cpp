#include "clinotifier.h"

#include <cstdio>
#include <unistd.h>

bool CliNotifier::showMessage(const QString &text, Style style, const QString &)
{
    if (style == Question)
        return ask(text);
    if (style == Error)
        ++m_errors;
    // A success note (Save's "saved!") is the command's result; everything else is a message.
    std::fprintf(style == Information ? stdout : stderr, "%s\n", text.toUtf8().constData());
    return true;
}

bool CliNotifier::ask(const QString &text)
{
    if (m_assumeYes)
        return true;
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s\nNot asked without a terminal; give --yes to confirm.\n",
                     text.toUtf8().constData());
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", text.toUtf8().constData());
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}
