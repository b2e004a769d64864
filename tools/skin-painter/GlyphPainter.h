#ifndef GLYPHPAINTER_H
#define GLYPHPAINTER_H

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Symbols printed on the keys and icons, drawn as vectors so one shape serves every size.
enum class Glyph
{
    None,
    Play,
    Pause,
    Stop,
    Previous,
    Next,
    Eject,
    Speaker,
    SpeakerMuted,
    RepeatOne,
    RepeatAll,
    Shuffle,
    Faders,
    Sparkle,
    Question,
    Plus,
    Minus,
    Cross,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Undo,
    Redo,
    Shrink,
    Expand,
    MenuBars,
    ListLines,
    Tracks,
    Note,
    Dots,
    Exclamation,
};

// A glyph as what is filled plus what is stroked (round caps), in image coordinates.
struct GlyphShape
{
    QPainterPath fill;
    QPainterPath stroke;
    qreal strokeWidth = 0;
};

class GlyphPainter
{
public:
    // The glyph fitted into box (the box is the glyph's em square).
    static GlyphShape shape(Glyph glyph, const QRectF& box);
    // Paints the glyph; a glow adds a soft halo of the same colour, the look of a lit key.
    static void paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color,
                      bool glow);
    static void paint(QPainter& painter, const GlyphShape& shape, const QColor& color, bool glow);
};

#endif
