#ifndef ZPWINDOWPLACEMENT_H
#define ZPWINDOWPLACEMENT_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a window goes at start: where it stood at the last quit, as long as enough of it to
// grab still shows on one of the screens (the monitor it was on may be gone); otherwise in the
// middle of the primary screen. GUI thread only.
namespace ZPWindowPlacement {
// The least of a window that has to show on one screen for it to stay where it was saved.
constexpr int GripWidth = 64;
constexpr int GripHeight = 32;

// For a window of size saved at at, with screens (their geometries) and the primary screen's
// available geometry.
QPoint onScreen(const QPoint& at, const QSize& size, const QList<QRect>& screens,
                const QRect& primary);
// Moves window to saved, kept on the screens there are now; nothing when nothing was saved.
void restore(QWidget* window, const std::optional<QPoint>& saved);
} // namespace ZPWindowPlacement

#endif
