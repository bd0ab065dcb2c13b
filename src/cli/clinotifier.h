// Messages of the core on standard error, success notes on standard output; remembers
// whether any of them was an error.
#pragma once

#include "notifier.h"

class CliNotifier : public Notifier
{
public:
    bool showMessage(const QString &text, Style style, const QString &title) override;
    // A one-shot command keeps nothing that waits: never asked, and what waits is lost.
    Answer askRetryDiscardCancel(const QString &text, const QString &title) override;

    int errorCount() const { return m_errors; }
    // The answer to questions: yes when --yes was given or the user types y on a terminal.
    void setAssumeYes(bool yes) { m_assumeYes = yes; }

private:
    bool ask(const QString &text);
    int m_errors = 0;
    bool m_assumeYes = false;
};
