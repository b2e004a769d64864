/*
 * Paints scroll bars from images handed in through the setters, with a separate set for each
 * orientation. drawComplexControl() finds the button rectangles and the bar's set,
 * drawScrollbarControl() paints background, buttons, groove and handle in that order, and
 * drawHandle() builds the handle from five pieces or stretches a single image. The setters just
 * store, so an image changed while a bar is visible shows at its next paint.
 */
#include "ZStyleScroll.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {
// Skipping an invalid rectangle matters to drawHandle(), whose filler pieces may come out with
// zero length.
void drawStretched(QPainter* painter, const QRect& target, const QPixmap& image)
{
    if (!image.isNull() && target.isValid())
        painter->drawPixmap(target, image);
}

// A rectangle along the handle's length axis, across its full breadth.
QRect lengthwise(const QRect& handle, Qt::Orientation orientation, int start, int length)
{
    // start is a coordinate on the painter, not an offset into the handle.
    if (orientation == Qt::Vertical)
        return QRect(handle.left(), start, handle.width(), length);
    return QRect(start, handle.top(), length, handle.height());
}

ZStyleScroll::SHandlePixmaps fivePieces(const QPixmap& begin, const QPixmap& partBefore,
                                        const QPixmap& center, const QPixmap& partAfter,
                                        const QPixmap& end)
{
    // The parameters follow the handle from begin to end, but the braces take the center second;
    // all five are pixmaps, so a swap would compile unnoticed.
    return {begin, center, partBefore, partAfter, end};
}
} // namespace

ZStyleScroll::ZStyleScroll() = default;

ZStyleScroll::SScrollPixmaps& ZStyleScroll::pixmaps(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? m_horizontal : m_vertical;
}

const ZStyleScroll::SScrollPixmaps& ZStyleScroll::pixmaps(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_horizontal : m_vertical;
}

// normal and over are stretched over the whole handle while the matching set of five pieces is
// incomplete.
void ZStyleScroll::setHandlePixmaps(Qt::Orientation orientation, const QPixmap& normal,
                                    const QPixmap& press, const QPixmap& over)
{
    SScrollPixmaps& set = pixmaps(orientation);
    set.handle = normal;
    set.handlePress = press;
    set.handleOver = over;
}

void ZStyleScroll::setLessButtonPixmaps(Qt::Orientation orientation, const QPixmap& normal,
                                        const QPixmap& press, const QPixmap& over)
{
    SScrollPixmaps& set = pixmaps(orientation);
    set.lessButton = normal;
    set.lessButtonPress = press;
    set.lessButtonOver = over;
}

void ZStyleScroll::setMoreButtonPixmaps(Qt::Orientation orientation, const QPixmap& normal,
                                        const QPixmap& press, const QPixmap& over)
{
    SScrollPixmaps& set = pixmaps(orientation);
    set.moreButton = normal;
    set.moreButtonPress = press;
    set.moreButtonOver = over;
}

void ZStyleScroll::setGroovePixmap(Qt::Orientation orientation, const QPixmap& groove)
{
    pixmaps(orientation).groove = groove;
}

// All five pieces are needed: with one of them null, drawHandle() goes back to the single image.
void ZStyleScroll::setHandlePixmaps(Qt::Orientation orientation, const QPixmap& begin,
                                    const QPixmap& partBefore, const QPixmap& center,
                                    const QPixmap& partAfter, const QPixmap& end)
{
    pixmaps(orientation).handleParts = fivePieces(begin, partBefore, center, partAfter, end);
}

void ZStyleScroll::setHandlePressPixmaps(Qt::Orientation orientation, const QPixmap& begin,
                                         const QPixmap& partBefore, const QPixmap& center,
                                         const QPixmap& partAfter, const QPixmap& end)
{
    pixmaps(orientation).handlePartsPress = fivePieces(begin, partBefore, center, partAfter, end);
}

void ZStyleScroll::setHandleOverPixmaps(Qt::Orientation orientation, const QPixmap& begin,
                                        const QPixmap& partBefore, const QPixmap& center,
                                        const QPixmap& partAfter, const QPixmap& end)
{
    pixmaps(orientation).handlePartsOver = fivePieces(begin, partBefore, center, partAfter, end);
}

int ZStyleScroll::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    // The same 18 serves as the bar's breadth and the handle's shortest length, in both
    // orientations.
    if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin)
        return 18;
    return QCommonStyle::pixelMetric(metric, option, widget);
}

