#ifndef SKINCANVAS_H
#define SKINCANVAS_H

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

// Every skin image starts here. The writer paints the whole skin twice: at scale 1 for the
// images and at scale 2 for their "@2x" twins. A canvas holds scale times the pixels of its
// logical size and says so in its device pixel ratio, so the drawing code keeps working in the
// logical pixels of the 1x image and QPainter draws the 2x one sharp, not scaled up.
class SkinCanvas
{
public:
    static QImage create(const QSize& logicalSize, const QColor& fill);
    // The size the drawing code sees: the pixels divided by the device pixel ratio.
    static QSize logicalSize(const QImage& image);
    // The part of image under a rectangle in logical pixels, at the image's scale.
    static QImage copy(const QImage& image, const QRect& logical);

    // Paints at scale while alive, then at the scale before.
    class Scale
    {
    public:
        explicit Scale(int scale);
        ~Scale();
        Scale(const Scale&) = delete;
        Scale& operator=(const Scale&) = delete;

    private:
        int m_previous;
    };
};

#endif
