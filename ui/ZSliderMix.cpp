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

namespace {
bool isStripStep(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

bool ZSliderMix::event(QEvent* event)
{
    // Left and Right are the fader's own while it has the focus, before the window's seek keys.
    if (event->type() == QEvent::ShortcutOverride && isStripStep(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return ZSliderTime::event(event);
}

void ZSliderMix::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isStripStep(event)) {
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
