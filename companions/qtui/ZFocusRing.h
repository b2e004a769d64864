#ifndef ZFOCUSRING_H
#define ZFOCUSRING_H

#include <QPointer>
#include <QWidget>

// The mark of keyboard focus in a skinned window: a ring around the control that has the focus,
// drawn above every other child so neighbours cannot hide it, and only while the focus came
// from the keyboard (Tab, Shift+Tab, a shortcut, or a key pressed on the focused control); a
// click leaves no ring. Two bands, light inside a dark rim, so that one of them stands out on
// any skin. One ring per window; it lets the mouse through.
class ZFocusRing : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Margin = 4; // outside the control, in pixels
    static constexpr int LightBand = 2;
    static constexpr int DarkBand = 1;

    // Qt drops the filters of a ring that goes, whichever goes first: it or QApplication.
    explicit ZFocusRing(QWidget* window);

    // The control the ring is drawn around, null while none is marked.
    QWidget* target() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* widget, bool marked);
    void watchChain(bool on);
    void place();

    QPointer<QWidget> m_focused;
    bool m_marked = false;
};

#endif
