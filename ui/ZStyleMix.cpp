/*
 * Paints a slider from three skin images and works out where its groove and handle lie.
 * drawComplexControl() takes the handle's place from subControlRect(), which relies on
 * pixelMetric() for the thickness across the slider and the offset left for tick marks; the offset
 * in turn is derived from the thickness. The handle's length comes from handleLength() in both
 * methods, so the handle's rectangle and the reported metric agree. Controls other than sliders
 * are drawn by QCommonStyle.
 */
#include "ZStyleMix.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <ZSkinPixmap.h>

namespace {
// The hover flag of a ZSliderMix, read through its "hover" property so this style does not
// depend on the slider class; any other widget has no such property and keeps the plain handle.
bool isHovered(const QWidget* widget)
{
    return widget && widget->property("hover").toInt() == 1;
}

// Room across the slider: the height of a horizontal one, the width of a vertical one.
int crossSpace(const QStyleOptionSlider* slider)
{
    return slider->orientation == Qt::Horizontal ? slider->rect.height() : slider->rect.width();
}

// TicksBothSides has both bits set and counts as two.
int tickSides(const QStyleOptionSlider* slider)
{
    int n = 0;
    if (slider->tickPosition & QSlider::TicksAbove)
        ++n;
    if (slider->tickPosition & QSlider::TicksBelow)
        ++n;
    return n;
}

// A missing option, or one that is not a slider's, gets the horizontal length of 18.
int handleLength(const QStyleOption* option)
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    return slider && slider->orientation == Qt::Vertical ? 26 : 18;
}
} // namespace

ZStyleMix::ZStyleMix()
    : handle(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/MixHandle"))),
      groove(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/MixGroove"))),
      handleOver(ZSkinPixmap::load(QStringLiteral(":/Design/Sliders/MixHandleOver")))
{
}

void ZStyleMix::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    if (control != CC_Slider) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;
    const QRect grooveRect =
        QCommonStyle::subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handleRect = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    if ((slider->subControls & SC_SliderGroove) && grooveRect.isValid())
        painter->drawPixmap(grooveRect.topLeft(), groove);
    // The images are painted unscaled from the top left corner, so the rectangles place them but
    // do not size them.
    if (slider->subControls & SC_SliderHandle)
        painter->drawPixmap(handleRect.topLeft(), isHovered(widget) ? handleOver : handle);
}

QRect ZStyleMix::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const
{
    QRect rect;
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider)
        return rect;
    const QRect& area = slider->rect;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const int thickness = pixelMetric(PM_SliderControlThickness, slider, widget);
    const int offset = pixelMetric(PM_SliderTickmarkOffset, slider, widget);
    if (subControl == SC_SliderGroove) {
        if (horizontal)
            rect.setRect(area.left(), area.top() + offset, area.width(), thickness);
        else
            rect.setRect(area.left() + offset, area.top(), thickness, area.height());
    } else if (subControl == SC_SliderHandle) {
        const int length = handleLength(slider);
        const int span = (horizontal ? area.width() : area.height()) - length;
        // The handle's near edge travels over span, not the whole area: a vertical slider 208 high
        // leaves 182, and with upsideDown set the minimum lands at 182 and the maximum at 0.
        const int pos = sliderPositionFromValue(slider->minimum, slider->maximum,
                                                slider->sliderPosition, span, slider->upsideDown);
        if (horizontal)
            rect.setRect(area.left() + pos, area.top() + offset, length, thickness);
        else
            rect.setRect(area.left() + offset, area.top() + pos, thickness, length);
    }
    // Mirrors the rectangle within the area for right-to-left layouts; left-to-right keeps it.
    return visualRect(slider->direction, area, rect);
}

int ZStyleMix::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    switch (metric) {
    case PM_SliderLength:
        return handleLength(option);
    case PM_SliderControlThickness: {
        if (!slider)
            return 0;
        const int space = crossSpace(slider);
        const int sides = tickSides(slider);
        if (sides == 0)
            return space;
        // For a vertical slider 22 wide with ticks on one side, thick is 6 + 26 / 4 = 12 and the
        // result 12 + 10 * 2 / 3 = 18; with ticks on both sides it is 6 + 16 * 2 / 4 = 14.
        int thick = 6;
        if (sides == 1)
            thick += pixelMetric(PM_SliderLength, slider, widget) / 4;
        return space - thick > 0 ? thick + (space - thick) * 2 / (sides + 2) : thick;
    }
    case PM_SliderTickmarkOffset: {
        if (!slider)
            return 0;
        // On the same 22 wide slider, ticks above put 22 - 18 = 4 before the groove, ticks on both
        // sides (22 - 14) / 2 = 4, and ticks below 0.
        const int room =
            crossSpace(slider) - pixelMetric(PM_SliderControlThickness, slider, widget);
        if (slider->tickPosition == QSlider::TicksBothSides)
            return room / 2;
        if (slider->tickPosition == QSlider::TicksAbove)
            return room;
        return 0;
    }
    default:
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}
