/*
 * Shows a message as a modal box and turns the button pressed into the caller's answer. Both kinds
 * of box take the active window as parent and go through runFrom, which blocks until the box
 * closes. showMessage has makeBox build its box, while the three-way question sets up its own.
 */
#include "ui/messageboxnotifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon iconFor(Notifier::Style style)
{
    switch (style) {
    case Notifier::Error:
        return QMessageBox::Critical;
    case Notifier::Question:
    case Notifier::QuestionNoFirst:
        return QMessageBox::Question;
    case Notifier::Warning:
        return QMessageBox::Warning;
    case Notifier::Information:
        return QMessageBox::Information;
    }
    // A style that none of the cases names gets a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsFor(Notifier::Style style)
{
    return Notifier::isQuestion(style) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
}

// Some window managers give the keyboard to another window once a box closes; it goes
// back to the window the box was asked from, where the user's next key belongs.
int runFrom(QMessageBox &box)
{
    // exec runs an event loop in which the owner may be destroyed; the guarded pointer is then
    // null, and the check after it skips the window.
    const QPointer<QWidget> owner = box.parentWidget();
    const int answer = box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return answer;
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxNotifier::makeBox(const QString &text, Style style, const QString &title)
{
    auto box = std::make_unique<QMessageBox>(iconFor(style), title, text, buttonsFor(style),
                                             QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    if (isQuestion(style)) {
        // Enter takes the default button, No for QuestionNoFirst and Yes for other questions;
        // Escape counts as No for both.
        box->setDefaultButton(style == QuestionNoFirst ? QMessageBox::No : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    }
    return box;
}

Notifier::Answer MessageBoxNotifier::askRetryDiscardCancel(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (runFrom(box)) {
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

bool MessageBoxNotifier::showMessage(const QString &text, Style style, const QString &title)
{
    const auto box = makeBox(text, style, title);
    const int answer = runFrom(*box);
    // A box with OK alone gives true even when dismissed with Escape, as Qt takes a single button
    // for the escape button; a question gives true for Yes only.
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}
