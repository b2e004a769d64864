#include "ZSliderVolume.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

ZSliderVolume::ZSliderVolume(int, int, int maxWidth_, int barHeight_, int barCount_, int barGap_,
                             int hoverRed, int hoverGreen, int hoverBlue, int offRed, int offGreen,
                             int offBlue, int startRed, int startGreen, int startBlue, int endRed,
                             int endGreen, int endBlue, QWidget* parent)
    : QSlider(parent), hoverY(100), levelY(20), brush(offColor, Qt::SolidPattern)
{
    setAttribute(Qt::WA_MouseTracking);
    setOrientation(Qt::Vertical);
    setRange(0, 100);
    setColors(hoverRed, hoverGreen, hoverBlue, offRed, offGreen, offBlue, startRed, startGreen,
              startBlue, endRed, endGreen, endBlue);
    setConst(maxWidth_, barHeight_, barCount_, barGap_);
    // The skin's wedge is 78 rows high (totalHeight of the shipped bars).
    resize(maxWidth_, 78);
    setAccessibleName(tr("Volume"));
    showValueText(value());
    connect(this, &QSlider::valueChanged, this, &ZSliderVolume::showValueText);
}

void ZSliderVolume::showValueText(int value)
{
    setAccessibleDescription(tr("%1 %").arg(value));
}

void ZSliderVolume::setColors(int r1, int g1, int b1, int r2, int g2, int b2, int r3, int g3,
                              int b3, int r4, int g4, int b4)
{
    hoverColor = QColor(r1, g1, b1);
    offColor = QColor(r2, g2, b2);
    startColor = QColor(r3, g3, b3);
    endColor = QColor(r4, g4, b4);
}

void ZSliderVolume::setConst(int maxWidth_, int barHeight_, int barCount_, int barGap_)
{
    maxWidth = maxWidth_;
    barHeight = barHeight_;
    barCount = barCount_;
    barGap = barGap_;
    // Without bars there is no gradient to step through (and nothing to divide by).
    if (barCount > 0) {
        stepRed = (endColor.red() - startColor.red()) / barCount;
        stepGreen = (endColor.green() - startColor.green()) / barCount;
        stepBlue = (endColor.blue() - startColor.blue()) / barCount;
    } else {
        stepRed = stepGreen = stepBlue = 0;
    }
    totalHeight = barCount * barHeight + (barCount - 1) * barGap;
}

// Logarithmic wedge: thin bars at the bottom, widening towards the top.
int ZSliderVolume::WidthRect(int i) const
{
    const double b = maxWidth;
    const double c = barHeight;
    const double g = barGap;
    const double t = totalHeight;
    if (t - c <= 0)
        return maxWidth;
    const double x = (t - c * (i + 2) - g * i) * 8 / (t - c) + 1;
    // Few tall bars can push the top bar's x to 0 or below, where the width would be endless;
    // it is clipped to the widget anyway.
    if (x <= 0)
        return maxWidth;
    return static_cast<int>(b - (std::log(x) * (b - 1) / std::log(9.0) + 1));
}

int ZSliderVolume::valueAtY(int y) const
{
    const int h = height();
    if (h <= 0)
        return minimum();
    return qMin(maximum() - y * maximum() / h, maximum());
}

QColor ZSliderVolume::gradientColor(int i) const
{
    return QColor(startColor.red() + i * stepRed, startColor.green() + i * stepGreen,
                  startColor.blue() + i * stepBlue);
}

void ZSliderVolume::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the press QSlider began (page-step repeat, handle drag) before the release decides.
    QSlider::mouseReleaseEvent(event);
    levelY = event->y();
    int v = valueAtY(event->y());
    if (v <= minimum())
        v = minimum();
    setValue(v);
    event->accept();
    update();
}

void ZSliderVolume::mouseMoveEvent(QMouseEvent* event)
{
    hoverY = qBound(0, event->y(), height());
    int v = valueAtY(hoverY);
    // The bottom rows are hard to hit exactly: close to the minimum reads as the minimum.
    if (v <= minimum() + 2)
        v = minimum();
    QToolTip::showText(event->globalPos(), QString::number(v), this);
    update();
}

void ZSliderVolume::leaveEvent(QEvent*)
{
    hoverY = height();
    update();
}

void ZSliderVolume::paintEvent(QPaintEvent*)
{
    const int h = height();
    levelY = maximum() != 0 ? h - h * value() / maximum() : h;
    QPainter painter(this);
    for (int i = 0; i < barCount; ++i) {
        const int y = totalHeight - i * (barHeight + barGap);
        const QRect bar(0, y, WidthRect(i), barHeight);
        if (hoverY < y) {
            brush.setColor(hoverColor);
        } else if (levelY < y) {
            levelColor = gradientColor(i);
            brush.setColor(levelColor);
        } else {
            brush.setColor(offColor);
        }
        painter.fillRect(bar, brush);
    }
}
