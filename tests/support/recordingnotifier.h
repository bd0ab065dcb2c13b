// A Notifier for tests, fuzz harnesses and benchmarks: records every message instead of
// showing it, and answers at once with the answers set beforehand.
#pragma once

#include "app/notifier.h"

#include <QList>
#include <QString>

#include <functional>
#include <limits>

class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        QString text;
        Style style;
        QString title;
    };

    bool showMessage(const QString &text, Style style, const QString &title) override;
    // Recorded with the style Question, whatever `choice` answers.
    Answer askRetryDiscardCancel(const QString &text, const QString &title) override;

    QList<Message> messages; // the oldest first
    bool answer = true;      // to a question: Yes
    Answer choice = Answer::Cancel;
    int unwrittenQuestions = 0; // the askRetryDiscardCancel calls
    // A loop that shows a message on every turn, as a benchmark's does, keeps the last few
    // only, so that what it measures does not grow with the turns.
    qsizetype kept = std::numeric_limits<qsizetype>::max();
    // Called as each message is shown, before it is answered: what the user's wait lets
    // other programs do meanwhile.
    std::function<void(const Message &)> whileShown;

private:
    void record(const Message &message);
};
