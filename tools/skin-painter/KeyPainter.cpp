/*
 * Draws one button in one state as an image. paint makes the canvas, has paintBody lay down the
 * body, then prints the glyph and label that content has built, so the print lies on top of
 * gradient, glow, bevel and rim. All measures are logical pixels; SkinCanvas::create decides how
 * many real pixels stand behind them. The helpers hold the choices: outline and corner radius
 * follow style and size, colours follow style and state. No call depends on an earlier one, apart
 * from the canvas scale that SkinCanvas holds.
 */
#include "KeyPainter.h"

#include "SkinCanvas.h"
#include "SkinFonts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// The corner points serve as control points of the tab's two curves, so the radius must not exceed
// half the width. Closing the path adds the bottom edge, which the rim then strokes as well.
QPainterPath bodyPath(const QRectF& r, KeyStyle style, qreal radius)
{
    QPainterPath path;
    if (style != KeyStyle::Tab) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    // Only the top corners of a tab are rounded; it stands on the line below it.
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), {r.left() + radius, r.top()});
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), {r.right(), r.top() + radius});
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

// A tab has the same face for Over and On; the rim and the underline from paintBody tell those two
// apart.
QLinearGradient faceGradient(const QRectF& r, KeyStyle style, KeyState state)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (style == KeyStyle::Flat) {
        const QColor flat = state == KeyState::Over ? QColor(0x3A, 0x3D, 0x43)
                            : state == KeyState::On ? QColor(0x1A, 0x1B, 0x1E)
                                                    : QColor(0x2A, 0x2C, 0x31);
        g.setColorAt(0, flat.lighter(112));
        g.setColorAt(1, flat);
        return g;
    }
    if (style == KeyStyle::Tab) {
        const bool lit = state != KeyState::Off;
        g.setColorAt(0, lit ? QColor(0x40, 0x44, 0x4A) : QColor(0x2E, 0x31, 0x36));
        g.setColorAt(1, lit ? QColor(0x24, 0x26, 0x2A) : QColor(0x1A, 0x1C, 0x1F));
        return g;
    }
    switch (state) {
    case KeyState::Off:
        g.setColorAt(0, QColor(0x4E, 0x52, 0x59));
        g.setColorAt(0.5, QColor(0x37, 0x3A, 0x40));
        g.setColorAt(1, QColor(0x25, 0x27, 0x2B));
        break;
    case KeyState::Over:
        g.setColorAt(0, QColor(0x62, 0x67, 0x6F));
        g.setColorAt(0.5, QColor(0x46, 0x4A, 0x51));
        g.setColorAt(1, QColor(0x2F, 0x31, 0x36));
        break;
    case KeyState::On:
        // Pressed in: darker, lit from below.
        g.setColorAt(0, QColor(0x15, 0x16, 0x18));
        g.setColorAt(1, QColor(0x2C, 0x2F, 0x34));
        break;
    }
    return g;
}

QColor glyphColor(const KeyFace& face, KeyState state)
{
    switch (state) {
    case KeyState::Over:
        return SkinColors::glyphOver();
    case KeyState::On:
        return face.hot;
    case KeyState::Off:
        break;
    }
    return SkinColors::glyphOff();
}

// A third of the short side, capped at 6: a 60 by 12 key gets 4, a 60 by 24 key would get 8 and is
// held to 6. A third also leaves a straight piece between the two corners of the short side.
qreal radiusFor(const KeyFace& face)
{
    const int shortSide = qMin(face.size.width(), face.size.height());
    if (face.style == KeyStyle::Flat)
        return 3;
    return qMin(6.0, shortSide / 3.0);
}

// Grip ridges above and below the glyph of a tall narrow key.
void paintGrips(QPainter& painter, const QRectF& r, KeyState state)
{
    if (r.height() < 3 * r.width())
        return;
    const QColor ridge = state == KeyState::On ? QColor(0, 0, 0, 120) : QColor(0, 0, 0, 150);
    const QColor shine(255, 255, 255, state == KeyState::Over ? 45 : 28);
    const qreal cy = r.center().y();
    for (const qreal sign : {-1.0, 1.0}) {
        for (int i = 0; i < 4; ++i) {
            // The ridges mirror about the centre, 4 apart: at a height of 99 they start 17.8 from
            // it and the fourth lies 29.8 away. The middle stays free for the glyph.
            const qreal y = cy + sign * (r.height() * 0.18 + i * 4);
            painter.fillRect(QRectF(r.left() + 3, y, r.width() - 6, 1), ridge);
            painter.fillRect(QRectF(r.left() + 3, y + 1, r.width() - 6, 1), shine);
        }
    }
}

} // namespace

