/*
 * Helps slider tests compare a painted widget with the skin's images: load the resources, grab the
 * widget, then ask for the first differing pixel as text.
 */
#include "SkinPixels.h"

#include <QPixmap>
#include <QWidget>

bool loadSkinResources()
{
    Q_INIT_RESOURCE(resources);
    return !QPixmap(":/Design/Sliders/TimeHandle").isNull() &&
           !QPixmap(":/Design/Sliders/MixHandle").isNull();
}

QImage paintedImage(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QString rgbText(QRgb rgb)
{
    return QString("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

QString opaqueMismatch(const QImage& painted, const QImage& image, int x, int y)
{
    for (int iy = 0; iy < image.height(); ++iy) {
        for (int ix = 0; ix < image.width(); ++ix) {
            const QRgb expected = image.pixel(ix, iy);
            const QPoint at(x + ix, y + iy);
            // Translucent pixels depend on what lies beneath, and pixels outside the widget were
            // never painted. An image placed wholly outside therefore counts as matching.
            if (qAlpha(expected) != 255 || !painted.rect().contains(at))
                continue;
            const QRgb actual = painted.pixel(at);
            // The mask drops alpha, leaving red, green and blue to compare.
            if ((actual & 0xffffff) != (expected & 0xffffff))
                return QString("at %1,%2: painted %3, image %4")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(rgbText(actual), rgbText(expected));
        }
    }
    return QString();
}
