/*
 * Draws the badge from back to front into the largest centred square of the box: dark face, ring,
 * optional inner ring, letter halo, lit letter. Measures derive from the side of that square, and
 * the finer details drop out below 32 and 24. The painter's state is restored at the end.
 */
#include "LogoPainter.h"

#include "SkinColors.h"
#include "SkinFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

void LogoPainter::paint(QPainter& painter, const QRectF& box, Badge badge)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(box.width(), box.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(box.center());
    // A side of 36 gives a ring of 2; below 18 it stays at 1. Insetting the outline by half of it
    // keeps the stroke inside the square.
    const qreal ring = qMax(1.0, side / 18);

    QPainterPath outline;
    if (badge == Badge::Round)
        outline.addEllipse(square.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    else
        outline.addRoundedRect(square.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2),
                               side * 0.22, side * 0.22);
    QRadialGradient face(square.center().x(), square.top() + side * 0.3, side * 0.75);
    face.setColorAt(0, QColor(0x3C, 0x40, 0x46));
    face.setColorAt(1, QColor(0x0C, 0x0D, 0x0F));
    painter.fillPath(outline, face);
    painter.strokePath(outline, QPen(SkinColors::accent(), ring));

    // A second, faint ring inside the first on sizes that can show it.
    if (side >= 32) {
        // Qt applies the last added step first: centre to origin, scale, back again. At a side of
        // 36, k is 28 / 36.
        const qreal k = (side - 4 * ring) / side;
        QTransform inner;
        inner.translate(square.center().x(), square.center().y());
        inner.scale(k, k);
        inner.translate(-square.center().x(), -square.center().y());
        painter.strokePath(inner.map(outline), QPen(SkinColors::accent(60), ring * 0.6));
    }

    QPainterPath letter;
    letter.addText(0, 0, SkinFonts::brand(100), QStringLiteral("Z"));
    const QRectF bounds = letter.boundingRect();
    // Scaling by the measured bounds makes the letter half the side high, so the font size of 100
    // cancels out.
    const qreal scale = side * 0.5 / bounds.height();
    QTransform t;
    t.translate(square.center().x(), square.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    letter = t.map(letter);
    if (side >= 24)
        painter.strokePath(letter, QPen(SkinColors::accent(70), side / 14, Qt::SolidLine,
                                        Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient lit(square.topLeft(), square.bottomLeft());
    lit.setColorAt(0, QColor(0xDD, 0xFF, 0x9A));
    lit.setColorAt(1, SkinColors::accent());
    painter.fillPath(letter, lit);
    painter.restore();
}
