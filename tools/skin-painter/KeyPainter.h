#ifndef KEYPAINTER_H
#define KEYPAINTER_H

#include "GlyphPainter.h"
#include "SkinColors.h"

#include <QImage>
#include <QSize>
#include <QString>

enum class KeyState
{
    Off,
    Over,
    On
};

// Key: a raised hardware key. Tab: a pane header, lit by an underline. Flat: a small title-bar
// button without bevel.
enum class KeyStyle
{
    Key,
    Tab,
    Flat
};

// What is printed on one button; the state decides how it is lit.
struct KeyFace
{
    QSize size;
    Glyph glyph = Glyph::None;
    QString label;
    KeyStyle style = KeyStyle::Key;
    // Glyph shown in the On state instead of glyph (a struck speaker for mute).
    Glyph onGlyph = Glyph::None;
    QColor hot = SkinColors::accent();
};

// How the corners outside the rounded key are filled: BMP images cannot be transparent, so
// they carry the colour of the well the key sits in.
enum class Corners
{
    Transparent,
    Well
};

class KeyPainter
{
public:
    static QImage paint(const KeyFace& face, KeyState state, Corners corners);

private:
    static void paintBody(QPainter& painter, const KeyFace& face, KeyState state);
    static GlyphShape content(const KeyFace& face, KeyState state);
};

#endif
