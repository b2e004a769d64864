/*
 * Draws the parts of the time slider, the mixing sliders and the scroll bars as separate images.
 * Each method makes a canvas with blank(), or hands a face to KeyPainter, and paints from back to
 * front, so later fills cover earlier ones. paintCap() gives all handles the same metal look. The
 * strip's scale and the mixing handle share the constants at the top, so a change of length there
 * moves the marks too.
 */
#include "SliderArt.h"

#include "SkinCanvas.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "SurfacePainter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The fill matters: opaque images get the colour they will lie on, shaped ones get transparency.
QImage blank(const QSize& size, const QColor& fill)
{
    return SkinCanvas::create(size, fill);
}

// The time groove's channel: rows 2 to 5 of the 8-row images, where the played part shows.
const QRectF timeChannel(0, 2, SliderArt::timeGrooveWidth, 4);

// Mixing slider geometry inside the strip: the slider sits at (33, 33) and is 22 x 208; its
// handle is 26 long and runs over 182 pixels, top = loudest.
const int mixTop = 33;
const int mixHandleLength = 26;
// Gives the strip row where the handle's centre stands for a level in tenths of a decibel, from 60
// down to -240. The span is 208 - 26 = 182, so 60 gives 33 + 13 = 46, 0 gives 82.4 and -240 gives
// 228.
qreal mixLevelY(int level)
{
    const int span = SliderArt::mixSliderLength - mixHandleLength;
    return mixTop + mixHandleLength / 2.0 + span * (60 - level) / 300.0;
}

// A rounded metal cap, shared by the time handle, the fader caps and the scroll handles.
void paintCap(QPainter& painter, const QRectF& r, qreal radius, KeyState state)
{
    // The gradient follows the rectangle's height, so caps of different sizes shade alike. Every
    // state other than Off gets the brighter metal and the accent outline. Pen and brush stay
    // changed afterwards.
    QLinearGradient metal(r.topLeft(), r.bottomLeft());
    if (state == KeyState::Off) {
        metal.setColorAt(0, QColor(0x9C, 0xA1, 0xA9));
        metal.setColorAt(0.5, QColor(0x62, 0x66, 0x6D));
        metal.setColorAt(1, QColor(0x3A, 0x3D, 0x42));
    } else {
        metal.setColorAt(0, QColor(0xC4, 0xC9, 0xD0));
        metal.setColorAt(0.5, QColor(0x80, 0x85, 0x8C));
        metal.setColorAt(1, QColor(0x4A, 0x4E, 0x54));
    }
    painter.setPen(QPen(state == KeyState::Off ? QColor(Qt::black) : SkinColors::accent(180), 1));
    painter.setBrush(metal);
    painter.drawRoundedRect(r, radius, radius);
}

} // namespace

QImage SliderArt::timeGroove()
{
    QImage image = blank({timeGrooveWidth, 8}, SkinColors::well());
    QPainter painter(&image);
    // Rows 1 to 6 are laid dark first; the channel then covers rows 2 to 5, leaving rows 1 and 6
    // as its edges. Row 2 is darkened again as a shadow and row 7 becomes the lit lip.
    painter.fillRect(QRectF(0, 1, timeGrooveWidth, 6), QColor(0x02, 0x02, 0x02));
    painter.fillRect(timeChannel, QColor(0x1C, 0x1E, 0x22));
    painter.fillRect(QRectF(0, 2, timeGrooveWidth, 1), QColor(0x0E, 0x0F, 0x11));
    painter.fillRect(QRectF(0, 7, timeGrooveWidth, 1), QColor(0x24, 0x26, 0x2A));
    // Faint marks every tenth of the length.
    for (int i = 1; i < 10; ++i)
        painter.fillRect(QRectF(i * timeGrooveWidth / 10, 3, 1, 2), QColor(0x34, 0x37, 0x3C));
    return image;
}

