#ifndef ZPMIXWINDOWPLACEMENT_H
#define ZPMIXWINDOWPLACEMENT_H

#include <QObject>
#include <QRect>

class QWidget;

// Where a mix window opens: the top window below the main window, a group's window beside the
// window holding its strip, each wholly inside the free area of the main window's screen (else
// it would open over the strips the listener was using, or below the screen's edge).
//
// A window manager frames a window only once it is shown, so its title bar is not counted at
// the first placement: the window is placed again as soon as it is drawn, frame known, and from
// then on left where the listener puts it. GUI thread only.
class ZPMixWindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Places the shown window; main gives the screen.
    static void place(QWidget* window, const QWidget* opener, const QWidget* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZPMixWindowPlacement(QWidget* window, const QRect& from, bool below, const QRect& room);
    void fit();

    QWidget* m_window;
    QRect m_from; // the opener's frame
    bool m_below; // else beside it
    QRect m_room;
};

#endif
