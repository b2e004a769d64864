/*
 * Turns a glyph and a box into a filled path and a stroked path, then paints them with an optional
 * halo. The outlines are written in a unit square with y pointing down, and UnitBox maps them to
 * image coordinates. Four family functions each know some of the glyphs and return an empty shape
 * for the others; shape() tries them in turn and takes the first that is not empty. A new glyph
 * therefore needs a case in one family, or it paints nothing.
 */
#include "GlyphPainter.h"

#include "SkinFonts.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace {

// Maps the unit square onto the glyph box.
class UnitBox
{
public:
    explicit UnitBox(const QRectF& box) : m_box(box) {}
    // Scales each axis on its own: in a box at (10, 20) sized 30 by 40, at(0.5, 0.25) is (25, 30).
    // Outlines stretch with a box that is not square.
    QPointF at(qreal x, qreal y) const
    {
        return {m_box.left() + x * m_box.width(), m_box.top() + y * m_box.height()};
    }
    // Takes two opposite corners, not a corner and a size.
    QRectF rect(qreal x1, qreal y1, qreal x2, qreal y2) const { return {at(x1, y1), at(x2, y2)}; }
    // Measures by the shorter side, so stroke widths and corner radii stay even in a stretched
    // box: len(0.1) in a 30 by 40 box is 3.
    qreal len(qreal u) const { return u * qMin(m_box.width(), m_box.height()); }
    QPolygonF polygon(std::initializer_list<QPointF> unitPoints) const
    {
        QPolygonF polygon;
        for (const QPointF& p : unitPoints)
            polygon << at(p.x(), p.y());
        return polygon;
    }

private:
    QRectF m_box;
};

void addPolygon(QPainterPath& path, const UnitBox& u, std::initializer_list<QPointF> points)
{
    path.addPolygon(u.polygon(points));
    // QPainterPath::addPolygon leaves the outline open. Filling would close it anyway, but the
    // halo strokes this path and would miss the last edge.
    path.closeSubpath();
}

// Text centred on a unit point, its cap height a fraction of the box.
void addCentredText(QPainterPath& path, const UnitBox& u, const QString& text, qreal cx, qreal cy,
                    qreal height)
{
    // The text is laid out at a large size at the origin, measured by its real outline and then
    // scaled to the wanted height. The text must have a visible outline, because its height is the
    // divisor.
    QPainterPath textPath;
    textPath.addText(0, 0, SkinFonts::label(100), text);
    const QRectF bounds = textPath.boundingRect();
    const qreal scale = u.len(height) / bounds.height();
    // QTransform applies the last call first: the outline's centre moves to the origin, is scaled
    // there, then moves to the target point.
    QTransform t;
    const QPointF centre = u.at(cx, cy);
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    path.addPath(t.map(textPath));
}

// A circle of two arrows chasing each other clockwise.
void addLoop(GlyphShape& s, const UnitBox& u)
{
    const QRectF circle = u.rect(0.16, 0.16, 0.84, 0.84);
    // Qt measures angles counter-clockwise from three o'clock, so the negative sweeps run
    // clockwise: 150 to 40 and 330 to 220, leaving gaps of 70 degrees. arcMoveTo keeps the two
    // arcs from being joined by a line.
    s.stroke.arcMoveTo(circle, 150);
    s.stroke.arcTo(circle, 150, -110);
    s.stroke.arcMoveTo(circle, 330);
    s.stroke.arcTo(circle, 330, -110);
    // Heads at the leading ends (40 and 220 degrees), pointing along the clockwise tangent.
    for (const qreal deg : {40.0, 220.0}) {
        const qreal a = qDegreesToRadians(deg);
        // 0.34 is the radius of the circle above, (0.84 - 0.16) / 2. The sine is subtracted
        // because y points down. Changing an arc's start or sweep means changing the head angles
        // too.
        const QPointF tip(0.5 + 0.34 * qCos(a), 0.5 - 0.34 * qSin(a));
        const QPointF tangent(qSin(a), qCos(a));
        const QPointF normal(qCos(a), -qSin(a));
        const qreal k = 0.16;
        // The point lies 0.144 ahead of the arc's end and the base 0.056 behind it, so the head
        // covers the end of the stroke.
        addPolygon(s.fill, u,
                   {tip + tangent * k * 0.9, tip - tangent * k * 0.35 + normal * k * 0.75,
                    tip - tangent * k * 0.35 - normal * k * 0.75});
    }
    s.strokeWidth = u.len(0.09);
}

