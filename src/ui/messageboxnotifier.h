// The core's messages as modal message boxes: style 16 error icon and OK, 36 question icon
// with Yes and No, 64 information icon and OK; text and title exactly as given.
#pragma once

#include "app/notifier.h"

#include <memory>

class QMessageBox;

class MessageBoxNotifier : public Notifier
{
public:
    bool showMessage(const QString &text, Style style, const QString &title) override;
    Answer askRetryDiscardCancel(const QString &text, const QString &title) override;

    // The box showMessage runs, without running it; parent is the active window, if any.
    static std::unique_ptr<QMessageBox> makeBox(const QString &text, Style style, const QString &title);
};
