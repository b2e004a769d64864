#ifndef ZSKINPIXMAP_H
#define ZSKINPIXMAP_H

#include <QBitmap>
#include <QPixmap>
#include <QString>

// Skin images for a screen of any device pixel ratio. QIcon finds a resource's "@2x" twin
// itself; QPixmap does not, so the windows load their pixmaps here.
class ZSkinPixmap
{
public:
    ZSkinPixmap() = delete;

    // The twin "<resource>@2x" (device pixel ratio 2, so it is drawn at the logical size) when
    // the application's device pixel ratio is above 1 and the twin exists; else the resource.
    static QPixmap load(const QString& resource);
    // The opaque part of the resource in logical pixels, what QWidget::setMask expects: built
    // from the 1x image, as a region of a twin's mask would be twice too large.
    static QBitmap mask(const QString& resource);
};

#endif
