#include "ZPMixWindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

void ZPMixWindowPlacement::place(QWidget* window, const QWidget* opener, const QWidget* main)
{
    const QScreen* screen = main->screen();
    auto* placement = new ZPMixWindowPlacement(window, opener->frameGeometry(), opener == main,
                                               screen ? screen->availableGeometry() : QRect());
    placement->fit();
}

ZPMixWindowPlacement::ZPMixWindowPlacement(QWidget* window, const QRect& from, bool below,
                                           const QRect& room)
    : QObject(window), m_window(window), m_from(from), m_below(below), m_room(room)
{
    if (QWindow* handle = m_window->windowHandle())
        handle->installEventFilter(this);
}

void ZPMixWindowPlacement::fit()
{
    QPoint at = m_below ? QPoint(m_from.left(), m_from.bottom() + 1)
                        : QPoint(m_from.right() + 1, m_from.top());
    if (!m_room.isEmpty()) {
        const QSize size = m_window->frameGeometry().size();
        at.setX(std::max(m_room.left(), std::min(at.x(), m_room.right() + 1 - size.width())));
        at.setY(std::max(m_room.top(), std::min(at.y(), m_room.bottom() + 1 - size.height())));
    }
    m_window->move(at);
}

bool ZPMixWindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The frame is on by the time the window is first drawn.
    if (event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
        fit();
        watched->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
