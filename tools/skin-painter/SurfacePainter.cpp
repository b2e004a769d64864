/*
 * Paints the window materials onto a painter owned by the caller, which must outlive this object.
 * The body comes first, as it fills its whole shape, and panels, wells, print and screws go on
 * top. Clips and switched-off antialiasing are kept between save() and restore(), but pen, brush
 * and font stay as last set, so each method sets those it draws with. lcd() builds on recess(),
 * and roundedBody() on body().
 */
#include "SurfacePainter.h"

#include "SkinCanvas.h"
#include "SkinColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

SurfacePainter::SurfacePainter(QPainter& painter) : m_painter(painter)
{
    // The curved shapes rely on this hint. A caller that turns it off on the shared painter has to
    // turn it on again before drawing more of them, as the mixing strip does.
    m_painter.setRenderHint(QPainter::Antialiasing);
}

QImage SurfacePainter::canvas(const QSize& size)
{
    return SkinCanvas::create(size, Qt::transparent);
}

void SurfacePainter::roundedBody(const QSize& size, qreal radius)
{
    QPainterPath shape;
    // The half-pixel inset keeps most of the 1.5 wide outline inside the canvas; on the very edge,
    // half of it would be cut off.
    shape.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    body(shape);
}

void SurfacePainter::body(const QPainterPath& shape)
{
    // The shape must be more than 3 pixels wide and high: the grain needs a positive bound from a
    // third of the width, and the inset below takes 3 off each dimension.
    const QRectF r = shape.boundingRect();
    QLinearGradient metal(r.topLeft(), r.bottomLeft());
    metal.setColorAt(0, SkinColors::bodyTop());
    metal.setColorAt(0.55, QColor(0x25, 0x27, 0x2B));
    metal.setColorAt(1, SkinColors::bodyBottom());
    m_painter.fillPath(shape, metal);

    // Brushed grain: faint horizontal streaks, the same on every run.
    m_painter.save();
    m_painter.setClipPath(shape);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // The fixed seed makes the grain repeatable, but each row draws its numbers in sequence, so
    // adding or moving one call changes the streaks that follow.
    QRandomGenerator grain(20081031);
    for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        // Strength runs from 0 to 13; light streaks use half of it, at most 6, so dark ones can be
        // stronger.
        const int strength = grain.bounded(14);
        const QColor streak =
            grain.bounded(2) ? QColor(255, 255, 255, strength / 2) : QColor(0, 0, 0, strength);
        // A streak starts in the first third and spans 40 to 100 percent of the width. It may run
        // past the right side, where the clip cuts it off.
        const qreal start = r.left() + grain.bounded(int(r.width() / 3));
        const qreal length = r.width() * (0.4 + grain.generateDouble() * 0.6);
        m_painter.fillRect(QRectF(start, y, length, 1), streak);
    }
    // A soft sheen across the top half, as if lit from above.
    QRadialGradient sheen(r.center().x(), r.top(), r.width() * 0.6);
    sheen.setColorAt(0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    m_painter.fillRect(r, sheen);
    m_painter.restore();

    // Drawn after restore(), so the outline is smooth and its outer half isn't clipped away.
    m_painter.strokePath(shape, QPen(QColor(0, 0, 0, 230), 1.5));
    QLinearGradient edge(r.topLeft(), r.bottomLeft());
    edge.setColorAt(0, QColor(255, 255, 255, 70));
    edge.setColorAt(0.2, QColor(255, 255, 255, 8));
    edge.setColorAt(1, QColor(255, 255, 255, 20));
    QTransform inset;
    inset.translate(r.center().x(), r.center().y());
    // Shrinks the shape about its centre, so the light edge runs just inside the outline for any
    // path. A width of 87 becomes 84, which is 1.5 pixels in at each side.
    inset.scale((r.width() - 3) / r.width(), (r.height() - 3) / r.height());
    inset.translate(-r.center().x(), -r.center().y());
    m_painter.strokePath(inset.map(shape), QPen(QBrush(edge), 1));
}

void SurfacePainter::recess(const QRectF& r, qreal radius, const QColor& fill)
{
    // Lit lip below and right, then the sunk face, then its shadow at the top.
    m_painter.setPen(QPen(QColor(255, 255, 255, 34), 1));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRoundedRect(r.adjusted(-0.5, 0.5, 0.5, 1.5), radius + 1, radius + 1);
    m_painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
    m_painter.setBrush(fill);
    m_painter.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    m_painter.save();
    QPainterPath inside;
    inside.addRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    // Keeps the shadows inside the rounded corners, since they are filled as plain rectangles.
    m_painter.setClipPath(inside);
    // The gradient ends in full transparency after 10 pixels and stays so beyond, so filling all
    // of r darkens only the top. The side shadow does the same over 6 pixels from the left.
    QLinearGradient shadow(r.topLeft(), QPointF(r.left(), r.top() + 10));
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    m_painter.fillRect(r, shadow);
    QLinearGradient side(r.topLeft(), QPointF(r.left() + 6, r.top()));
    side.setColorAt(0, QColor(0, 0, 0, 90));
    side.setColorAt(1, QColor(0, 0, 0, 0));
    m_painter.fillRect(r, side);
    m_painter.restore();
}

