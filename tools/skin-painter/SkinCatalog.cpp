/*
 * Builds the list of skin images as entries of resource name, file kind and paint function.
 * Listing paints nothing: an image comes into being when its function is called, so for painters
 * that start from a SkinCanvas the scale alive at that moment counts, not the one in force while
 * the list is built. images joins the three groups into a new list at each call. PreviewComposer
 * finds files by these same names with ":/" in front, so a renamed entry must be renamed there
 * too, or it turns up as missing.
 */
#include "SkinCatalog.h"

#include "ArtworkPainter.h"
#include "BackgroundPainter.h"
#include "SliderArt.h"
#include "TreeArt.h"

namespace {

// Wraps a painter of one image so that it returns a vector, the form the multi-frame icon needs as
// well. paint is captured by copy because the entry outlives this call.
SkinImage single(const QString& resource, ImageKind kind, std::function<QImage()> paint)
{
    return {resource, kind, [paint] { return QVector<QImage>{paint()}; }};
}

} // namespace

QVector<SkinImage> SkinCatalog::images()
{
    // The order of the list is keys, sliders, pictures.
    return keyImages() + sliderImages() + pictureImages();
}

// Nine entries are written out; the loops below add 12 arrows and 24 scrollbar pieces, 45 in all.
QVector<SkinImage> SkinCatalog::sliderImages()
{
    const ImageKind bmp = ImageKind::Bmp;
    const ImageKind png = ImageKind::Png;
    const QString sliders = QStringLiteral("Design/Sliders/");
    QVector<SkinImage> images = {
        single(sliders + "TimeGroove", bmp, SliderArt::timeGroove),
        single(sliders + "TimeGrooveOver", bmp, SliderArt::timeGroovePlayed),
        single(sliders + "TimeHandle", bmp, SliderArt::timeHandle),
        single(sliders + "MixGroove", png, SliderArt::mixGroove),
        single(sliders + "MixHandle", png, [] { return SliderArt::mixHandle(KeyState::Off); }),
        single(sliders + "MixHandleOver", png, [] { return SliderArt::mixHandle(KeyState::Over); }),
        single(sliders + "MixBG", bmp, SliderArt::mixStrip),
        single(sliders + "ScrollH", bmp, [] { return SliderArt::scrollGroove(Qt::Horizontal); }),
        single(sliders + "ScrollV", bmp, [] { return SliderArt::scrollGroove(Qt::Vertical); }),
    };

    // Pairs a name ending with the state to paint. KeyState::On goes by the ending "Press" here,
    // and the resting state has no ending.
    struct Variant
    {
        const char* suffix;
        KeyState state;
    };
    const Variant variants[] = {
        {"", KeyState::Off}, {"Over", KeyState::Over}, {"Press", KeyState::On}};
    // The alignment tells scrollArrow which side the arrow belongs to.
    const std::pair<const char*, Qt::Alignment> ends[] = {{"ScrollLeft", Qt::AlignLeft},
                                                          {"ScrollRight", Qt::AlignRight},
                                                          {"ScrollTop", Qt::AlignTop},
                                                          {"ScrollBottom", Qt::AlignBottom}};
    for (const auto& end : ends) {
        for (const Variant& v : variants) {
            // Plain local copies go into the lambda by value, since it runs long after the loop
            // variables are gone.
            const Qt::Alignment side = end.second;
            const KeyState state = v.state;
            images.append(single(sliders + end.first + v.suffix, png,
                                 [side, state] { return SliderArt::scrollArrow(side, state); }));
        }
    }

    using Piece = SliderArt::HandlePiece;
    const std::pair<const char*, Piece> pieces[] = {{"HandleBegin", Piece::Begin},
                                                    {"HandlePart", Piece::Part},
                                                    {"HandleCenter", Piece::Center},
                                                    {"HandleEnd", Piece::End}};
    // Horizontal pieces are BMP, vertical ones PNG.
    const std::tuple<const char*, Qt::Orientation, ImageKind> orientations[] = {
        {"Hor", Qt::Horizontal, bmp}, {"Ver", Qt::Vertical, png}};
    // Names are put together as orientation, piece and state, from "Scrollbar/HorHandleBegin" to
    // "Scrollbar/VerHandleEndPress". The file kind travels with the orientation, so a new piece
    // gets both kinds without further code.
    for (const auto& [prefix, orientation, kind] : orientations) {
        for (const auto& piece : pieces) {
            for (const Variant& v : variants) {
                // The structured bindings are copied to named locals first, because C++17 does not
                // let a lambda capture a binding itself.
                const Qt::Orientation o = orientation;
                const Piece p = piece.second;
                const KeyState state = v.state;
                images.append(
                    single(sliders + "Scrollbar/" + prefix + piece.first + v.suffix, kind,
                           [o, p, state] { return SliderArt::scrollHandle(o, p, state); }));
            }
        }
    }
    return images;
}

// In the track names "Over" comes before "Zabu", and the flag passed to trackMark is true for the
// names with "Over". TopLine and BottomLine share one painter but stay two entries, so two files
// come from the same picture.
QVector<SkinImage> SkinCatalog::pictureImages()
{
    const ImageKind bmp = ImageKind::Bmp;
    const ImageKind png = ImageKind::Png;
    using Track = TreeArt::Track;
    const QString tree = QStringLiteral("Design/TreeView/");
    const QString windows = QStringLiteral("Design/Windows/");
    return {
        single(tree + "Track", bmp, [] { return TreeArt::trackMark(Track::Plain, false); }),
        single(tree + "TrackOver", bmp, [] { return TreeArt::trackMark(Track::Plain, true); }),
        single(tree + "TrackZabu", bmp,
               [] { return TreeArt::trackMark(Track::Multitrack, false); }),
        single(tree + "TrackOverZabu", bmp,
               [] { return TreeArt::trackMark(Track::Multitrack, true); }),
        single(tree + "Open", bmp, [] { return TreeArt::branchMark(true); }),
        single(tree + "Close", bmp, [] { return TreeArt::branchMark(false); }),
        single(tree + "Zabu", png, TreeArt::zabuMark),
        single(windows + "Background", png, BackgroundPainter::mainWindow),
        single(windows + "miniBackground", png, BackgroundPainter::miniWindow),
        single(windows + "tipsBackground", png, ArtworkPainter::tipsBackground),
        single(windows + "About", png, ArtworkPainter::about),
        single(windows + "TopLine", png, ArtworkPainter::paneLine),
        single(windows + "BottomLine", png, ArtworkPainter::paneLine),
        single(windows + "MuteIcon", png, ArtworkPainter::muteIcon),
        single(windows + "RepeatIcon", png, ArtworkPainter::repeatIcon),
        single(windows + "Warning", png, ArtworkPainter::warning),
        {QStringLiteral("Icon"), ImageKind::Ico,
         [] {
             // The icon bypasses single because one entry has to deliver six frames, from 16 to
             // 128, in rising order. Code that takes the first frame alone would get the smallest.
             QVector<QImage> frames;
             for (const int size : {16, 24, 32, 48, 64, 128})
                 frames.append(ArtworkPainter::icon(size));
             return frames;
         }},
        single("Logo", png, ArtworkPainter::logo),
        single("DefaultViewer", png, ArtworkPainter::defaultViewer),
    };
}
