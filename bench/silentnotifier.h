// Answers every message box at once with OK or Yes, so that timed operations never wait.
#pragma once

#include "notifier.h"

class SilentNotifier : public Notifier
{
public:
    bool showMessage(const QString &, Style, const QString &) override { return true; }
    Answer askRetryDiscardCancel(const QString &, const QString &) override { return Answer::Discard; }
};
