#include "ZLevelMeter.h"

#include "ZLevelMeterAccessible.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

ZLevelMeter::ZLevelMeter(const ZLevelMeterColors& colors, QWidget* parent)
    : QWidget(parent), m_colors(colors)
{
    ZLevelMeterAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void ZLevelMeter::advance(float peak, double seconds)
{
    const double heard = peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : MinDb;
    const double level = std::max({MinDb, heard, m_level - FallDbPerSecond * seconds});
    m_holdAge += seconds;
    double hold = m_hold;
    if (level >= hold) {
        hold = level;
        m_holdAge = 0.0;
    } else if (m_holdAge > HoldSeconds) {
        // Falls as the bar does once its time is up, from where it was held.
        const double falling = std::min(seconds, m_holdAge - HoldSeconds);
        hold = std::max(level, hold - FallDbPerSecond * falling);
    }
    // Only the rows that change are painted again: many meters redraw 30 times a second.
    const int top = rowOf(level), oldTop = rowOf(m_level);
    if (top != oldTop)
        update(0, std::min(top, oldTop), width(), std::abs(top - oldTop));
    const int line = holdRow(hold), oldLine = holdRow(m_hold);
    if (line != oldLine) {
        update(0, line, width(), HoldPixels);
        update(0, oldLine, width(), HoldPixels);
    }
    m_level = level;
    m_hold = hold;
}

int ZLevelMeter::holdRow(double db) const
{
    return db > MinDb ? std::min(rowOf(db), height() - HoldPixels) : height();
}

int ZLevelMeter::rowOf(double db) const
{
    const double clamped = std::clamp(db, MinDb, MaxDb);
    return static_cast<int>(std::lround(height() * (MaxDb - clamped) / (MaxDb - MinDb)));
}

void ZLevelMeter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the rows asked for: painting under a small clip still costs for every rectangle.
    const QRect dirty = event->rect();
    auto fill = [&](int from, int to, const QColor& color) {
        if (to <= from)
            return;
        const QRect area = QRect(0, from, width(), to - from).intersected(dirty);
        if (!area.isEmpty())
            painter.fillRect(area, color);
    };
    const int top = rowOf(m_level);
    const int warn = rowOf(WarnDb);
    const int clip = rowOf(ClipDb);
    fill(0, top, m_colors.background);
    // Zones from the bottom up, each cut at the bar's top.
    fill(std::max(warn, top), height(), m_colors.low);
    fill(std::max(clip, top), warn, m_colors.warn);
    fill(top, clip, m_colors.clip);
    const int line = holdRow(m_hold);
    fill(line, line + HoldPixels, m_colors.hold);
}
