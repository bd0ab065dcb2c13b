// How the program's logic shows a message box without knowing about windows.
// The windows implement it with QMessageBox, the CLI with stderr, the tests with a recorder.
#pragma once

#include "app/messagestyle.h"

#include <QString>

class Notifier
{
public:
    // Notifier::Error and the other styles, as the callers name them.
    using Style = MessageStyle;
    using enum MessageStyle;

    enum class Answer { Retry, Discard, Cancel };

    static bool isQuestion(Style style) { return style == Question || style == QuestionNoFirst; }

    virtual ~Notifier() = default;
    // Shows the message and waits for the user. Returns true for OK or Yes, false for No.
    // Both question styles are questions: isQuestion() says so.
    virtual bool showMessage(const QString &text, Style style, const QString &title) = 0;
    // Asks about work that could not be finished, with the buttons Retry, Discard and
    // Cancel and the warning icon, and waits for the answer.
    virtual Answer askRetryDiscardCancel(const QString &text, const QString &title) = 0;
};
