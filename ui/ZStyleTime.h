#ifndef ZSTYLETIME_H
#define ZSTYLETIME_H

#include <QPixmap>
#include <QProxyStyle>

// Draws the time sliders from the skin: the groove, its played part up to the handle, and the
// handle. Everything else, the slider metrics included, is the Windows style's.
class ZStyleTime : public QProxyStyle
{
    Q_OBJECT

public:
    ZStyleTime();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    QPixmap handle;
    QPixmap groove;
    QPixmap grooveOver;
};

#endif
