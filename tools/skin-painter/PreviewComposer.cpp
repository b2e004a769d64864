/*
 * Builds preview pictures of both windows from the image files on disk, not from compiled-in
 * resources. The constructor maps resource names to file paths; image loads a file at each request
 * and notes failures in m_missing. mainWindow and miniWindow hand a paint function to stacked,
 * which calls it twice with a shifted origin, once for each mock-up. Positions come from
 * SkinLayout, so the painting code works in window coordinates. The files must be written before a
 * window is painted, and missing() tells something only afterwards.
 */
#include "PreviewComposer.h"

#include "SkinCatalog.h"
#include "SkinColors.h"
#include "SkinFonts.h"
#include "SkinLayout.h"
#include "SkinWriter.h"

#include <QDir>
#include <QPainter>
#include <QtMath>

namespace {

// The page colour lies behind both mock-ups; gap is the margin around and between them, in pixels.
const QColor page(0x5C, 0x64, 0x70);
const int gap = 16;

// Width of bar i of the volume wedge (the volume slider's own formula).
int volumeBarWidth(int i)
{
    // Bars widen with i on a logarithmic curve: bar 1 comes out 1 wide, bar 19 comes out 48. The
    // logarithm needs x above 0; bar 19 still has about 0.79, but i = 21 would make it negative,
    // so more bars need other constants.
    const double b = 45, c = 2, g = 2, total = 78;
    const double x = (total - c * (i + 2) - g * i) * 8 / (total - c) + 1;
    return int(b - (std::log(x) * (b - 1) / std::log(9.0) + 1));
}

} // namespace

// Only paths are worked out here; no image is read yet. The ":/" prefix makes the keys match the
// names the painting code asks for.
PreviewComposer::PreviewComposer(const QString& resourceDir)
{
    for (const SkinImage& image : SkinCatalog::images())
        m_files.insert(":/" + image.resource,
                       QDir(resourceDir).filePath(SkinWriter::relativePath(image)));
}

// A name that is not in the catalog gives an empty path and so a null image, and is noted just
// like an unreadable file. The contains test keeps one entry per name although images are
// requested repeatedly. The list is mutable because the painting methods are const.
QImage PreviewComposer::image(const QString& resource) const
{
    const QImage loaded(m_files.value(resource));
    if (loaded.isNull() && !m_missing.contains(resource))
        m_missing.append(resource);
    return loaded;
}

// Two mock-ups of a window, one above the other, on a neutral page.
QImage PreviewComposer::stacked(const QSize& window,
                                const std::function<void(QPainter&, int)>& paint) const
{
    // For a window of 500 by 100 the page is 532 by 248: the mock-ups start at y = 16 and y = 132,
    // and the second ends 16 above the lower edge.
    QImage preview(window.width() + 2 * gap, 2 * window.height() + 3 * gap,
                   QImage::Format_ARGB32_Premultiplied);
    preview.fill(page);
    QPainter painter(&preview);
    for (int index = 0; index < 2; ++index) {
        // Saving and restoring keeps the shift, font and pen of the first mock-up from reaching
        // the second.
        painter.save();
        painter.translate(gap, gap + index * (window.height() + gap));
        paint(painter, index);
        painter.restore();
    }
    return preview;
}

QImage PreviewComposer::mainWindow() const
{
    return stacked(SkinLayout::mainSize(), [this](QPainter& painter, int index) {
        paintMain(painter, index == 0 ? Pane::PlayList : Pane::TrackTree);
    });
}

QImage PreviewComposer::miniWindow() const
{
    return stacked(SkinLayout::miniSize(),
                   [this](QPainter& painter, int index) { paintMini(painter, index == 1); });
}

