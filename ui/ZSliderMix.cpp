#include "ZSliderMix.h"

#include <QKeyEvent>

ZSliderMix::ZSliderMix(int hover, QWidget* parent) : ZSliderTime(parent), m_hover(hover)
{
    resize(22, 208);
    setOrientation(Qt::Vertical);
}

void ZSliderMix::enterEvent(QEvent* event)
{
    m_hover = 1;
    update();
    ZSliderTime::enterEvent(event);
}

void ZSliderMix::leaveEvent(QEvent* event)
{
    m_hover = 0;
    update();
    ZSliderTime::leaveEvent(event);
}

void ZSliderMix::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        emit neighbourAsked(key == Qt::Key_Right ? 1 : -1);
        event->accept();
        return;
    }
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) {
        ZSliderTime::keyPressEvent(event);
        return;
    }
    // Up is louder, as on the groove, unless the controls are inverted.
    const bool louder = (key == Qt::Key_PageUp) != invertedControls();
    const int before = sliderPosition();
    setSliderPosition(before + (louder ? DecibelStep : -DecibelStep));
    emitIfChanged(before);
    event->accept();
}