void SurfacePainter::well(const QRect& keyRect, qreal radius)
{
    const QRectF r = QRectF(keyRect).adjusted(-1, -1, 1, 1);
    m_painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    m_painter.setBrush(Qt::NoBrush);
    // The rim reaches 1.5 pixels lower but no higher than the hole; the hole is painted over it,
    // so light remains mostly along the bottom.
    m_painter.drawRoundedRect(r.adjusted(-0.5, 0, 0.5, 1.5), radius + 1, radius + 1);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(SkinColors::well());
    m_painter.drawRoundedRect(r, radius, radius);
}

void SurfacePainter::lcd(const QRectF& r)
{
    recess(r, 4, SkinColors::lcd());
    m_painter.save();
    QPainterPath glass;
    glass.addRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    m_painter.setClipPath(glass);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Darkens every second row as scan lines: a display 13 high with its top at 1 gets them on
    // rows 2, 4 and so on to 12.
    for (qreal y = r.top() + 1; y < r.bottom(); y += 2)
        m_painter.fillRect(QRectF(r.left(), y, r.width(), 1), QColor(0, 0, 0, 40));
    QLinearGradient reflection(r.topLeft(), r.bottomLeft());
    reflection.setColorAt(0, QColor(0x99, 0xFF, 0x00, 16));
    reflection.setColorAt(0.5, QColor(0x99, 0xFF, 0x00, 4));
    // The drop to nothing between 0.50 and 0.51 gives the reflection a hard lower edge at
    // mid-height.
    reflection.setColorAt(0.51, QColor(0, 0, 0, 0));
    m_painter.fillRect(r, reflection);
    m_painter.restore();
}

void SurfacePainter::engrave(const QRectF& r, const QString& text, const QFont& font, int flags,
                             const QColor& color)
{
    // The order makes the print look cut in: a dark copy one pixel up, a light copy one pixel
    // down, then the coloured text over both.
    m_painter.setFont(font);
    m_painter.setPen(QColor(0, 0, 0, 190));
    m_painter.drawText(r.translated(0, -1), flags, text);
    m_painter.setPen(QColor(255, 255, 255, 40));
    m_painter.drawText(r.translated(0, 1), flags, text);
    m_painter.setPen(color);
    m_painter.drawText(r, flags, text);
}

void SurfacePainter::screw(const QPointF& centre)
{
    const qreal radius = 4.5;
    // The highlight sits up and to the left of the centre, so the head looks lit from there.
    QRadialGradient head(centre - QPointF(1.5, 1.5), radius * 1.6);
    head.setColorAt(0, QColor(0x8A, 0x8E, 0x95));
    head.setColorAt(1, QColor(0x2A, 0x2C, 0x30));
    m_painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
    m_painter.setBrush(head);
    m_painter.drawEllipse(centre, radius, radius);
    m_painter.setPen(QPen(QColor(0x15, 0x16, 0x18), 1.4));
    m_painter.drawLine(centre + QPointF(-2.6, 1.6), centre + QPointF(2.6, -1.6));
}

void SurfacePainter::grille(const QRectF& r, qreal pitch, qreal holeRadius)
{
    m_painter.setPen(Qt::NoPen);
    int row = 0;
    // Rows 0.87 of a pitch apart, with odd rows shifted by half a pitch, put neighbouring holes at
    // nearly equal distances: pitch 6 gives rows 5.22 apart and a shift of 3. The pitch must be
    // positive or the loops never end. Only centres are tested against r, so a hole can reach past
    // its right or bottom edge.
    for (qreal y = r.top() + pitch / 2; y < r.bottom(); y += pitch * 0.87, ++row) {
        const qreal offset = (row % 2) ? pitch / 2 : 0;
        for (qreal x = r.left() + pitch / 2 + offset; x < r.right(); x += pitch) {
            // The light disc lies 0.8 lower and is then mostly covered by the dark one, leaving a
            // thin lit crescent below.
            m_painter.setBrush(QColor(255, 255, 255, 22));
            m_painter.drawEllipse(QPointF(x, y + 0.8), holeRadius, holeRadius);
            m_painter.setBrush(QColor(0x03, 0x03, 0x04));
            m_painter.drawEllipse(QPointF(x, y), holeRadius, holeRadius);
        }
    }
}
