#include "transientnote.h"

#include "uistyle.h"

#include <algorithm>

namespace {
constexpr int shownMs = 2000;
constexpr int inset = 2; // keeps the parent's frame visible around the note
} // namespace

TransientNote::TransientNote(QWidget *over) : QLabel(over)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true); // a long file name takes a second line
    setFont(UiStyle::font(8.25, QFont::Bold));
    setPalette(UiStyle::windowPalette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();

    m_timer.setSingleShot(true);
    m_timer.setInterval(shownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void TransientNote::flash(const QString &text)
{
    setText(text);
    placeOverParent();
    show();
    raise();
    m_timer.start();
}

void TransientNote::placeOverParent()
{
    const QRect area = parentWidget()->rect().adjusted(inset, inset, -inset, -inset);
    const int height = std::min(heightForWidth(area.width()), area.height());
    setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}
