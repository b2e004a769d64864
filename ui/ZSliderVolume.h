#ifndef ZSLIDERVOLUME_H
#define ZSLIDERVOLUME_H

#include <QBrush>
#include <QColor>
#include <QSlider>

// The volume control: a vertical 0-100 slider drawn as a wedge of thin bars, lit by a gradient
// up to the level. While the mouse is over it, the bars below the pointer take the hover colour
// and a tooltip shows the value there; a mouse release sets the value.
class ZSliderVolume : public QSlider
{
    Q_OBJECT

public:
    // The first two are the position the owner moves the slider to; they are not used here.
    ZSliderVolume(int, int, int maxWidth, int barHeight, int barCount, int barGap, int hoverRed,
                  int hoverGreen, int hoverBlue, int offRed, int offGreen, int offBlue,
                  int startRed, int startGreen, int startBlue, int endRed, int endGreen,
                  int endBlue, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void setColors(int r1, int g1, int b1, int r2, int g2, int b2, int r3, int g3, int b3, int r4,
                   int g4, int b4);
    // Needs the colours: the gradient steps are derived from them.
    void setConst(int maxWidth_, int barHeight_, int barCount_, int barGap_);
    int WidthRect(int i) const;

    QColor levelColor;
    QColor offColor;
    QColor hoverColor;
    QColor startColor;
    QColor endColor;
    int barCount = 0;
    int stepRed = 0;
    int stepGreen = 0;
    int stepBlue = 0;
    int maxWidth = 0;
    int barHeight = 0;
    int barGap = 0;
    int totalHeight = 0;
    int hoverY;
    int levelY;
    QBrush brush;

private:
    // What a screen reader reads as the value: "48 %".
    void showValueText(int value);
    // Value for a y inside the widget: the top is the maximum, the bottom the minimum.
    int valueAtY(int y) const;
    QColor gradientColor(int i) const;
};

#endif