QImage KeyPainter::paint(const KeyFace& face, KeyState state, Corners corners)
{
    QImage image = SkinCanvas::create(
        face.size, corners == Corners::Well ? SkinColors::well() : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBody(painter, face, state);
    GlyphPainter::paint(painter, content(face, state), glyphColor(face, state),
                        state == KeyState::On);
    return image;
}

void KeyPainter::paintBody(QPainter& painter, const KeyFace& face, KeyState state)
{
    // The half pixel inset lets the rim's pen of width 1 cover whole pixels and stay inside the
    // image: at a width of 40 the edges lie at 0.5 and 39.5, so the strokes cover 0 to 1 and 39 to
    // 40.
    const QRectF outer = QRectF(QPointF(0, 0), QSizeF(face.size)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = radiusFor(face);
    const QPainterPath body = bodyPath(outer, face.style, radius);
    painter.fillPath(body, faceGradient(outer, face.style, state));

    if (state == KeyState::On && face.style == KeyStyle::Key) {
        // The glow is centred on the bottom edge and fills the body path, so it cannot spill past
        // the rounded corners.
        QRadialGradient glow(outer.center().x(), outer.bottom(), outer.width() * 0.7);
        glow.setColorAt(0, QColor(face.hot.red(), face.hot.green(), face.hot.blue(), 46));
        glow.setColorAt(1, Qt::transparent);
        painter.fillPath(body, glow);
    }
    // Bevel: a bright upper edge, fading out, except on a pressed key.
    if (state != KeyState::On && face.style != KeyStyle::Flat) {
        // One pixel further in than the rim, with the radius reduced to match, so the two lines
        // run parallel. The whole outline is stroked, but the gradient has faded out at 45% of the
        // height. A tab keeps its bottom edge because it has no lower border to clear.
        const QRectF inner = outer.adjusted(1, 1, -1, face.style == KeyStyle::Tab ? 0 : -1);
        QLinearGradient shine(inner.topLeft(), inner.bottomLeft());
        shine.setColorAt(0, QColor(255, 255, 255, state == KeyState::Over ? 90 : 60));
        shine.setColorAt(0.45, QColor(255, 255, 255, 0));
        painter.strokePath(bodyPath(inner, face.style, qMax(1.0, radius - 1)),
                           QPen(QBrush(shine), 1));
    }
    paintGrips(painter, outer, state);

    QColor rim(Qt::black);
    if (state == KeyState::Over)
        rim = QColor(face.hot.red(), face.hot.green(), face.hot.blue(), 110);
    else if (state == KeyState::On)
        rim = QColor(face.hot.red(), face.hot.green(), face.hot.blue(), 170);
    // The rim comes after the face and the grips, so its translucent hot colour tints what is
    // already there.
    painter.strokePath(body, QPen(rim, 1));

    if (face.style == KeyStyle::Tab && state == KeyState::On) {
        // At a height of 24 outer.bottom() is 23.5, so the bar fills rows 20 and 21 exactly. Its
        // wider halo goes down first and the solid bar covers the middle of it.
        const QRectF bar(outer.left() + 8, outer.bottom() - 3.5, outer.width() - 16, 2);
        painter.fillRect(bar.adjusted(-2, -2, 2, 2),
                         QColor(face.hot.red(), face.hot.green(), face.hot.blue(), 50));
        painter.fillRect(bar, face.hot);
    }
}

GlyphShape KeyPainter::content(const KeyFace& face, KeyState state)
{
    const Glyph glyph =
        state == KeyState::On && face.onGlyph != Glyph::None ? face.onGlyph : face.glyph;
    // A tab's print sits above its underline.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(face.size))
                         .adjusted(0, 0, 0, face.style == KeyStyle::Tab ? -3 : 0);
    // A pressed key's print sits half a pixel lower.
    const QPointF press(0, state == KeyState::On && face.style == KeyStyle::Key ? 0.5 : 0);
    if (face.label.isEmpty()) {
        // Tall side bars get a larger share of their width.
        const qreal share = r.height() > 3 * r.width() ? 0.7 : 0.55;
        // A 40 by 32 key gives 32 * 0.55 = 17.6, rounded to a glyph side of 18.
        const qreal side = qRound(qMin(r.width(), r.height()) * share);
        QRectF box(0, 0, side, side);
        box.moveCenter(r.center() + press);
        return GlyphPainter::shape(glyph, box);
    }

    const QFont font = SkinFonts::label(qMin(11, int(r.height() * 0.32)));
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(face.label);
    const qreal side = glyph == Glyph::None ? 0 : qRound(r.height() * 0.36);
    const qreal gap = glyph == Glyph::None ? 0 : 6;
    // Glyph, gap and text are centred as one block: with a width of 100, a side of 11 and a text
    // width of 43 the block is 60 wide, so the glyph starts at 20 and the text at 37. Without a
    // glyph, side and gap are 0 and the text is centred alone.
    const qreal left = qRound(r.center().x() - (side + gap + textWidth) / 2);

    GlyphShape s;
    if (glyph != Glyph::None) {
        QRectF box(0, 0, side, side);
        box.moveCenter(QPointF(left + side / 2, r.center().y()) + press);
        s = GlyphPainter::shape(glyph, box);
    }
    // Half the capital height below the centre puts capitals in the middle, whatever their
    // descenders.
    const qreal baseline = r.center().y() + metrics.capHeight() / 2 + press.y();
    s.fill.addText(left + side + gap, baseline, font, face.label);
    return s;
}
