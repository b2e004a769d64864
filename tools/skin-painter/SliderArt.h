#ifndef SLIDERART_H
#define SLIDERART_H

#include "KeyPainter.h"

#include <QImage>
#include <Qt>

// Grooves and handles of the time and mixing sliders, the strip behind a mixing slider, and
// the pieces of the scroll bars (18 pixels thick, the extent the scroll style reports).
class SliderArt
{
public:
    static QImage timeGroove();
    static QImage timeGroovePlayed();
    static QImage timeHandle();

    static QImage mixGroove();
    static QImage mixHandle(KeyState state);
    static QImage mixStrip();

    // Arrow button at one end of a scroll bar; Qt::AlignLeft/Right/Top/Bottom names the end.
    static QImage scrollArrow(Qt::Alignment end, KeyState state);
    static QImage scrollGroove(Qt::Orientation orientation);

    enum class HandlePiece
    {
        Begin,
        Part,
        Center,
        End
    };
    static QImage scrollHandle(Qt::Orientation orientation, HandlePiece piece, KeyState state);

    // Sizes the slider styles and the mixing strip place these images at.
    static constexpr int scrollExtent = 18;
    static constexpr int timeGrooveWidth = 258;
    static constexpr int mixSliderLength = 208;
};

#endif
