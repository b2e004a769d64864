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

SkinCanvas::Scale::Scale(int scale) : m_previous(currentScale)
{
    currentScale = scale;
}

SkinCanvas::Scale::~Scale()
{
    currentScale = m_previous;
}