void addSpeaker(QPainterPath& path, const UnitBox& u)
{
    addPolygon(
        path, u,
        {{0.08, 0.37}, {0.28, 0.37}, {0.52, 0.14}, {0.52, 0.86}, {0.28, 0.63}, {0.08, 0.63}});
}

// Four tips at distance d, joined by curves pulled in towards the centre; a smaller w makes the
// rays thinner. Only the centre is mapped by box axes, so the star keeps its proportions in a
// stretched box.
void addStar(QPainterPath& path, const UnitBox& u, qreal cx, qreal cy, qreal r)
{
    const QPointF c = u.at(cx, cy);
    const qreal d = u.len(r);
    const qreal w = d * 0.22;
    path.moveTo(c.x(), c.y() - d);
    path.quadTo(c.x() + w, c.y() - w, c.x() + d, c.y());
    path.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + d);
    path.quadTo(c.x() - w, c.y() + w, c.x() - d, c.y());
    path.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - d);
    path.closeSubpath();
}

void addCurvedArrow(GlyphShape& s, const UnitBox& u, bool clockwise)
{
    // A hook that turns back over the top; mirrored for the redo direction.
    const qreal m = clockwise ? -1 : 1;
    // Mirrors x about the middle when m is -1: 0.14 becomes 0.86. With m at 1 the value is
    // unchanged.
    auto X = [m](qreal x) { return 0.5 + m * (x - 0.5); };
    s.stroke.moveTo(u.at(X(0.78), 0.78));
    s.stroke.cubicTo(u.at(X(0.86), 0.42), u.at(X(0.6), 0.26), u.at(X(0.36), 0.34));
    addPolygon(s.fill, u, {{X(0.14), 0.40}, {X(0.42), 0.18}, {X(0.44), 0.52}});
    s.strokeWidth = u.len(0.1);
}

// Draws an open L through the corner, with dx and dy as the offsets of its two ends. It is meant
// for stroking, so it stays unclosed.
void addCorner(QPainterPath& path, const UnitBox& u, QPointF corner, QPointF dx, QPointF dy)
{
    path.moveTo(u.at(corner.x() + dy.x(), corner.y() + dy.y()));
    path.lineTo(u.at(corner.x(), corner.y()));
    path.lineTo(u.at(corner.x() + dx.x(), corner.y() + dx.y()));
}

// Four corner brackets; inward when shrinking, outward when expanding.
void addBrackets(GlyphShape& s, const UnitBox& u, bool inward)
{
    const qreal a = inward ? 0.40 : 0.14;
    const qreal b = inward ? 0.60 : 0.86;
    const qreal k = 0.22;
    // The sign turns the legs round. Expanding, the corner at 0.14 has legs to 0.14 + 0.22 = 0.36;
    // shrinking, the corner at 0.40 has legs to 0.40 - 0.22 = 0.18, so the corners point at the
    // centre.
    const qreal in = inward ? -1 : 1;
    addCorner(s.stroke, u, {a, a}, {k * in, 0}, {0, k * in});
    addCorner(s.stroke, u, {b, a}, {-k * in, 0}, {0, k * in});
    addCorner(s.stroke, u, {a, b}, {k * in, 0}, {0, -k * in});
    addCorner(s.stroke, u, {b, b}, {-k * in, 0}, {0, -k * in});
    s.strokeWidth = u.len(0.09);
}