// The background goes first because everything else is drawn over it. The pane also picks the
// sample state: PlayList stands for an idle player, TrackTree for a playing one.
void PreviewComposer::paintMain(QPainter& painter, Pane pane) const
{
    using SkinLayout::Shown;
    painter.drawImage(0, 0, image(":/Design/Windows/Background"));
    painter.drawImage(SkinLayout::viewer(), image(":/DefaultViewer"));
    paintTimeSlider(painter, SkinLayout::timeSlider(), pane == Pane::PlayList ? 0 : 0.42);
    paintVolume(painter, pane == Pane::PlayList ? 80 : 45);
    paintList(painter, pane);
    for (const QRect& line : {SkinLayout::topLine(), SkinLayout::bottomLine()})
        painter.drawImage(line.topLeft(), image(":/Design/Windows/BottomLine"));

    painter.setFont(SkinFonts::small(8));
    painter.setPen(Qt::white);
    painter.drawText(SkinLayout::indexLabel(), Qt::AlignRight | Qt::AlignVCenter, "1 / 2");
    QFont media(QStringLiteral("DejaVu Sans"));
    media.setPointSize(8);
    painter.setFont(media);
    painter.drawText(SkinLayout::titleBox(), Qt::AlignLeft | Qt::AlignVCenter,
                     pane == Pane::PlayList ? "No file loaded" : "Band - Song of the Zabu");
    media.setBold(true);
    painter.setFont(media);
    painter.setPen(SkinColors::accent());
    painter.drawText(SkinLayout::timeLabel(), Qt::AlignRight | Qt::AlignVCenter,
                     pane == Pane::PlayList ? "00:00" : "01:42");
    if (pane == Pane::TrackTree) {
        painter.drawImage(SkinLayout::muteIcon().topLeft(), image(":/Design/Windows/MuteIcon"));
        painter.drawImage(SkinLayout::repeatIcon().topLeft(), image(":/Design/Windows/RepeatIcon"));
    }

    // States worth seeing in place: the shown pane's tab is checked; the second mock-up plays,
    // muted, repeating, with the mouse over the next key.
    const QHash<QString, QString> lit =
        pane == Pane::PlayList
            ? QHash<QString, QString>{{"playListButton", ":/Design/PlayList/PlayListOn"},
                                      {"rdmButton", ":/Design/PlayList/RandomOn"},
                                      {"stopButton", ":/Design/Buttons/StopOver"}}
            : QHash<QString, QString>{{"zabuButton", ":/Design/PlayList/ZabuOn"},
                                      {"playButton", ":/Design/Buttons/PlayOn"},
                                      {"muteButton", ":/Design/Buttons/MuteOn"},
                                      {"repeatButton", ":/Design/Buttons/RepeatOn"},
                                      {"improviseButton", ":/Design/Buttons/ImproviseOn"},
                                      {"FWButton", ":/Design/Buttons/FWOver"},
                                      {"nextButton", ":/Design/Buttons/NextOn"}};
    const Shown hiddenPane = pane == Pane::PlayList ? Shown::TrackTreePane : Shown::PlayListPane;
    // Buttons of the other pane are skipped, since they do not belong to this mode. A button
    // without an entry in lit falls back to its off image, so lit lists just the exceptions, keyed
    // by button name.
    for (const SkinLayout::PlacedButton& b : SkinLayout::mainButtons()) {
        if (b.shown == Shown::Never || b.shown == hiddenPane)
            continue;
        painter.drawImage(b.rect.topLeft(), image(lit.value(b.name, b.offImage)));
    }
}

void PreviewComposer::paintMini(QPainter& painter, bool lit) const
{
    painter.drawImage(0, 0, image(":/Design/Windows/miniBackground"));
    QFont media(QStringLiteral("DejaVu Sans"));
    media.setPointSize(8);
    painter.setFont(media);
    painter.setPen(Qt::white);
    painter.drawText(SkinLayout::miniTitle(), Qt::AlignLeft | Qt::AlignVCenter,
                     lit ? "Band - Song of the Zabu" : "No file loaded");
    paintTimeSlider(painter, SkinLayout::miniTimeSlider(), lit ? 0.6 : 0);
    for (const SkinLayout::PlacedButton& b : SkinLayout::miniButtons()) {
        // At rest the off image stands; the lit mock-up replaces it for two keys.
        QString shown = b.offImage;
        if (lit && b.name == "playButton")
            shown = ":/Design/Buttons/PlayOn";
        if (lit && b.name == "switchButton")
            shown = ":/Design/Buttons/CompleteOver";
        painter.drawImage(b.rect.topLeft(), image(shown));
    }
}

