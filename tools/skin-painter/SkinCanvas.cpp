/*
 * Creates and cuts images at a scale shared through one global, which Scale objects set and put
 * back.
 */
#include "SkinCanvas.h"

namespace {
int currentScale = 1;
} // namespace

QImage SkinCanvas::create(const QSize& logicalSize, const QColor& fill)
{
    QImage image(logicalSize * currentScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(currentScale);
    image.fill(fill);
    return image;
}

QSize SkinCanvas::logicalSize(const QImage& image)
{
    return image.size() / image.devicePixelRatio();
}

// The rectangle is multiplied by the ratio: at 2, a 10 by 4 part at (3, 5) reads 20 by 8 pixels
// from (6, 10).
QImage SkinCanvas::copy(const QImage& image, const QRect& logical)
{
    const qreal ratio = image.devicePixelRatio();
    QImage part = image.copy(
        QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect());
    part.setDevicePixelRatio(ratio);
    return part;
}

SkinCanvas::Scale::Scale(int scale) : m_previous(currentScale)
{
    currentScale = scale;
}

SkinCanvas::Scale::~Scale()
{
    currentScale = m_previous;
}
