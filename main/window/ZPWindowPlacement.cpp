#include "ZPWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint ZPWindowPlacement::onScreen(const QPoint& at, const QSize& size, const QList<QRect>& screens,
                                   const QRect& primary)
{
    const QRect window(at, size);
    const int gripWidth = qMin(size.width(), GripWidth);
    const int gripHeight = qMin(size.height(), GripHeight);
    for (const QRect& screen : screens) {
        const QRect shown = window & screen;
        if (shown.width() >= gripWidth && shown.height() >= gripHeight)
            return at;
    }
    // A window larger than the screen shows its top left, where the skin's controls begin.
    const QPoint centred = primary.center() - QPoint(size.width() / 2, size.height() / 2);
    return QPoint(qMax(primary.left(), centred.x()), qMax(primary.top(), centred.y()));
}

void ZPWindowPlacement::restore(QWidget* window, const std::optional<QPoint>& saved)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!saved || !primary)
        return;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    window->move(
        onScreen(*saved, window->frameGeometry().size(), screens, primary->availableGeometry()));
}
