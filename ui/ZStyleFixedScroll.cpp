/*
 * Paints a scroll bar from images loaded once in the constructor. drawComplexControl() asks for
 * the place of the parts, then sends the buttons and the handle through drawLayered() and the
 * groove straight to drawStretched(), as it has a single look. Other controls go to QCommonStyle.
 */
#include "ZStyleFixedScroll.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {
// A name that cannot be loaded gives a null pixmap, which the drawing helpers skip.
QPixmap load(const char* name)
{
    return QPixmap(QString::fromLatin1(name));
}

void drawStretched(QPainter* painter, const QRect& target, const QPixmap& image)
{
    if (!image.isNull() && target.isValid())
        painter->drawPixmap(target, image);
}

// The normal image lies over the active one and leaves it showing only while active.
void drawLayered(QPainter* painter, const QRect& target, const QPixmap& normal, const QPixmap& over,
                 bool active, bool stretched)
{
    const auto draw = [&](const QPixmap& image) {
        if (stretched)
            drawStretched(painter, target, image);
        else if (!image.isNull())
            painter->drawPixmap(target.topLeft(), image);
    };
    // The active image goes down first, so where the normal one is transparent it also shows at
    // rest.
    draw(over);
    if (!active)
        draw(normal);
}
} // namespace

ZStyleFixedScroll::ZStyleFixedScroll(const ImageNames& names)
    : m_handle(load(names.handle)), m_groove(load(names.groove)),
      m_handleOver(load(names.handleOver)), m_forward(load(names.forward)),
      m_backward(load(names.backward)), m_forwardOver(load(names.forwardOver)),
      m_backwardOver(load(names.backwardOver))
{
}

// The images are the whole look: the common style has no drawing of its own for these parts.
void ZStyleFixedScroll::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const
{
    if (control != CC_ScrollBar) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An option of another type carries no slider fields, so nothing is painted.
    if (!bar)
        return;
    const auto layer = [&](SubControl part, const QRect& rect, const QPixmap& normal,
                           const QPixmap& over, bool stretched) {
        // Parts the option does not list are left alone; activeSubControls decides which of the
        // two looks ends up on top.
        if (bar->subControls & part)
            drawLayered(painter, rect, normal, over, bar->activeSubControls & part, stretched);
    };
    // The arrows keep their image size, so just the top left corner of their rectangle counts.
    layer(SC_ScrollBarAddLine,
          QCommonStyle::subControlRect(control, bar, SC_ScrollBarAddLine, widget), m_forward,
          m_forwardOver, false);
    layer(SC_ScrollBarSubLine,
          QCommonStyle::subControlRect(control, bar, SC_ScrollBarSubLine, widget), m_backward,
          m_backwardOver, false);
    if (bar->subControls & SC_ScrollBarGroove)
        drawStretched(painter, subControlRect(control, bar, SC_ScrollBarGroove, widget), m_groove);
    layer(SC_ScrollBarSlider, subControlRect(control, bar, SC_ScrollBarSlider, widget), m_handle,
          m_handleOver, true);
}
