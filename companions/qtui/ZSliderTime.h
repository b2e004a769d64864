#ifndef ZSLIDERTIME_H
#define ZSLIDERTIME_H

#include <QSlider>

// A position slider: a press anywhere on the groove jumps there (no page stepping) and dragging
// follows the pointer. Every position the user chooses, by mouse, keys or wheel, is announced as
// a fraction of the range through sliderMoved(double); programmatic setValue() is not.
class ZSliderTime : public QSlider
{
    Q_OBJECT

public:
    explicit ZSliderTime(QWidget* parent = nullptr);

    // What a screen reader reads as the slider's value ("0:07 of 0:40", "−6 dB"): the number
    // alone says nothing of the unit. Announced only when it changes.
    void setValueText(const QString& text);
    // Marks the loop's points on the groove, as fractions of the range; a negative one is not
    // shown. Between two marks the groove is tinted.
    void setMarks(double from, double to);
    double markFrom() const { return m_markFrom; }
    double markTo() const { return m_markTo; }
    // Where the fraction lies on the widget, where the handle's centre would be.
    int xOf(double fraction) const;

signals:
    void valueTextChanged(const QString& text);
    // 0 at the minimum, 1 at the maximum. Distinct from QAbstractSlider::sliderMoved(int).
    void sliderMoved(double fraction);
    // A context menu was asked for at fraction (0..1) of the range, at global.
    void menuAsked(double fraction, const QPoint& global);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Announces the position when it is no longer before.
    void emitIfChanged(int before);

private:
    // The groove the handle runs in, the handle's length along it, and which way values run.
    struct Track
    {
        QRect groove;
        int handleLength = 1;
        bool upsideDown = false;
    };
    Track track() const;
    int valueAt(const QPoint& pos) const;
    double fraction() const;

    bool m_dragging = false;
    double m_markFrom = -1.0;
    double m_markTo = -1.0;
};

#endif
