#include "ui/transientnote.h"

#include "ui/uistyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;


namespace {
constexpr int padding = 4; // room between the frame and the text's ends
} // namespace

TransientNote::TransientNote(const QList<QWidget *> &over) : QLabel(over.first()->parentWidget())
{
    Q_ASSERT(parentWidget());
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false); // a long text is cut in the middle, never grown over other rows
    setFont(UiStyle::font(8.25, QFont::Bold));
    setPalette(UiStyle::windowPalette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"noteTimer"_s);
    m_timer->setSingleShot(true);
    m_timer->setInterval(defaultDuration);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    for (QWidget *widget : over) {
        m_over.append(widget);
        widget->installEventFilter(this); // the row follows its widgets
    }
    placeOverRow();
}

void TransientNote::flash(const QString &text)
{
    setText(text);
    placeOverRow();
    show();
    raise();
    m_timer->start();
}

std::chrono::milliseconds TransientNote::duration() const
{
    return m_timer->intervalAsDuration();
}

void TransientNote::setDuration(std::chrono::milliseconds shown)
{
    m_timer->setInterval(shown);
}

QString TransientNote::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

QRect TransientNote::textRect() const
{
    return contentsRect().adjusted(padding, 0, -padding, 0);
}

bool TransientNote::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeOverRow();
    return QLabel::eventFilter(watched, event);
}

// QLabel would cut a long text at its ends; the middle of a note matters least.
void TransientNote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

QRect TransientNote::row() const
{
    QRect united;
    for (const QPointer<QWidget> &widget : m_over) {
        if (widget)
            united |= widget->geometry();
    }
    return united;
}

// The whole row, so that no part of what it covers peeks out beside it; one line of the
// font high, centred on the row.
void TransientNote::placeOverRow()
{
    const QRect area = row();
    if (area.isEmpty())
        return;
    const int height = fontMetrics().height() + 2 * frameWidth();
    setGeometry(area.left(), area.center().y() - height / 2, area.width(), height);
}
