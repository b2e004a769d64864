#include "ZSliderTime.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

ZSliderTime::ZSliderTime(QWidget* parent) : QSlider(parent) {}

void ZSliderTime::setValueText(const QString& text)
{
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    emit valueTextChanged(text);
}

ZSliderTime::Track ZSliderTime::track() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    if (groove.isEmpty())
        groove = rect();
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle centres on the pointer, so the usable span is the groove less one handle; a
    // handle thinner than a pixel still takes one, or the last pixel would miss the maximum.
    return {groove, qMax(1, orientation() == Qt::Horizontal ? handle.width() : handle.height()),
            option.upsideDown};
}

int ZSliderTime::valueAt(const QPoint& pos) const
{
    const Track t = track();
    const QRect& groove = t.groove;
    const int length = t.handleLength;
    const bool horizontal = orientation() == Qt::Horizontal;
    const int offset =
        horizontal ? pos.x() - groove.x() - length / 2 : pos.y() - groove.y() - length / 2;
    const int span = (horizontal ? groove.width() : groove.height()) - length;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), offset, span, t.upsideDown);
}

double ZSliderTime::fraction() const
{
    if (maximum() <= minimum())
        return 0.0;
    return double(sliderPosition() - minimum()) / double(maximum() - minimum());
}

void ZSliderTime::emitIfChanged(int before)
{
    if (sliderPosition() != before)
        emit sliderMoved(fraction());
}

void ZSliderTime::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    setSliderDown(true);
    setSliderPosition(valueAt(event->pos()));
    // A press always counts as a choice, even on the current position (to seek back to it).
    emit sliderMoved(fraction());
    event->accept();
}

void ZSliderTime::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    const int before = sliderPosition();
    setSliderPosition(valueAt(event->pos()));
    emitIfChanged(before);
    event->accept();
}

void ZSliderTime::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    setSliderDown(false); // without tracking the value lands only now
    event->accept();
}

void ZSliderTime::keyPressEvent(QKeyEvent* event)
{
    const int before = sliderPosition();
    QSlider::keyPressEvent(event);
    emitIfChanged(before);
}

void ZSliderTime::wheelEvent(QWheelEvent* event)
{
    const int before = sliderPosition();
    QSlider::wheelEvent(event);
    emitIfChanged(before);
}

void ZSliderTime::setMarks(double from, double to)
{
    if (from == m_markFrom && to == m_markTo)
        return;
    m_markFrom = from;
    m_markTo = to;
    update();
}

int ZSliderTime::xOf(double fraction) const
{
    const Track t = track();
    const QRect& groove = t.groove;
    const int length = t.handleLength;
    const int span = groove.width() - length;
    return groove.x() + length / 2 + qRound(qBound(0.0, fraction, 1.0) * span);
}

void ZSliderTime::contextMenuEvent(QContextMenuEvent* event)
{
    if (orientation() != Qt::Horizontal || maximum() <= minimum()) {
        QSlider::contextMenuEvent(event);
        return;
    }
    const int value = valueAt(event->pos());
    emit menuAsked(double(value - minimum()) / double(maximum() - minimum()), event->globalPos());
    event->accept();
}

void ZSliderTime::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (m_markFrom < 0.0 && m_markTo < 0.0)
        return;
    // The skin's lit accent, as the played part of the groove.
    const QColor mark(0x99, 0xFF, 0x00);
    QPainter painter(this);
    if (m_markFrom >= 0.0 && m_markTo > m_markFrom) {
        QColor band = mark;
        band.setAlpha(70);
        const int left = xOf(m_markFrom);
        painter.fillRect(QRect(left, 0, xOf(m_markTo) - left, height()), band);
    }
    for (double at : {m_markFrom, m_markTo})
        if (at >= 0.0)
            painter.fillRect(QRect(xOf(at) - 1, 0, 2, height()), mark);
}
