// The button images: one face per button, one file per state the windows ask for.
#include "KeyPainter.h"
#include "SkinCatalog.h"

namespace {

// One file to be made for a button: the ending of its name, the look to paint and the file format.
struct StateImage
{
    // Appended to the button's base name; it may be empty, as it is for the pane buttons'
    // mouse-over image.
    const char* suffix;
    KeyState state;
    ImageKind kind;
};

// One button with its files. The face is shared by all its states, so the pictures of a button
// differ only by what KeyPainter does with the state.
struct KeyEntry
{
    const char* folder;
    const char* base;
    KeyFace face;
    QVector<StateImage> states;
};

QVector<StateImage> offOverOn(ImageKind kind)
{
    return {
        {"Off", KeyState::Off, kind}, {"Over", KeyState::Over, kind}, {"On", KeyState::On, kind}};
}
// Two-image buttons whose second image is shown under the mouse, lit.
QVector<StateImage> offOn(ImageKind kind)
{
    return {{"Off", KeyState::Off, kind}, {"On", KeyState::On, kind}};
}
QVector<StateImage> offOver(ImageKind kind)
{
    return {{"Off", KeyState::Off, kind}, {"Over", KeyState::Over, kind}};
}
// The pane buttons name their mouse-over image after the button itself.
QVector<StateImage> paneOffOver(ImageKind kind)
{
    // For the base name Plus this gives PlusOff and plain Plus.
    return {{"Off", KeyState::Off, kind}, {"", KeyState::Over, kind}};
}
QVector<StateImage> paneOffOverOn(ImageKind kind)
{
    return {{"Off", KeyState::Off, kind}, {"", KeyState::Over, kind}, {"On", KeyState::On, kind}};
}

// Sets size, glyph and style; the remaining fields keep the defaults of KeyFace until one of the
// helpers below fills them.
KeyFace key(int w, int h, Glyph glyph, KeyStyle style = KeyStyle::Key)
{
    KeyFace face;
    face.size = {w, h};
    face.glyph = glyph;
    face.style = style;
    return face;
}

KeyFace labelled(int w, int h, Glyph glyph, const char* label, KeyStyle style = KeyStyle::Key)
{
    KeyFace face = key(w, h, glyph, style);
    face.label = QString::fromLatin1(label);
    return face;
}

// Takes the face by value and returns the changed copy, so helpers can be wrapped around key()
// inside the table.
KeyFace withOnGlyph(KeyFace face, Glyph onGlyph)
{
    face.onGlyph = onGlyph;
    return face;
}

KeyFace dangerous(KeyFace face)
{
    face.hot = SkinColors::danger();
    return face;
}

// Lit in amber, the colour a solo has on a mixing desk.
KeyFace cautioning(KeyFace face)
{
    face.hot = SkinColors::warning();
    return face;
}

QVector<KeyEntry> keyTable()
{
    const ImageKind bmp = ImageKind::Bmp;
    const ImageKind png = ImageKind::Png;
    const char* buttons = "Design/Buttons";
    const char* pane = "Design/PlayList";
    return {
        {buttons, "Play", key(35, 48, Glyph::Play), offOverOn(bmp)},
        {buttons, "Pause", key(34, 34, Glyph::Pause), offOverOn(bmp)},
        {buttons, "Stop", key(34, 34, Glyph::Stop), offOverOn(bmp)},
        {buttons, "RW", key(37, 40, Glyph::Previous), offOverOn(bmp)},
        {buttons, "FW", key(37, 40, Glyph::Next), offOverOn(bmp)},
        {buttons, "Load", key(34, 34, Glyph::Eject), offOverOn(bmp)},
        {buttons, "Mute", withOnGlyph(key(34, 34, Glyph::Speaker), Glyph::SpeakerMuted),
         offOverOn(bmp)},
        {buttons, "Repeat", key(34, 34, Glyph::RepeatOne), offOverOn(bmp)},
        {buttons, "Improvise", key(34, 34, Glyph::Sparkle), offOverOn(bmp)},
        {buttons, "MxVol", key(34, 34, Glyph::Faders), offOverOn(bmp)},
        // A mixing strip's switches, on the black under its plate.
        {buttons, "StripMute", dangerous(labelled(38, 24, Glyph::None, "MUTE")), offOverOn(png)},
        {buttons, "StripSolo", cautioning(labelled(38, 24, Glyph::None, "SOLO")), offOverOn(png)},
        {buttons, "Help", key(34, 34, Glyph::Question), offOverOn(bmp)},
        {buttons, "ConfigLast", key(34, 34, Glyph::Undo), offOverOn(bmp)},
        {buttons, "ConfigNext", key(34, 34, Glyph::Redo), offOn(bmp)},
        {buttons, "Mx", labelled(53, 36, Glyph::None, "MIX"), offOverOn(png)},
        {buttons,
         "Option",
         labelled(95, 36, Glyph::MenuBars, "Menu"),
         {{"Off", KeyState::Off, png}, {"Over", KeyState::Over, png}, {"On", KeyState::On, bmp}}},
        {buttons, "Back", key(13, 138, Glyph::ArrowLeft), offOn(png)},
        {buttons, "Next", key(13, 138, Glyph::ArrowRight), offOn(png)},
        {buttons, "Quit", dangerous(key(15, 31, Glyph::Cross)), offOn(png)},
        {buttons, "Reduce", key(15, 32, Glyph::Minus), offOn(png)},
        {buttons, "QuitFlat", dangerous(key(31, 15, Glyph::Cross, KeyStyle::Flat)), offOn(png)},
        {buttons, "ReduceFlat", key(32, 15, Glyph::Minus, KeyStyle::Flat), offOn(png)},
        {buttons, "Compact", key(36, 36, Glyph::Shrink), offOver(png)},
        {buttons, "Complete", key(36, 36, Glyph::Expand), offOver(png)},
        {buttons, "CloseTips", dangerous(key(20, 20, Glyph::Cross, KeyStyle::Flat)), offOver(png)},
        {pane, "PlayList", labelled(85, 36, Glyph::ListLines, "PLAYLIST", KeyStyle::Tab),
         paneOffOverOn(png)},
        {pane, "Zabu", labelled(85, 36, Glyph::Tracks, "ZABU", KeyStyle::Tab), paneOffOverOn(png)},
        {pane, "Plus", key(53, 36, Glyph::Plus), paneOffOver(png)},
        {pane, "Moins", key(53, 36, Glyph::Minus), paneOffOver(png)},
        {pane, "Manage", labelled(85, 36, Glyph::ListLines, "Manage"), paneOffOver(png)},
        {pane, "Random", key(36, 36, Glyph::Shuffle), paneOffOverOn(png)},
        {pane, "RepeatPL", key(34, 34, Glyph::RepeatAll), paneOffOverOn(bmp)},
        {pane, "Opt", key(36, 36, Glyph::Dots), paneOffOver(bmp)},
    };
}

} // namespace

// Flattens the table into one entry per button and state, in table order. Nothing is painted here;
// each entry carries a function that paints its picture when called.
QVector<SkinImage> SkinCatalog::keyImages()
{
    QVector<SkinImage> images;
    for (const KeyEntry& entry : keyTable()) {
        for (const StateImage& s : entry.states) {
            // Local copies for the function below to capture by value. The table is a temporary
            // that is gone when this method returns, so a captured reference to entry or s would
            // dangle.
            const KeyFace face = entry.face;
            const KeyState state = s.state;
            // Chosen per state and not per button, so Option gets transparent corners for Off and
            // Over but well corners for On.
            const Corners corners = s.kind == ImageKind::Bmp ? Corners::Well : Corners::Transparent;
            // Folder Design/Buttons, base Play and suffix Off give Design/Buttons/PlayOff. No file
            // extension is added here; the kind travels beside the name.
            images.append({QStringLiteral("%1/%2%3").arg(entry.folder, entry.base, s.suffix),
                           s.kind, [face, state, corners] {
                               // A list with a single image, as a key has just one size.
                               return QVector<QImage>{KeyPainter::paint(face, state, corners)};
                           }});
        }
    }
    return images;
}