QImage SliderArt::timeGroovePlayed()
{
    // Stretched to the handle, so every column is the same.
    QImage image = blank({timeGrooveWidth, 8}, SkinColors::well());
    QPainter painter(&image);
    // A faint glow that remains visible on rows 1 and 6. The lit gradient goes into the same
    // timeChannel as in timeGroove(), so the played and unplayed parts line up.
    painter.fillRect(QRectF(0, 1, timeGrooveWidth, 6), SkinColors::accent(45));
    QLinearGradient lit(0, 2, 0, 6);
    lit.setColorAt(0, QColor(0xD8, 0xFF, 0x99));
    lit.setColorAt(0.5, SkinColors::accent());
    lit.setColorAt(1, QColor(0x55, 0x8C, 0x00));
    painter.fillRect(timeChannel, lit);
    return image;
}

QImage SliderArt::timeHandle()
{
    QImage image = blank({11, 12}, SkinColors::well());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets put the one-pixel outline on whole pixels, so it stays sharp under
    // antialiasing.
    paintCap(painter, QRectF(0.5, 0.5, 10, 11), 2.5, KeyState::Off);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Column 5 is the middle of the 11 columns; antialiasing is off to keep the line crisp.
    painter.fillRect(QRect(5, 3, 1, 6), SkinColors::accent());
    return image;
}

QImage SliderArt::mixGroove()
{
    QImage image = blank({22, mixSliderLength}, Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in the 22 pixel width (8.5 + 2.5 = 11) and 6.5 pixels short of both ends. It runs
    // from 6.5 to 201.5 and so reaches beyond the handle's centre, which travels from 13 to 195.
    const QRectF slot(8.5, 6.5, 5, mixSliderLength - 13);
    painter.setPen(QPen(QColor(255, 255, 255, 30), 1));
    // No brush is set yet, so this draws just a light rim around the slot.
    painter.drawRoundedRect(slot.adjusted(-1, -1, 1, 1), 3, 3);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0x03, 0x03, 0x03));
    painter.drawRoundedRect(slot, 2.5, 2.5);
    painter.fillRect(QRectF(10.5, 8, 1, slot.height() - 3), QColor(0x30, 0x33, 0x38));
    return image;
}

QImage SliderArt::mixHandle(KeyState state)
{
    QImage image = blank({22, mixHandleLength}, Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCap(painter, QRectF(1.5, 1.5, 19, 23), 3, state);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const int y : {6, 9, 16, 19}) {
        painter.fillRect(QRect(5, y, 12, 1), QColor(0, 0, 0, 110));
        painter.fillRect(QRect(5, y + 1, 12, 1), QColor(255, 255, 255, 60));
    }
    // The pointer line fills rows 12 and 13, the middle of the 26 rows, which is the point
    // mixLevelY() calculates for.
    const QColor line = state == KeyState::Off ? QColor(0x10, 0x10, 0x10) : SkinColors::accent();
    painter.fillRect(QRect(3, 12, 16, 2), line);
    return image;
}

QImage SliderArt::mixStrip()
{
    QImage image = blank({88, 285}, Qt::black);
    QPainter painter(&image);
    SurfacePainter surface(painter);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(0.5, 0.5, 87, 284), 7, 7);
    surface.body(plate);
    surface.lcd(QRectF(4, 1, 80, 13));
    // Leaves a margin around the slider at (33, 33): 3 pixels at each side, 2 above and below.
    surface.recess(QRectF(30, mixTop - 2, 28, mixSliderLength + 4), 5, SkinColors::well());
    surface.lcd(QRectF(28, 268, 32, 15));

    const QFont scale = SkinFonts::small(7);
    struct Mark
    {
        int level;
        const char* text;
    };
    for (const Mark& m : {Mark{60, "+6"}, Mark{0, "0"}, Mark{-60, "-6"}, Mark{-120, "-12"},
                          Mark{-180, "-18"}, Mark{-240, "-24"}}) {
        // Level -60 gives 46 + 182 * 120 / 300 = 118.8, so its ticks are drawn on row 119.
        // Rounding keeps them one full row high.
        const qreal y = mixLevelY(m.level);
        const QColor tick = m.level == 0 ? SkinColors::accent(220) : SkinColors::engraving();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(23, qRound(y), 5, 1), tick);
        painter.fillRect(QRectF(60, qRound(y), 5, 1), tick);
        // Antialiasing goes back on for the label, as the ticks had switched it off on the shared
        // painter.
        painter.setRenderHint(QPainter::Antialiasing, true);
        surface.engrave(QRectF(2, y - 6, 20, 12), m.text, scale, Qt::AlignRight | Qt::AlignVCenter,
                        m.level == 0 ? SkinColors::accent() : SkinColors::engraving());
    }
    // Minor ticks every 1.5 dB on the right-hand scale.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Steps of 15 give 21 ticks over the range of 300; every fourth one falls on a labelled level.
    for (int level = 60; level >= -240; level -= 15)
        painter.fillRect(QRectF(60, qRound(mixLevelY(level)), 3, 1), QColor(0x5A, 0x5E, 0x65));
    return image;
}

