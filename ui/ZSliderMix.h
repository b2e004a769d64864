#ifndef ZSLIDERMIX_H
#define ZSLIDERMIX_H

#include <ZSliderTime.h>

// The level slider of a mixing strip. ZStyleMix reads the hover flag through the "hover"
// property to light the handle. Page Up and Page Down move by one decibel (ten steps) while
// the page step stays one, so that a press on the groove never jumps by a page. Left and Right
// leave the level alone: they ask for the neighbouring strip, as on a mixing desk.
class ZSliderMix : public ZSliderTime
{
    Q_OBJECT
    Q_PROPERTY(int hover MEMBER m_hover)

public:
    static constexpr int DecibelStep = 10;

    ZSliderMix(int hover, QWidget* parent);

signals:
    // -1 for the strip on the left, 1 for the one on the right.
    void neighbourAsked(int step);

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_hover;
};

#endif
