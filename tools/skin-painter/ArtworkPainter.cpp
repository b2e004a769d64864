/*
 * Draws the player's larger pictures and a few small icons in code, each into a new image that is
 * returned to the caller. The functions share no state and can be called in any order. Within one,
 * the order of the drawing calls is the stacking order, from background through panels to logo and
 * text. Coordinates are logical units, which is why full-image fills ask SkinCanvas::logicalSize
 * rather than the image itself. The viewer and about pictures share the spectrum and wave helpers,
 * whose shapes come from fixed formulas, so they look the same on every run.
 */
#include "ArtworkPainter.h"

#include "GlyphPainter.h"
#include "LogoPainter.h"
#include "SkinCanvas.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "SurfacePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {

// A still of a spectrum: bars rising from the floor with a faint reflection under them.
void paintSpectrum(QPainter& painter, const QRectF& floor, int bars, qreal phase)
{
    // In the viewer 231 / 33 gives a pitch of 7, and each bar is 5 wide after losing 1 on either
    // side. The pitch must therefore stay above 2.
    const qreal pitch = floor.width() / bars;
    for (int i = 0; i < bars; ++i) {
        const qreal t = qreal(i) / bars;
        // A hump that is highest in the middle, with a ripple shifted by the phase. Since t runs
        // from 0 to just under 1, the sine under the power is not negative; a negative base with
        // exponent 1.5 would give NaN. The first viewer bar gets about 0.25 + 0.11 = 0.36 of the
        // floor's height.
        const qreal level = 0.25 + 0.45 * qPow(qSin(t * M_PI), 1.5) +
                            0.18 * qSin(t * 17 + phase) * qCos(t * 5 + phase * 0.5);
        const qreal h = floor.height() * qBound(0.08, level, 1.0);
        const QRectF bar(floor.left() + i * pitch + 1, floor.bottom() - h, pitch - 2, h);
        // Runs from this bar's own top to the floor, so short bars show the full range of colours
        // too.
        QLinearGradient lit(bar.topLeft(), QPointF(bar.left(), floor.bottom()));
        lit.setColorAt(0, QColor(0xDD, 0xFF, 0xA0, 230));
        lit.setColorAt(0.3, SkinColors::accent(210));
        lit.setColorAt(1, QColor(0x2E, 0x4D, 0x00, 200));
        painter.fillRect(bar, lit);
        // Reflection on the glossy floor.
        const QRectF mirror(bar.left(), floor.bottom() + 1, bar.width(), h * 0.35);
        QLinearGradient fade(mirror.topLeft(), mirror.bottomLeft());
        fade.setColorAt(0, SkinColors::accent(50));
        fade.setColorAt(1, SkinColors::accent(0));
        painter.fillRect(mirror, fade);
    }
}

// Strokes a sine that swells in the middle and dies out at both ends of the rectangle. Only the
// rectangle's left edge, width and vertical centre count: its height does not limit the wave,
// which reaches up to the amplitude on either side.
void paintWave(QPainter& painter, const QRectF& r, qreal amplitude, qreal cycles, int alpha)
{
    QPainterPath wave;
    for (int x = 0; x <= int(r.width()); ++x) {
        const qreal t = x / r.width();
        const qreal envelope = qSin(t * M_PI);
        const QPointF p(r.left() + x,
                        r.center().y() + amplitude * envelope * qSin(t * cycles * 2 * M_PI));
        if (x == 0)
            wave.moveTo(p);
        else
            wave.lineTo(p);
    }
    // The wide, faint stroke goes first so that the thin one lies on top of it and seems to glow.
    // The division is on integers: an alpha of 80 gives 26.
    painter.strokePath(wave, QPen(SkinColors::accent(alpha / 3), 4));
    painter.strokePath(wave, QPen(SkinColors::accent(alpha), 1.2));
}

} // namespace

