#ifndef ZSTYLESCROLL_H
#define ZSTYLESCROLL_H

#include <QCommonStyle>
#include <QPixmap>

class QStyleOptionSlider;

// Draws scroll bars wholly from skin images: groove, arrow buttons and a handle that is one
// stretched image or five pieces that take any length. One instance is shared by every skinned
// view; images may be replaced at any time and show at the next repaint.
class ZStyleScroll : public QCommonStyle
{
    Q_OBJECT

public:
    struct SHandlePixmaps
    {
        QPixmap begin;
        QPixmap center;
        QPixmap partBefore;
        QPixmap partAfter;
        QPixmap end;
    };

    // The pressed images are kept with the others but the skin has no pressed look yet.
    struct SScrollPixmaps
    {
        QPixmap handle;
        QPixmap handlePress;
        QPixmap handleOver;
        QPixmap groove;
        QPixmap lessButton;
        QPixmap lessButtonPress;
        QPixmap lessButtonOver;
        QPixmap moreButton;
        QPixmap moreButtonPress;
        QPixmap moreButtonOver;
        SHandlePixmaps handleParts;
        SHandlePixmaps handlePartsPress;
        SHandlePixmaps handlePartsOver;
    };

    ZStyleScroll();

    // Any orientation but Qt::Horizontal selects the vertical set.
    void setHandlePixmaps(Qt::Orientation orientation, const QPixmap& normal, const QPixmap& press,
                          const QPixmap& over);
    void setLessButtonPixmaps(Qt::Orientation orientation, const QPixmap& normal,
                              const QPixmap& press, const QPixmap& over);
    void setMoreButtonPixmaps(Qt::Orientation orientation, const QPixmap& normal,
                              const QPixmap& press, const QPixmap& over);
    void setGroovePixmap(Qt::Orientation orientation, const QPixmap& groove);
    // A complete five-piece set is drawn in preference to the single handle image.
    void setHandlePixmaps(Qt::Orientation orientation, const QPixmap& begin,
                          const QPixmap& partBefore, const QPixmap& center,
                          const QPixmap& partAfter, const QPixmap& end);
    void setHandlePressPixmaps(Qt::Orientation orientation, const QPixmap& begin,
                               const QPixmap& partBefore, const QPixmap& center,
                               const QPixmap& partAfter, const QPixmap& end);
    void setHandleOverPixmaps(Qt::Orientation orientation, const QPixmap& begin,
                              const QPixmap& partBefore, const QPixmap& center,
                              const QPixmap& partAfter, const QPixmap& end);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    SScrollPixmaps& pixmaps(Qt::Orientation orientation);
    const SScrollPixmaps& pixmaps(Qt::Orientation orientation) const;
    static bool handlePixmapsAreValid(const SHandlePixmaps* parts);
    static void drawHandle(QPainter* painter, const QRect& handleRect, const QPixmap& single,
                           const SHandlePixmaps* parts, Qt::Orientation orientation);
    void drawScrollbarControl(const QStyleOptionSlider* option, QPainter* painter,
                              const QWidget* widget, const QRect& lessRect, const QRect& moreRect,
                              const SScrollPixmaps* images) const;

    SScrollPixmaps m_horizontal;
    SScrollPixmaps m_vertical;
};

#endif
