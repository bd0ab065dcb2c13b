// Messages of the core on standard error, success notes on standard output. What a
// command's exit code says comes from the results of the calls it makes, not from here.
#pragma once

#include "app/notifier.h"

class CliNotifier : public Notifier
{
public:
    bool showMessage(const QString &text, Style style, const QString &title) override;
    // A one-shot command keeps nothing that waits: never asked, and what waits is lost.
    Answer askRetryDiscardCancel(const QString &text, const QString &title) override;

    // The answer to questions: yes when --yes was given or the user types y on a terminal.
    void setAssumeYes(bool yes) { m_assumeYes = yes; }

private:
    bool ask(const QString &text);
    bool m_assumeYes = false;
};