QImage SliderArt::scrollArrow(Qt::Alignment end, KeyState state)
{
    // The end must be a single flag: anything but exactly left, right or top, a combination
    // included, gets the down arrow.
    KeyFace face;
    face.size = {scrollExtent, scrollExtent};
    face.style = KeyStyle::Flat;
    face.glyph = end == Qt::AlignLeft    ? Glyph::ArrowLeft
                 : end == Qt::AlignRight ? Glyph::ArrowRight
                 : end == Qt::AlignTop   ? Glyph::ArrowUp
                                         : Glyph::ArrowDown;
    return KeyPainter::paint(face, state, Corners::Transparent);
}

QImage SliderArt::scrollGroove(Qt::Orientation orientation)
{
    QImage image = blank({scrollExtent, scrollExtent}, Qt::black);
    QPainter painter(&image);
    const bool horizontal = orientation == Qt::Horizontal;
    // Turns a band across the bar's thickness into a rectangle along its whole length: (7, 4) is
    // rows 7 to 10 when horizontal and columns 7 to 10 when vertical. As nothing varies along the
    // length, tiles join without a seam.
    auto across = [horizontal](int from, int size) {
        return horizontal ? QRect(0, from, scrollExtent, size) : QRect(from, 0, size, scrollExtent);
    };
    painter.fillRect(across(7, 4), QColor(0x16, 0x17, 0x1A));
    painter.fillRect(across(7, 1), QColor(0x05, 0x05, 0x06));
    painter.fillRect(across(11, 1), QColor(0x26, 0x28, 0x2C));
    return image;
}

QImage SliderArt::scrollHandle(Qt::Orientation orientation, HandlePiece piece, KeyState state)
{
    // The whole handle is drawn once, horizontally, and the piece is cut out of it: begin 5,
    // filler 2, centre 8, filler 2, end 5 pixels.
    const int starts[] = {0, 5, 7, 17};
    // Both arrays are indexed by HandlePiece, so their order must match the enum. Part is cut from
    // the first filler only; the second, at 15 and 16, is skipped, which is why End starts at 17.
    const int lengths[] = {5, 2, 8, 5};
    QImage whole =
        blank({22, scrollExtent},
              orientation == Qt::Horizontal ? QColor(Qt::black) : QColor(Qt::transparent));
    {
        // The inner block ends the painter before the image is copied from.
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCap(painter, QRectF(0.5, 3.5, 21, 11), 5, state);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QColor grip =
            state == KeyState::Off ? QColor(0x20, 0x22, 0x25) : SkinColors::accent();
        // All three grips lie inside the centre piece, columns 7 to 14, so the filler stays plain
        // and can be repeated.
        for (const int x : {8, 11, 14})
            painter.fillRect(QRect(x, 6, 1, 6), grip);
    }
    const int index = static_cast<int>(piece);
    QImage cut = SkinCanvas::copy(whole, QRect(starts[index], 0, lengths[index], scrollExtent));
    if (orientation == Qt::Vertical) {
        // Swaps x and y instead of rotating: the left end becomes the top, and the light upper
        // edge becomes the left edge.
        cut = cut.transformed(QTransform(0, 1, 1, 0, 0, 0));
        // Keeps the piece at the density of the whole; with a ratio of 1 instead of 2 it would
        // count as twice as large.
        cut.setDevicePixelRatio(whole.devicePixelRatio());
    }
    return cut;
}