QImage ArtworkPainter::defaultViewer()
{
    QImage image = SkinCanvas::create({259, 137}, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sky(160, 60, 190);
    sky.setColorAt(0, QColor(0x22, 0x30, 0x14));
    sky.setColorAt(0.55, QColor(0x0D, 0x12, 0x0A));
    sky.setColorAt(1, QColor(0x03, 0x04, 0x05));
    painter.fillRect(QRect(QPoint(), SkinCanvas::logicalSize(image)), sky);
    paintWave(painter, QRectF(0, 58, 259, 40), 16, 2.5, 90);
    paintWave(painter, QRectF(0, 62, 259, 40), 10, 4, 60);
    // The floor ends at 84 + 30 = 114. The reflections are drawn below that, outside the rectangle
    // passed in, so the 137-high image must leave room for them.
    paintSpectrum(painter, QRectF(14, 84, 231, 30), 33, 0.7);

    LogoPainter::paint(painter, QRectF(16, 16, 40, 40), LogoPainter::Badge::Round);
    painter.setFont(SkinFonts::brand(22));
    // The title is drawn twice: first a translucent black copy one unit right and down as a
    // shadow, then the light text over it.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(QRectF(65, 15, 190, 28), Qt::AlignLeft | Qt::AlignVCenter, "Zabu Player");
    painter.setPen(QColor(0xF2, 0xF5, 0xF8));
    painter.drawText(QRectF(64, 14, 190, 28), Qt::AlignLeft | Qt::AlignVCenter, "Zabu Player");
    painter.setFont(SkinFonts::small(8));
    painter.setPen(SkinColors::accent());
    painter.drawText(QRectF(65, 40, 190, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     "MULTITRACK MEDIA PLAYER");
    return image;
}

QImage ArtworkPainter::logo()
{
    QImage image = SurfacePainter::canvas({128, 128});
    QPainter painter(&image);
    LogoPainter::paint(painter, QRectF(2, 2, 124, 124), LogoPainter::Badge::Round);
    return image;
}

// Unlike the round logo with its margin of 2, the square badge fills the canvas to the edges at
// whatever size is asked for.
QImage ArtworkPainter::icon(int size)
{
    QImage image = SurfacePainter::canvas({size, size});
    QPainter painter(&image);
    LogoPainter::paint(painter, QRectF(0, 0, size, size), LogoPainter::Badge::Square);
    return image;
}

QImage ArtworkPainter::about()
{
    QImage image = SurfacePainter::canvas({420, 280});
    QPainter painter(&image);
    SurfacePainter surface(painter);
    surface.roundedBody(SkinCanvas::logicalSize(image), 14);
    const QRectF face(12, 12, 396, 256);
    surface.recess(face, 8, QColor(0x08, 0x0A, 0x07));
    // The clip and the opacity set below apply until restore().
    painter.save();
    QPainterPath inside;
    // Inset by 1 so that the glow, which is painted over the recess, leaves its rim visible.
    inside.addRoundedRect(face.adjusted(1, 1, -1, -1), 8, 8);
    painter.setClipPath(inside);
    QRadialGradient glow(300, 80, 260);
    glow.setColorAt(0, QColor(0x1E, 0x2B, 0x10));
    glow.setColorAt(1, QColor(0x06, 0x07, 0x06));
    painter.fillRect(face, glow);
    paintWave(painter, QRectF(12, 196, 396, 50), 18, 3, 80);
    paintSpectrum(painter, QRectF(24, 226, 372, 24), 46, 2.1);
    // Set after the wave and the spectrum, so that only the logo is faded into a watermark.
    painter.setOpacity(0.22);
    LogoPainter::paint(painter, QRectF(282, 26, 110, 110), LogoPainter::Badge::Round);
    painter.restore();
    return image;
}

QImage ArtworkPainter::tipsBackground()
{
    QImage image = SurfacePainter::canvas({406, 306});
    QPainter painter(&image);
    SurfacePainter surface(painter);
    surface.roundedBody(SkinCanvas::logicalSize(image), 14);
    LogoPainter::paint(painter, QRectF(12, 7, 20, 20), LogoPainter::Badge::Round);
    surface.engrave(QRectF(38, 5, 200, 24), "TIPS", SkinFonts::brand(13),
                    Qt::AlignLeft | Qt::AlignVCenter, QColor(0xC8, 0xCC, 0xD2));
    // The two recesses share the margins: 10 + 386 + 10 = 406 across. The upper one ends at 268,
    // leaving a gap of 6 before the strip at 274, which in turn ends 8 above the bottom edge.
    surface.recess(QRectF(10, 32, 386, 236), 8, QColor(0x05, 0x05, 0x06));
    surface.recess(QRectF(10, 274, 386, 24), 6, SkinColors::panel());
    return image;
}

QImage ArtworkPainter::paneLine()
{
    QImage image = SurfacePainter::canvas({283, 1});
    QPainter painter(&image);
    // A line one unit high that fades out at both ends and is even between 20% and 80%, about 57
    // to 226 of its 283 units.
    QLinearGradient line(0, 0, 283, 0);
    line.setColorAt(0, SkinColors::accent(0));
    line.setColorAt(0.2, SkinColors::accent(150));
    line.setColorAt(0.8, SkinColors::accent(150));
    line.setColorAt(1, SkinColors::accent(0));
    painter.fillRect(QRect(QPoint(), SkinCanvas::logicalSize(image)), line);
    return image;
}

QImage ArtworkPainter::muteIcon()
{
    QImage image = SurfacePainter::canvas({17, 17});
    QPainter painter(&image);
    // The margin of 1.5 on each side centres the 14-unit glyph in the 17-unit icon.
    GlyphPainter::paint(painter, Glyph::SpeakerMuted, QRectF(1.5, 1.5, 14, 14),
                        SkinColors::accent(), false);
    return image;
}

QImage ArtworkPainter::repeatIcon()
{
    QImage image = SurfacePainter::canvas({17, 17});
    QPainter painter(&image);
    GlyphPainter::paint(painter, Glyph::RepeatOne, QRectF(0.5, 0.5, 16, 16), SkinColors::accent(),
                        false);
    return image;
}

QImage ArtworkPainter::warning()
{
    QImage image = SurfacePainter::canvas({32, 32});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Symmetric about x = 16. The 1.5-wide outline adds 0.75 all round, so the base reaches 29.25
    // and stays inside the 32-unit image.
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30, 28.5);
    triangle.lineTo(2, 28.5);
    triangle.closeSubpath();
    QLinearGradient amber(0, 2, 0, 29);
    amber.setColorAt(0, QColor(0xFF, 0xD4, 0x5A));
    amber.setColorAt(1, SkinColors::warning());
    painter.setPen(QPen(QColor(0x3A, 0x24, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(amber);
    painter.drawPath(triangle);
    // Drawn after the triangle so that it lies on the fill. Its box is centred on the same axis: 9
    // + 14 / 2 = 16.
    GlyphPainter::paint(painter, Glyph::Exclamation, QRectF(9, 10, 14, 16),
                        QColor(0x1A, 0x12, 0x00), false);
    return image;
}