void ZStyleScroll::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ScrollBar) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return;
    // The qualified calls take the common style's button places even if a derived style overrides
    // subControlRect(); groove and handle go through the virtual call.
    const QRect lessRect = QCommonStyle::subControlRect(control, bar, SC_ScrollBarSubLine, widget);
    const QRect moreRect = QCommonStyle::subControlRect(control, bar, SC_ScrollBarAddLine, widget);
    drawScrollbarControl(bar, painter, widget, lessRect, moreRect, &pixmaps(bar->orientation));
}

bool ZStyleScroll::handlePixmapsAreValid(const SHandlePixmaps* parts)
{
    return !parts->begin.isNull() && !parts->center.isNull() && !parts->partBefore.isNull() &&
           !parts->partAfter.isNull() && !parts->end.isNull();
}

// The images are the whole look: the common style has no drawing of its own for these parts.
void ZStyleScroll::drawScrollbarControl(const QStyleOptionSlider* option, QPainter* painter,
                                        const QWidget* widget, const QRect& lessRect,
                                        const QRect& moreRect, const SScrollPixmaps* images) const
{
    // The black base shows through transparent or missing images.
    painter->fillRect(option->rect, Qt::black);
    const auto button = [&](SubControl part, const QRect& rect, const QPixmap& normal,
                            const QPixmap& over) {
        if (!(option->subControls & part))
            return;
        // A button without an over image keeps its normal one while active.
        const bool active = (option->activeSubControls & part) && !over.isNull();
        drawStretched(painter, rect, active ? over : normal);
    };
    button(SC_ScrollBarSubLine, lessRect, images->lessButton, images->lessButtonOver);
    button(SC_ScrollBarAddLine, moreRect, images->moreButton, images->moreButtonOver);

    if (option->subControls & SC_ScrollBarGroove)
        drawStretched(painter, subControlRect(CC_ScrollBar, option, SC_ScrollBarGroove, widget),
                      images->groove);
    if (option->subControls & SC_ScrollBarSlider) {
        const QRect handleRect = subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
        if (handleRect.isValid()) {
            const bool active = option->activeSubControls & SC_ScrollBarSlider;
            // The active state picks the single image and the five pieces together, so the
            // fallback keeps to the same look.
            drawHandle(painter, handleRect, active ? images->handleOver : images->handle,
                       active ? &images->handlePartsOver : &images->handleParts,
                       option->orientation);
        }
    }
}

void ZStyleScroll::drawHandle(QPainter* painter, const QRect& handleRect, const QPixmap& single,
                              const SHandlePixmaps* parts, Qt::Orientation orientation)
{
    if (!handlePixmapsAreValid(parts)) {
        drawStretched(painter, handleRect, single);
        return;
    }
    const bool vertical = orientation == Qt::Vertical;
    const auto length = [vertical](const QPixmap& image) {
        return vertical ? image.height() : image.width();
    };
    const int start = vertical ? handleRect.top() : handleRect.left();
    const int last = vertical ? handleRect.bottom() : handleRect.right();
    // QRect's bottom() and right() are the last pixel inside, hence the + 1: top 10 and height 40
    // give bottom 49 and full 40.
    const int full = last - start + 1;
    const int b = length(parts->begin);
    const int c = length(parts->center);
    const int e = length(parts->end);
    // Length left for the two fillers: a handle of 100 with begin 10, center 20 and end 10 leaves
    // 60. A negative value means the three fixed pieces do not fit.
    const int spare = full - b - e - c;

    // Capped at half the handle to leave room for end on a short one: with 18 pixels, a begin of
    // 12 is squeezed to 9.
    const QRect beginRect = lengthwise(handleRect, orientation, start, qMin(b, full / 2));
    const QRect endRect = lengthwise(handleRect, orientation, last + 1 - e, e);
    if (spare >= 0) {
        // A spare of 60 gives both fillers 30, so counted from start, partBefore lies at 10,
        // center at 40, partAfter at 60 and end at 90. An odd spare gives its extra pixel to
        // partAfter: 61 splits into 30 and 31.
        const int before = spare / 2;
        drawStretched(painter, lengthwise(handleRect, orientation, start + b + before, c),
                      parts->center);
        drawStretched(painter, beginRect, parts->begin);
        drawStretched(painter, endRect, parts->end);
        drawStretched(painter, lengthwise(handleRect, orientation, start + b, before),
                      parts->partBefore);
        drawStretched(painter,
                      lengthwise(handleRect, orientation, start + b + before + c, spare - before),
                      parts->partAfter);
        return;
    }
    // Too short for the center: it and the fillers are dropped, and end is painted last, over
    // begin where they overlap.
    drawStretched(painter, beginRect, parts->begin);
    drawStretched(painter, endRect, parts->end);
}
