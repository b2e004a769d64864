#include "ZButton.h"

#include "ZButtonAccessible.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>

ZButton::ZButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    ZButtonAccessible::install();
    connect(this, &QAbstractButton::clicked, this, &ZButton::clicked_slot);
    connect(this, &QAbstractButton::toggled, this, &ZButton::toggled_slot);
}

void ZButton::setIcons(const QIcon& normal, const QIcon& mouseOver, const QIcon& checked)
{
    m_normal = normal;
    m_mouseOver = mouseOver;
    m_checked = checked;
    // Only the resting image goes to setIcon. The mouse-over image is chosen while painting, so
    // nothing has to be restored when the mouse leaves.
    const QIcon& rest = isChecked() && !m_checked.isNull() ? m_checked : m_normal;
    if (!rest.isNull())
        setIcon(rest);
    update();
}

void ZButton::setActiveFunc(ActiveFunc func)
{
    m_activeFunc = func;
    update();
}

void ZButton::setAction(QAction* action)
{
    m_action = action;
}

QAction* ZButton::boundAction() const
{
    return m_action;
}

bool ZButton::isActive() const
{
    return !m_activeFunc || m_activeFunc();
}

void ZButton::setState(bool checked)
{
    // The activity test is not asked here. setChecked emits toggled only on a real change, so two
    // buttons mirroring each other do not loop.
    setChecked(checked);
}

void ZButton::nextCheckState()
{
    if (isActive())
        QPushButton::nextCheckState();
}

void ZButton::clicked_slot()
{
    // Qt emits clicked even when nextCheckState refused the toggle, so the test is needed here
    // too.
    if (!isActive())
        return;
    emit isClicked();
    // The QPointer turns null if the action is deleted, even by a slot of isClicked just above.
    if (m_action)
        m_action->trigger();
}

void ZButton::toggled_slot(bool checked)
{
    // The state image follows the state; a caller may still set another image afterwards.
    const QIcon& rest = checked ? m_checked : m_normal;
    if (!rest.isNull())
        setIcon(rest);
    emit stateChanged(checked);
}

QIcon ZButton::shownIcon() const
{
    // A checked button with its own image keeps it under the mouse; one without still gets the
    // mouse-over image.
    const bool checkedShown = isChecked() && !m_checked.isNull();
    if (m_hovered && !m_mouseOver.isNull() && !checkedShown && isEnabled() && isActive())
        return m_mouseOver;
    return icon();
}

void ZButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Qt's disabled pixmap lightens a dark skin's button, which reads as lit: fade it instead.
    if (!isEnabled())
        painter.setOpacity(DisabledOpacity);
    shownIcon().paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal,
                      isChecked() ? QIcon::On : QIcon::Off);
}

void ZButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void ZButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void ZButton::keyPressEvent(QKeyEvent* event)
{
    // A push button only takes Enter inside dialogs; a skinned window expects it everywhere.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        // click() takes the same path as the mouse, so the activity test applies and a disabled
        // button ignores it.
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
