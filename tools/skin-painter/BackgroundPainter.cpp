#include "BackgroundPainter.h"

#include "GlyphPainter.h"
#include "LogoPainter.h"
#include "SkinCanvas.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "SkinLayout.h"
#include "SurfacePainter.h"

#include <QPainter>

namespace {

using SkinLayout::PlacedButton;

// The panels of the main window, each around the widgets it holds.
const QRectF displayPanel(48, 42, 310, 233);
// Also a filter: paintWells gives no well to a button lying wholly inside this screen.
const QRect screenWell(56, 72, 292, 144);
const QRectF consolePanel(58, 277, 288, 141);
const QRectF volumeWell(280, 286, 56, 85);
const QRectF panePanel(424, 50, 298, 368);
// The pane panel shrunk by 4 on every side (424 + 4 = 428, 298 - 8 = 290), which leaves an even
// rim.
const QRectF paneWell(428, 54, 290, 360);

// A third of the shorter side, capped at 6, plus 1: a 34 by 34 key gives 7, a 13 by 138 key gives
// 4.33 + 1 = 5.33.
qreal keyRadius(const QRect& r)
{
    return qMin(6.0, qMin(r.width(), r.height()) / 3.0) + 1;
}

// Cuts a well for each button that is always shown. Buttons wholly inside skipInside or the screen
// are left out, since a recess already lies behind them; one that only overlaps the edge still
// gets its own well.
void paintWells(SurfacePainter& surface, const QVector<PlacedButton>& buttons,
                const QRectF& skipInside)
{
    for (const PlacedButton& b : buttons) {
        if (b.shown != SkinLayout::Shown::Always || skipInside.contains(b.rect) ||
            QRectF(screenWell).contains(b.rect))
            continue;
        surface.well(b.rect, keyRadius(b.rect));
    }
}

void paintBrand(QPainter& painter, SurfacePainter& surface)
{
    LogoPainter::paint(painter, QRectF(46, 11, 26, 26), LogoPainter::Badge::Round);
    const QFont brand = SkinFonts::brand(19);
    painter.setFont(brand);
    // The dark copy goes down first and one unit higher, so that only its upper edge shows past
    // the accent text.
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawText(QRectF(80, 9, 80, 30), Qt::AlignLeft | Qt::AlignVCenter, "ZABU");
    painter.setPen(SkinColors::accent());
    painter.drawText(QRectF(80, 10, 80, 30), Qt::AlignLeft | Qt::AlignVCenter, "ZABU");
    surface.engrave(QRectF(141, 10, 120, 30), "PLAYER", SkinFonts::brand(19),
                    Qt::AlignLeft | Qt::AlignVCenter, QColor(0xC8, 0xCC, 0xD2));
}

// The music-site link: a lit note in a badge, with its caption underneath.
void paintMusicBadge(QPainter& painter, SurfacePainter& surface)
{
    const QRectF area = SkinLayout::musicLabel();
    const QRectF badge(area.center().x() - 15, area.top() + 1, 30, 30);
    surface.recess(badge, 15, QColor(0x0C, 0x0D, 0x0F));
    painter.setPen(QPen(SkinColors::accent(150), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(badge.adjusted(2.5, 2.5, -2.5, -2.5));
    GlyphPainter::paint(painter, Glyph::Note, badge.adjusted(8, 7, -8, -9), SkinColors::accent(),
                        true);
    // Bold: on the lit top of the body thin 7-pixel strokes blur into it.
    const QFont caption = SkinFonts::label(8);
    surface.engrave(QRectF(area.left() - 2, area.top() + 33, area.width() + 4, 11), "MORE MUSIC",
                    caption, Qt::AlignCenter, SkinColors::engraving());
}

void paintDisplay(SurfacePainter& surface)
{
    surface.recess(displayPanel, 10, SkinColors::panel());
    surface.engrave(QRectF(60, 48, 60, 20), "VIEWER", SkinFonts::small(8),
                    Qt::AlignLeft | Qt::AlignVCenter, SkinColors::engraving());
    surface.recess(screenWell, 4, QColor(0x04, 0x04, 0x05));
    surface.recess(QRectF(SkinLayout::timeSlider()).adjusted(-4, -3, 4, 3), 4, SkinColors::well());
    // The title and the time share one display, so their rectangles are joined before the margin
    // is added.
    const QRectF info = QRectF(SkinLayout::titleBox())
                            .united(QRectF(SkinLayout::timeLabel()))
                            .adjusted(-5, -4, 4, 3);
    surface.lcd(info);
}

void paintConsole(QPainter& painter, SurfacePainter& surface)
{
    surface.recess(consolePanel, 10, SkinColors::panel());
    surface.recess(volumeWell, 4, SkinColors::well());
    // The caption strip runs from 278 to 287, just over the top edge of the well, so the well must
    // be drawn before it.
    surface.engrave(QRectF(volumeWell.left(), consolePanel.top() + 1, volumeWell.width(), 9),
                    "VOLUME", SkinFonts::small(7), Qt::AlignCenter, SkinColors::engraving());
    // Ticks at every quarter of the volume scale, beside the bars.
    const QRect slider = SkinLayout::volumeSlider();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // Quarter 4 lands 2 below the slider top and quarter 0 lands 2 above its end. Multiplying
        // before dividing keeps the integer rounding under one unit per tick.
        const int y = slider.top() + 2 + (slider.height() - 4) * (4 - quarter) / 4;
        painter.fillRect(QRect(int(volumeWell.right()) - 5, y, quarter % 2 ? 2 : 3, 1),
                         SkinColors::accent(quarter == 4 ? 200 : 90));
    }
    // The painter is shared, so smoothing goes back on for the drawing that follows.
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void paintPane(SurfacePainter& surface)
{
    surface.recess(panePanel, 10, SkinColors::panel());
    surface.recess(paneWell, 6, QColor(0x05, 0x05, 0x06));
}

void paintFooter(QPainter& painter, SurfacePainter& surface)
{
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.drawLine(QPointF(30, 426.5), QPointF(726, 426.5));
    painter.setPen(QPen(QColor(255, 255, 255, 22), 1));
    painter.drawLine(QPointF(30, 427.5), QPointF(726, 427.5));
    surface.engrave(QRectF(58, 432, 300, 24), "MULTITRACK MEDIA PLAYER", SkinFonts::small(9),
                    Qt::AlignLeft | Qt::AlignVCenter, SkinColors::engraving());
    surface.grille(QRectF(560, 434, 162, 22), 6, 1.5);
    surface.engrave(QRectF(424, 432, 130, 24), "ZP-3", SkinFonts::brand(11),
                    Qt::AlignLeft | Qt::AlignVCenter, SkinColors::engraving());
}

} // namespace

QImage BackgroundPainter::mainWindow()
{
    QImage image = SurfacePainter::canvas(SkinLayout::mainSize());
    QPainter painter(&image);
    SurfacePainter surface(painter);

    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, 755, 468), 20, 20);
    QPainterPath ear;
    ear.addRoundedRect(QRectF(736, 42, 36, 84), 8, 8);
    // The ear overlaps the body from 736 to 756; uniting the two paths gives one outline without a
    // seam between them.
    surface.body(shape.united(ear));

