// A Notifier for tests: records every message instead of showing it; a question gets the
// answer set beforehand. Its users link the core that declares Notifier.
#pragma once

#include "notifier.h"

#include <QList>
#include <QString>

class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        QString text;
        Style style;
        QString title;
    };

    bool showMessage(const QString &text, Style style, const QString &title) override
    {
        messages.append({text, style, title});
        return isQuestion(style) ? answer : true;
    }

    // Recorded with the warning style of a question whose answer is `choice`.
    Answer askRetryDiscardCancel(const QString &text, const QString &title) override
    {
        messages.append({text, Question, title});
        ++unwrittenQuestions;
        return choice;
    }

    QList<Message> messages;
    bool answer = true;
    Answer choice = Answer::Cancel;
    int unwrittenQuestions = 0;
};