// Returns an empty shape for a glyph of another family, which shape() takes as a sign to go on.
// The other family functions keep the same rule.
GlyphShape transportShape(Glyph glyph, const UnitBox& u)
{
    GlyphShape s;
    switch (glyph) {
    case Glyph::Play:
        addPolygon(s.fill, u, {{0.24, 0.12}, {0.88, 0.5}, {0.24, 0.88}});
        break;
    case Glyph::Pause:
        s.fill.addRoundedRect(u.rect(0.2, 0.14, 0.41, 0.86), u.len(0.04), u.len(0.04));
        s.fill.addRoundedRect(u.rect(0.59, 0.14, 0.8, 0.86), u.len(0.04), u.len(0.04));
        break;
    case Glyph::Stop:
        s.fill.addRoundedRect(u.rect(0.18, 0.18, 0.82, 0.82), u.len(0.06), u.len(0.06));
        break;
    case Glyph::Previous:
        s.fill.addRect(u.rect(0.1, 0.2, 0.2, 0.8));
        addPolygon(s.fill, u, {{0.2, 0.5}, {0.55, 0.2}, {0.55, 0.8}});
        addPolygon(s.fill, u, {{0.55, 0.5}, {0.9, 0.2}, {0.9, 0.8}});
        break;
    case Glyph::Next:
        // The Previous figure mirrored, each x becoming 1 - x.
        s.fill.addRect(u.rect(0.8, 0.2, 0.9, 0.8));
        addPolygon(s.fill, u, {{0.8, 0.5}, {0.45, 0.2}, {0.45, 0.8}});
        addPolygon(s.fill, u, {{0.45, 0.5}, {0.1, 0.2}, {0.1, 0.8}});
        break;
    case Glyph::Eject:
        addPolygon(s.fill, u, {{0.5, 0.16}, {0.86, 0.56}, {0.14, 0.56}});
        s.fill.addRect(u.rect(0.14, 0.68, 0.86, 0.82));
        break;
    default:
        break;
    }
    return s;
}

GlyphShape modeShape(Glyph glyph, const UnitBox& u)
{
    GlyphShape s;
    switch (glyph) {
    case Glyph::Speaker: {
        addSpeaker(s.fill, u);
        for (const qreal r : {0.16, 0.3}) {
            // Both arcs are centred on (0.52, 0.5), the middle of the speaker's open edge, and run
            // from 45 to -45 degrees, facing right.
            const QRectF arc(u.at(0.52 - r, 0.5 - r), u.at(0.52 + r, 0.5 + r));
            s.stroke.arcMoveTo(arc, 45);
            s.stroke.arcTo(arc, 45, -90);
        }
        s.strokeWidth = u.len(0.08);
        break;
    }
    case Glyph::SpeakerMuted:
        addSpeaker(s.fill, u);
        s.stroke.moveTo(u.at(0.64, 0.36));
        s.stroke.lineTo(u.at(0.92, 0.64));
        s.stroke.moveTo(u.at(0.92, 0.36));
        s.stroke.lineTo(u.at(0.64, 0.64));
        s.strokeWidth = u.len(0.09);
        break;
    case Glyph::RepeatOne:
        addLoop(s, u);
        addCentredText(s.fill, u, QStringLiteral("1"), 0.5, 0.5, 0.3);
        break;
    case Glyph::RepeatAll:
        addLoop(s, u);
        break;
    case Glyph::Shuffle:
        s.stroke.moveTo(u.at(0.08, 0.3));
        s.stroke.lineTo(u.at(0.26, 0.3));
        // Both control points sit at x = 0.5, at the heights of the two ends, so the line leaves
        // and arrives level. It ends at 0.74, just inside the arrow head that starts at 0.72,
        // which leaves no gap.
        s.stroke.cubicTo(u.at(0.5, 0.3), u.at(0.5, 0.7), u.at(0.74, 0.7));
        s.stroke.moveTo(u.at(0.08, 0.7));
        s.stroke.lineTo(u.at(0.26, 0.7));
        s.stroke.cubicTo(u.at(0.5, 0.7), u.at(0.5, 0.3), u.at(0.74, 0.3));
        addPolygon(s.fill, u, {{0.94, 0.3}, {0.72, 0.16}, {0.72, 0.44}});
        addPolygon(s.fill, u, {{0.94, 0.7}, {0.72, 0.56}, {0.72, 0.84}});
        s.strokeWidth = u.len(0.08);
        break;
    case Glyph::Faders: {
        // Knob centres measured from the top, so 0.3 is the highest knob.
        const qreal knobs[] = {0.62, 0.3, 0.5};
        for (int i = 0; i < 3; ++i) {
            const qreal x = 0.22 + i * 0.28;
            s.stroke.moveTo(u.at(x, 0.12));
            s.stroke.lineTo(u.at(x, 0.88));
            s.fill.addRoundedRect(u.rect(x - 0.1, knobs[i] - 0.07, x + 0.1, knobs[i] + 0.07),
                                  u.len(0.03), u.len(0.03));
        }
        s.strokeWidth = u.len(0.05);
        break;
    }
    case Glyph::Sparkle:
        addStar(s.fill, u, 0.42, 0.58, 0.36);
        addStar(s.fill, u, 0.78, 0.22, 0.16);
        break;
    default:
        break;
    }
    return s;
}

