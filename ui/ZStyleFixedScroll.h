#ifndef ZSTYLEFIXEDSCROLL_H
#define ZSTYLEFIXEDSCROLL_H

#include <QCommonStyle>
#include <QPixmap>

// A scroll bar of one orientation drawn from seven fixed skin images: arrow buttons at their
// own size, a stretched groove and a stretched handle, each with an active look underneath.
// ZStyleHScroll and ZStyleVScroll name the images.
class ZStyleFixedScroll : public QCommonStyle
{
    Q_OBJECT

public:
    struct ImageNames
    {
        const char* handle;
        const char* groove;
        const char* handleOver;
        const char* forward;
        const char* backward;
        const char* forwardOver;
        const char* backwardOver;
    };

    explicit ZStyleFixedScroll(const ImageNames& names);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    QPixmap m_handle;
    QPixmap m_groove;
    QPixmap m_handleOver;
    QPixmap m_forward;
    QPixmap m_backward;
    QPixmap m_forwardOver;
    QPixmap m_backwardOver;
};

#endif
