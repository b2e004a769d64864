/*
 * Paints a slider in three layers, groove, played stretch and handle, each covering the one
 * before. The positions come from the base style's subControlRect, so the drawing follows the same
 * geometry as the base style, while other complex controls are passed on to it untouched.
 */
#include "ZStyleTime.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <ZSkinPixmap.h>

namespace {
// A @2x image has twice the pixels of the rows it covers.
int logicalHeight(const QPixmap& pixmap)
{
    // A 20-pixel-high image with ratio 2 gives 10, the height in painter coordinates.
    return qRound(pixmap.height() / pixmap.devicePixelRatio());
}
} // namespace

// QProxyStyle takes ownership of the created base style.
ZStyleTime::ZStyleTime()
    : QProxyStyle(QStyleFactory::create("Windows")),
      handle(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/TimeHandle"))),
      groove(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/TimeGroove"))),
      grooveOver(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/TimeGrooveOver")))
{
}

void ZStyleTime::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if (control != CC_Slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;
    const QRect grooveRect = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handleRect = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    if ((slider->subControls & SC_SliderGroove) && grooveRect.isValid()) {
        // The skin's groove is thinner than the slider: it sits two pixels down.
        const QPoint origin(grooveRect.left(), grooveRect.top() + 2);
        painter->drawPixmap(origin, groove);
        // The played image is stretched to this width: with the groove's left at 0 and the
        // handle's at 30, it covers 30 pixels. At the minimum of an uninverted slider there is
        // nothing to cover.
        const int played = handleRect.left() - grooveRect.left();
        if (played > 0)
            painter->drawPixmap(QRect(origin, QSize(played, logicalHeight(grooveOver))),
                                grooveOver);
    }
    if (slider->subControls & SC_SliderHandle)
        painter->drawPixmap(handleRect.topLeft(), handle);
}