GlyphShape markShape(Glyph glyph, const UnitBox& u)
{
    GlyphShape s;
    switch (glyph) {
    case Glyph::Question:
        addCentredText(s.fill, u, QStringLiteral("?"), 0.5, 0.5, 0.78);
        break;
    case Glyph::Exclamation:
        addCentredText(s.fill, u, QStringLiteral("!"), 0.5, 0.5, 0.78);
        break;
    case Glyph::Plus:
        s.fill.addRect(u.rect(0.14, 0.43, 0.86, 0.57));
        s.fill.addRect(u.rect(0.43, 0.14, 0.57, 0.86));
        break;
    case Glyph::Minus:
        // The same bar as in Plus, so the two signs match in width and weight.
        s.fill.addRect(u.rect(0.14, 0.43, 0.86, 0.57));
        break;
    case Glyph::Cross:
        s.stroke.moveTo(u.at(0.2, 0.2));
        s.stroke.lineTo(u.at(0.8, 0.8));
        s.stroke.moveTo(u.at(0.8, 0.2));
        s.stroke.lineTo(u.at(0.2, 0.8));
        // Round caps add half the width at each end, so the cross reaches from about 0.13 to 0.87.
        s.strokeWidth = u.len(0.14);
        break;
    case Glyph::ArrowLeft:
        addPolygon(s.fill, u, {{0.2, 0.5}, {0.78, 0.16}, {0.78, 0.84}});
        break;
    case Glyph::ArrowRight:
        addPolygon(s.fill, u, {{0.8, 0.5}, {0.22, 0.16}, {0.22, 0.84}});
        break;
    case Glyph::ArrowUp:
        addPolygon(s.fill, u, {{0.5, 0.2}, {0.84, 0.78}, {0.16, 0.78}});
        break;
    case Glyph::ArrowDown:
        addPolygon(s.fill, u, {{0.5, 0.8}, {0.84, 0.22}, {0.16, 0.22}});
        break;
    case Glyph::Undo:
        addCurvedArrow(s, u, false);
        break;
    case Glyph::Redo:
        addCurvedArrow(s, u, true);
        break;
    case Glyph::Shrink:
        addBrackets(s, u, true);
        break;
    case Glyph::Expand:
        addBrackets(s, u, false);
        break;
    default:
        break;
    }
    return s;
}

