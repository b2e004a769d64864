#ifndef ARTWORKPAINTER_H
#define ARTWORKPAINTER_H

#include <QImage>

// Pictures that are not controls: the default viewer picture, logo and icon, the about and
// tips backgrounds, the pane lines and the small status icons.
class ArtworkPainter
{
public:
    static QImage defaultViewer();
    static QImage logo();
    static QImage icon(int size);
    static QImage about();
    static QImage tipsBackground();
    static QImage paneLine();
    static QImage muteIcon();
    static QImage repeatIcon();
    static QImage warning();
};

#endif
