// A short note that says what just happened and goes away by itself, without taking the
// focus or waiting for the user. It lies over a row of the window that holds nothing the
// user reads while working, the whole row wide and one line high, and is cut in the
// middle only when it is longer than the row.
#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

#include <chrono>

class QTimer;

class TransientNote : public QLabel
{
    Q_OBJECT
public:
    // The note covers the row that `over` take up together: siblings in one window.
    explicit TransientNote(const QList<QWidget *> &over);

    // Long enough to read a file name.
    static constexpr std::chrono::milliseconds defaultDuration{4000};

    // Shows `text` for duration(); a new text replaces the old one and starts again.
    void flash(const QString &text);

    std::chrono::milliseconds duration() const;
    // Tests shorten it so as not to wait out the real one.
    void setDuration(std::chrono::milliseconds shown);

    // The text as drawn: text() cut in the middle with "…" when the row is too narrow.
    QString shownText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    QRect row() const;
    void placeOverRow();

    // Held as plain widgets: events still come while the window is being destroyed.
    QList<QPointer<QWidget>> m_over;
    QTimer *m_timer = nullptr;
};
