#include "ZPWindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace {
bool startSystemMove(QWindow* window)
{
    return window->startSystemMove();
}

ZPWindowDrag::SystemMove& systemMove()
{
    static ZPWindowDrag::SystemMove move = startSystemMove;
    return move;
}
} // namespace

ZPWindowDrag::ZPWindowDrag(QWidget* window) : m_window(window) {}

void ZPWindowDrag::setSystemMove(SystemMove move)
{
    systemMove() = move ? std::move(move) : SystemMove(startSystemMove);
}

void ZPWindowDrag::press(const QPoint& at)
{
    m_dragPosition = at;
    if (at == QPoint(0, 0))
        return;
    // Asked at the press, while the pointer is still on the grabbed point: the windowing
    // system keeps under the pointer the point it was on when asked, and by the first move
    // the pointer has left it.
    QWindow* handle = m_window->windowHandle();
    if (handle && systemMove()(handle))
        release(); // the windowing system has the pointer now and may not report the release
}

void ZPWindowDrag::release()
{
    m_dragPosition = QPoint(0, 0);
}

void ZPWindowDrag::move(const QPoint& globalPos)
{
    if (m_dragPosition == QPoint(0, 0))
        return;
    m_window->move(globalPos - frameOffset() - m_dragPosition);
}

QPoint ZPWindowDrag::frameOffset() const
{
    // Where the client area starts inside the window frame; (0, 0) when frameless.
    return m_window->geometry().topLeft() - m_window->frameGeometry().topLeft();
}
