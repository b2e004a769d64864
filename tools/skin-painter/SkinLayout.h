#ifndef SKINLAYOUT_H
#define SKINLAYOUT_H

#include <QRect>
#include <QString>
#include <QVector>

// Where the windows put their widgets (form geometry, with the design description's positions
// where the window applies them). The backgrounds are drawn around these rectangles, so they
// must follow the windows if those move a widget.
namespace SkinLayout {

// Which pane mode shows a button of the right-hand pane.
enum class Shown
{
    Always,
    PlayListPane,
    TrackTreePane,
    Never
};

struct PlacedButton
{
    QString name;
    QRect rect;
    QString offImage; // resource path of the image shown at rest
    Shown shown = Shown::Always;
};

QVector<PlacedButton> mainButtons();
QVector<PlacedButton> miniButtons();

// Main window (central widget coordinates).
inline QSize mainSize()
{
    return {773, 471};
}
inline QRect viewer()
{
    return {73, 75, 259, 137};
}
inline QRect indexLabel()
{
    return {110, 48, 100, 20};
}
inline QRect titleBox()
{
    return {70, 244, 170, 20};
}
inline QRect timeLabel()
{
    return {284, 244, 50, 20};
}
inline QRect muteIcon()
{
    return {263, 246, 17, 17};
}
inline QRect repeatIcon()
{
    return {282, 246, 17, 17};
}
inline QRect timeSlider()
{
    return {73, 224, 258, 12};
}
inline QRect volumeSlider()
{
    return {285, 290, 45, 78};
}
inline QRect listPane()
{
    return {430, 95, 285, 275};
}
inline QRect topLine()
{
    return {430, 93, 283, 1};
}
inline QRect bottomLine()
{
    return {430, 372, 283, 1};
}
inline QRect musicLabel()
{
    return {360, 20, 50, 45};
}

// Compact window.
inline QSize miniSize()
{
    return {306, 114};
}
inline QRect miniTitle()
{
    return {50, 9, 142, 24};
}
inline QRect miniTimeSlider()
{
    return {20, 40, 262, 16};
}

} // namespace SkinLayout

#endif