    for (const QPointF& c :
         {QPointF(16, 16), QPointF(740, 16), QPointF(16, 454), QPointF(740, 454)})
        surface.screw(c);
    paintBrand(painter, surface);
    paintMusicBadge(painter, surface);
    paintDisplay(surface);
    paintConsole(painter, surface);
    paintPane(surface);
    // Fills the gap between the display panel, ending at 358, and the pane, starting at 424, with
    // 8 free on either side.
    surface.grille(QRectF(366, 84, 50, 330), 7, 1.8);
    paintFooter(painter, surface);
    // Comes last so that the wells cut into the finished panels.
    paintWells(surface, SkinLayout::mainButtons(), paneWell);
    return image;
}

QImage BackgroundPainter::miniWindow()
{
    QImage image = SurfacePainter::canvas(SkinLayout::miniSize());
    QPainter painter(&image);
    SurfacePainter surface(painter);
    surface.roundedBody(SkinCanvas::logicalSize(image), 14);
    LogoPainter::paint(painter, QRectF(14, 8, 26, 26), LogoPainter::Badge::Round);
    surface.lcd(QRectF(SkinLayout::miniTitle()).adjusted(-4, -2, 4, 2));
    const QRect slider = SkinLayout::miniTimeSlider();
    // The height is fixed at 15 whatever the slider's own height; only the width follows the
    // slider.
    surface.recess(QRectF(slider.left() - 3, slider.top() - 1, slider.width() + 6, 15), 4,
                   SkinColors::well());
    surface.grille(QRectF(139, 62, 28, 32), 6, 1.4);
    // No filter here: each mini button gets a well. Keys lower than 20 take a radius of 4, where
    // keyRadius would give a 31 by 15 key 6.
    for (const PlacedButton& b : SkinLayout::miniButtons())
        surface.well(b.rect, b.rect.height() < 20 ? 4 : keyRadius(b.rect));
    return image;
}
