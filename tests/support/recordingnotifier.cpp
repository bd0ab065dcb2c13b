/*
 * Both kinds of message pass through record() before the answer is read, so whileShown can still
 * change that answer.
 */
#include "recordingnotifier.h"

bool RecordingNotifier::showMessage(const QString &text, Style style, const QString &title)
{
    record({text, style, title});
    return isQuestion(style) ? answer : true;
}

Notifier::Answer RecordingNotifier::askRetryDiscardCancel(const QString &text, const QString &title)
{
    record({text, Question, title});
    ++unwrittenQuestions;
    return choice;
}

void RecordingNotifier::record(const Message &message)
{
    if (whileShown)
        whileShown(message);
    // Without this a `kept` of 0 would reach removeFirst() with an empty list.
    if (kept <= 0)
        return;
    if (messages.size() >= kept)
        messages.removeFirst();
    messages.append(message);
}
