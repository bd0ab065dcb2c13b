// How the core shows a message box without knowing about windows.
// The windows implement it with QMessageBox, the CLI with stderr, the tests with a recorder.
#pragma once

#include <QString>

class Notifier
{
public:
    // The message-box styles the program uses: icon and buttons.
    enum Style : int {
        Error = 16,            // error icon, OK
        Question = 36,         // question icon, Yes and No
        QuestionNoFirst = 292, // the same with No as the default button (36 + 256)
        Warning = 48,          // warning icon, OK
        Information = 64,      // information icon, OK
    };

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