GlyphShape pictureShape(Glyph glyph, const UnitBox& u)
{
    GlyphShape s;
    switch (glyph) {
    case Glyph::MenuBars:
        for (const qreal y : {0.25, 0.5, 0.75})
            s.fill.addRoundedRect(u.rect(0.12, y - 0.07, 0.88, y + 0.07), u.len(0.05), u.len(0.05));
        break;
    case Glyph::ListLines:
        for (const qreal y : {0.22, 0.5, 0.78}) {
            s.fill.addEllipse(u.rect(0.06, y - 0.08, 0.22, y + 0.08));
            s.fill.addRect(u.rect(0.34, y - 0.06, 0.94, y + 0.06));
        }
        break;
    case Glyph::Tracks: {
        const qreal starts[] = {0.06, 0.3, 0.16};
        const qreal ends[] = {0.7, 0.94, 0.82};
        for (int i = 0; i < 3; ++i) {
            const qreal y = 0.22 + i * 0.28;
            s.fill.addRoundedRect(u.rect(starts[i], y - 0.09, ends[i], y + 0.09), u.len(0.06),
                                  u.len(0.06));
        }
        break;
    }
    case Glyph::Note:
        s.fill.addEllipse(u.rect(0.1, 0.64, 0.42, 0.9));
        s.fill.addEllipse(u.rect(0.56, 0.54, 0.88, 0.8));
        s.fill.addRect(u.rect(0.34, 0.16, 0.42, 0.77));
        s.fill.addRect(u.rect(0.8, 0.08, 0.88, 0.67));
        // The points run clockwise on screen, as Qt's own rectangles and ellipses do. With the
        // winding rule, a beam running the other way would cancel out where it crosses the stems
        // and leave holes.
        addPolygon(s.fill, u, {{0.34, 0.16}, {0.88, 0.06}, {0.88, 0.2}, {0.34, 0.3}});
        break;
    case Glyph::Dots:
        // Radii from len() keep the dots round in any box, unlike the list bullets above, which
        // stretch with it.
        for (const qreal x : {0.2, 0.5, 0.8})
            s.fill.addEllipse(u.at(x, 0.5), u.len(0.1), u.len(0.1));
        break;
    default:
        break;
    }
    return s;
}

} // namespace

GlyphShape GlyphPainter::shape(Glyph glyph, const QRectF& box)
{
    const UnitBox u(box);
    for (auto family : {transportShape, modeShape, markShape, pictureShape}) {
        GlyphShape s = family(glyph, u);
        // Pieces overlap (a plus, the stems of a note): overlaps stay filled.
        s.fill.setFillRule(Qt::WindingFill);
        if (!s.fill.isEmpty() || !s.stroke.isEmpty())
            return s;
    }
    // Reached for Glyph::None; painting the empty shape draws nothing.
    return {};
}

void GlyphPainter::paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color,
                         bool glow)
{
    paint(painter, shape(glyph, box), color, glow);
}

// Paints the halo first, so the solid glyph covers its inner half and only the outer half shows.
// The painter's state is saved and restored around the work.
void GlyphPainter::paint(QPainter& painter, const GlyphShape& s, const QColor& color, bool glow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (glow) {
        // Wide and faint first, then narrow and stronger. A spread of 5 reaches 2.5 beyond the
        // edge, for strokes and fills alike. The alpha set here replaces the one in color.
        for (const int spread : {5, 3}) {
            QColor halo = color;
            halo.setAlpha(spread == 5 ? 30 : 55);
            const QPen pen(halo, s.strokeWidth + spread, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin);
            painter.strokePath(s.stroke, pen);
            painter.strokePath(s.fill,
                               QPen(halo, spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    painter.fillPath(s.fill, color);
    // Width 0 marks a shape without strokes; Qt would take a pen of that width as a hairline, not
    // as nothing.
    if (s.strokeWidth > 0)
        painter.strokePath(s.stroke,
                           QPen(color, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}
