#ifndef SKINPIXELS_H
#define SKINPIXELS_H

#include <QImage>
#include <QString>

class QWidget;

// Registers the skin's resources of ZPMain; false when the images are not reachable.
bool loadSkinResources();

// The widget as painted, in a format whose pixels compare exactly.
QImage paintedImage(QWidget& widget);

// Where the opaque pixels of image, placed with its top-left at (x, y), differ from painted:
// empty when they all match, else the first difference.
QString opaqueMismatch(const QImage& painted, const QImage& image, int x, int y);

QString rgbText(QRgb rgb);

#endif
