// Takes every message a harness's editor shows, answers OK or Yes, and counts them.
#pragma once

#include "notifier.h"

class QuietNotifier : public Notifier
{
public:
    bool showMessage(const QString &text, Style, const QString &) override
    {
        ++shown;
        lastText = text;
        return true;
    }

    Answer askRetryDiscardCancel(const QString &text, const QString &) override
    {
        ++shown;
        lastText = text;
        return Answer::Discard;
    }

    int shown = 0;
    QString lastText;
};
