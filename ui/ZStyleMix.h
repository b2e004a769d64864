#ifndef ZSTYLEMIX_H
#define ZSTYLEMIX_H

#include <QCommonStyle>
#include <QPixmap>

// Draws the mixing table's level sliders from the skin and sizes their handle to the skin's
// handle image; the handle lights up while the mouse is over a ZSliderMix.
class ZStyleMix : public QCommonStyle
{
    Q_OBJECT

public:
    ZStyleMix();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    QPixmap handle;
    QPixmap groove;
    QPixmap handleOver;
};

#endif