void PreviewComposer::paintTimeSlider(QPainter& painter, const QRect& slider, double position) const
{
    // As the time style draws it: groove two rows down, played part up to the handle.
    const QImage handle = image(":/Design/Sliders/TimeHandle");
    // The handle's own width is taken off the travel, so position 1 puts its right edge on the
    // slider's. With a slider of 310 and a handle of 10, position 0.5 gives x = 150.
    const int x = int((slider.width() - handle.width()) * position);
    painter.drawImage(slider.topLeft() + QPoint(0, 2), image(":/Design/Sliders/TimeGroove"));
    const QImage played = image(":/Design/Sliders/TimeGrooveOver");
    // The played image is scaled to x columns, and the handle drawn last covers its end.
    if (x > 0)
        painter.drawImage(QRect(slider.left(), slider.top() + 2, x, played.height()), played);
    painter.drawImage(slider.topLeft() + QPoint(x, 0), handle);
}

void PreviewComposer::paintVolume(QPainter& painter, int value) const
{
    const QRect r = SkinLayout::volumeSlider();
    // Multiplying before dividing keeps the integer division from dropping the value to 0. At a
    // height of 80 and a value of 80 levelY is 16: bars 0 to 15, at y 78 to 18, are coloured and
    // the four above are grey.
    const int levelY = r.height() - r.height() * value / 100;
    painter.save();
    // Bars reaching past the slider's rectangle are cut off here; the restore below lifts the clip
    // again.
    painter.setClipRect(r);
    for (int i = 0; i < 20; ++i) {
        const int y = 78 - i * 4;
        const QColor color =
            levelY < y ? QColor(22 + 6 * i, 37 + 10 * i, 0) : QColor(100, 100, 100);
        painter.fillRect(QRect(r.left(), r.top() + y, volumeBarWidth(i), 2), color);
    }
    painter.restore();
}

void PreviewComposer::paintList(QPainter& painter, Pane pane) const
{
    const QRect area = SkinLayout::listPane();
    painter.fillRect(area, Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    const QStringList titles = {"Song of the Zabu", "Night Drive", "Open Strings", "Copper Sky",
                                "Low Tide"};
    for (int row = 0; row < titles.size(); ++row) {
        const QRect line(area.left(), area.top() + 2 + row * 20, area.width(), 20);
        const bool current = row == 0;
        if (pane == Pane::PlayList) {
            painter.setPen(current ? SkinColors::accent() : QColor(0xCC, 0xCC, 0xCC));
            painter.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString("%1.   %2").arg(row + 1).arg(titles[row]));
            // The minutes are padded by nothing, the seconds to two digits: row 4 gives 17 * 4 %
            // 60 = 8 and shows 7:08.
            painter.drawText(line.adjusted(0, 0, -50, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QString("%1:%2").arg(3 + row).arg(17 * row % 60, 2, 10, QChar('0')));
            continue;
        }
        const bool group = row == 1;
        // The item starts 20 in, leaving room for the branch mark, and is one pixel short above
        // and below, so neighbours stay 2 apart.
        painter.fillRect(line.adjusted(20, 1, 0, -1), SkinColors::treeItem());
        if (group)
            painter.drawImage(line.left(), line.top(), image(":/Design/TreeView/Open"));
        // Of the five rows just row 2 gets the plain mark and grey text; the others show the lit
        // pair.
        painter.drawImage(
            line.left() + 22, line.top() + 2,
            image(row % 3 == 2 ? ":/Design/TreeView/Track" : ":/Design/TreeView/TrackOver"));
        painter.setPen(row % 3 == 2 ? QColor(0xCC, 0xCC, 0xCC) : SkinColors::accent());
        painter.drawText(line.adjusted(44, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         group ? "Rhythm section" : QString("Track %1").arg(row + 1));
    }
}
