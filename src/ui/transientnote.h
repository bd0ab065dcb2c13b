// A short note over a control that says what just happened and goes away by itself,
// without taking the focus or waiting for the user.
#pragma once

#include <QLabel>
#include <QTimer>

class TransientNote : public QLabel
{
    Q_OBJECT
public:
    // The note lies along the bottom edge of `over`, its parent.
    explicit TransientNote(QWidget *over);

    // Shows `text` for about two seconds; a new text replaces the old one and starts again.
    void flash(const QString &text);

private:
    void placeOverParent();

    QTimer m_timer;
};
