/*
 * Draws the small marks of the track tree, each on a new canvas of fixed size. Track and branch
 * marks are opaque, filled with the tree's own colours, while the zabu mark is transparent around
 * its badge. The on and open states use the accent colour, and the glyphs and the logo are left to
 * their own painters.
 */
#include "TreeArt.h"

#include "GlyphPainter.h"
#include "LogoPainter.h"
#include "SkinCanvas.h"
#include "SkinColors.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
const int markSize = 16;
// The branch arrow's rectangle (5, 5, 10, 10) is centred for this size, so change both together.
const int branchSize = 20; // the tree's indentation and row height
} // namespace

QImage TreeArt::trackMark(Track kind, bool on)
{
    QImage image = SkinCanvas::create({markSize, markSize}, SkinColors::treeItem());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2.5, 2.5, 11, 11);
    const QColor lit = SkinColors::accent();
    // Only Plain gets the round lamp and returns early; any other kind falls through to the framed
    // glyph.
    if (kind == Track::Plain) {
        painter.setPen(QPen(Qt::black, 1));
        if (on) {
            painter.setBrush(SkinColors::accent(60));
            // The halo is 14 across, 1.5 more than the lamp on every side, and must come first so
            // the lamp covers its middle.
            painter.drawEllipse(r.adjusted(-1.5, -1.5, 1.5, 1.5));
            QRadialGradient led(r.center() - QPointF(1.5, 1.5), 7);
            led.setColorAt(0, QColor(0xEE, 0xFF, 0xCC));
            led.setColorAt(0.45, lit);
            led.setColorAt(1, SkinColors::accentDark());
            painter.setBrush(led);
        } else {
            QRadialGradient led(r.center() - QPointF(1.5, 1.5), 7);
            led.setColorAt(0, QColor(0x5A, 0x5E, 0x64));
            led.setColorAt(1, QColor(0x16, 0x17, 0x19));
            painter.setBrush(led);
        }
        // Shared by both states: the brush set above decides whether the lamp looks lit.
        painter.drawEllipse(r);
        return image;
    }
    painter.setPen(QPen(on ? lit : QColor(Qt::black), 1));
    painter.setBrush(on ? QColor(0x1C, 0x2A, 0x0A) : QColor(0x14, 0x15, 0x17));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    GlyphPainter::paint(painter, Glyph::Tracks, QRectF(4, 4, 8, 8),
                        on ? lit : SkinColors::glyphOff(), false);
    return image;
}

QImage TreeArt::branchMark(bool open)
{
    QImage image = SkinCanvas::create({branchSize, branchSize}, SkinColors::treeBase());
    QPainter painter(&image);
    GlyphPainter::paint(painter, open ? Glyph::ArrowDown : Glyph::ArrowRight, QRectF(5, 5, 10, 10),
                        open ? SkinColors::accent() : SkinColors::glyphOff(), false);
    return image;
}

QImage TreeArt::zabuMark()
{
    QImage image = SkinCanvas::create({markSize, markSize}, Qt::transparent);
    QPainter painter(&image);
    LogoPainter::paint(painter, QRectF(0, 0, markSize, markSize), LogoPainter::Badge::Round);
    return image;
}
