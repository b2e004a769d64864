#ifndef ZPWINDOWDRAG_H
#define ZPWINDOWDRAG_H

#include <QPoint>
#include <functional>

class QWidget;
class QWindow;

// Moves a frameless window when the user presses on its surface and drags. The windowing
// system's own move comes first: it is the only one Wayland allows, and it snaps to edges
// where the desktop does. Where there is none (or it is refused) the window follows the
// pointer. GUI thread only.
class ZPWindowDrag
{
public:
    // Asks the windowing system to move window with the pointer; false when it cannot.
    using SystemMove = std::function<bool(QWindow* window)>;

    explicit ZPWindowDrag(QWidget* window);

    // at: the press in window coordinates. A press at (0, 0) starts no drag. The windowing
    // system is asked once, at the press; where it refuses, the moves that follow move the
    // window.
    void press(const QPoint& at);
    void release();
    void move(const QPoint& globalPos);

    // Where the windowing system's move is asked for: QWindow::startSystemMove() unless a
    // test stands in for it; an empty function restores that.
    static void setSystemMove(SystemMove systemMove);

private:
    QPoint frameOffset() const;

    QWidget* m_window;
    QPoint m_dragPosition;
};

#endif
