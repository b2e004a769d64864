#ifndef SURFACEPAINTER_H
#define SURFACEPAINTER_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The materials of the window backgrounds: brushed body, recessed panels, key wells, LCD glass,
// engraved print, screws and speaker grilles. Both window backgrounds use the same set.
class SurfacePainter
{
public:
    explicit SurfacePainter(QPainter& painter);

    // A transparent image to draw a shaped surface on.
    static QImage canvas(const QSize& size);

    void body(const QPainterPath& shape);
    // A body filling a canvas of this size, its corners rounded.
    void roundedBody(const QSize& size, qreal radius);
    // A panel sunk into the body: shadow along the top, a lit lip along the bottom.
    void recess(const QRectF& r, qreal radius, const QColor& fill);
    // The dark hole a key sits in, one pixel larger than the key on every side.
    void well(const QRect& keyRect, qreal radius);
    void lcd(const QRectF& r);
    void engrave(const QRectF& r, const QString& text, const QFont& font, int flags,
                 const QColor& color);
    void screw(const QPointF& centre);
    void grille(const QRectF& r, qreal pitch, qreal holeRadius);

private:
    QPainter& m_painter;
};

#endif
