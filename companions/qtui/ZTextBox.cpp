/*
 * Scrolls a label's text by a pixel offset that a timer moves back and forth. updateScrolling()
 * alone starts and stops the timer, and runs whenever the text, size, font or visibility changes.
 * While the timer runs, step() moves m_offset and paintEvent() draws the shifted text; otherwise
 * QLabel paints as usual.
 */
#include "ZTextBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {
// One pixel per tick, so 25 pixels a second.
const int kStepMs = 40;
const int kPauseSteps = 25; // one second at each end, so the ends can be read
} // namespace

ZTextBox::ZTextBox(int width, const QString& text, QWidget* parent)
    : QLabel(text, parent), m_width(width)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    resize(width, QLabel::sizeHint().height());
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &ZTextBox::step);
}

bool ZTextBox::isScrolling() const
{
    return m_timer.isActive();
}

QSize ZTextBox::sizeHint() const
{
    return QSize(m_width, QLabel::sizeHint().height());
}

QSize ZTextBox::minimumSizeHint() const
{
    return QSize(m_width, QLabel::minimumSizeHint().height());
}

void ZTextBox::setText(const QString& text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    m_offset = 0;
    m_direction = 1;
    m_pause = kPauseSteps;
    updateScrolling();
    emit textChanged(text);
}

// Pixels of text that do not fit; zero or less means it fits. Text 150 wide in a content area of
// 100 gives 50, so the offset runs from 0 to 50.
int ZTextBox::overflow() const
{
    return fontMetrics().horizontalAdvance(text()) - contentsRect().width();
}

void ZTextBox::updateScrolling()
{
    const bool needed = isVisible() && overflow() > 0;
    // A timer already running is left alone, so a resize does not restart the pause.
    if (needed && !m_timer.isActive()) {
        m_pause = kPauseSteps;
        m_timer.start();
    } else if (!needed) {
        m_timer.stop();
        m_offset = 0;
        m_direction = 1;
    }
    update();
}

void ZTextBox::step()
{
    if (m_pause > 0) {
        --m_pause;
        return;
    }
    const int limit = overflow();
    // With a limit of 50, a step from 49 reaches 50, turns the direction to -1 and pauses 25
    // ticks; the next tick gives 49. qMax keeps the upper bound from falling below the lower one,
    // as qBound requires.
    m_offset = qBound(0, m_offset + m_direction, qMax(0, limit));
    if (m_offset == 0 || m_offset >= limit) {
        m_direction = -m_direction;
        m_pause = kPauseSteps;
    }
    update();
}

void ZTextBox::paintEvent(QPaintEvent* event)
{
    if (!m_timer.isActive()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    // As wide as the whole text and shifted left by the offset; the clip hides what sticks out.
    const QRect line(area.left() - m_offset, area.top(), fontMetrics().horizontalAdvance(text()),
                     area.height());
    const int flags =
        Qt::AlignLeft | int(alignment() & Qt::AlignVertical_Mask) | Qt::TextSingleLine;
    style()->drawItemText(&painter, line, flags, palette(), isEnabled(), text(), foregroundRole());
}

void ZTextBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateScrolling();
}

void ZTextBox::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    updateScrolling();
}

void ZTextBox::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    updateScrolling();
}

void ZTextBox::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrolling();
}
