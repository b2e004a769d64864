#ifndef ZLEVELMETER_H
#define ZLEVELMETER_H

#include <QColor>
#include <QWidget>

// The skin's colours of a level meter (the defaults are the player's skin): the bar is low up to
// ZLevelMeter::WarnDb, warn up to ZLevelMeter::ClipDb, clip above.
struct ZLevelMeterColors
{
    QColor background{0x0A, 0x10, 0x06};
    QColor low{0x99, 0xFF, 0x00};
    QColor warn{0xFF, 0xB4, 0x00};
    QColor clip{0xFF, 0x5A, 0x3C};
    QColor hold{0xFF, 0xFF, 0xFF};
};

// The peak meter of one track or group: a vertical bar on a dB scale that falls back slowly
// after a peak, and a line holding the highest level a moment longer. It shows what advance()
// is given; ZLevelMeterFeed gives it an element's peaks while the window is shown.
class ZLevelMeter : public QWidget
{
    Q_OBJECT

public:
    static constexpr double MinDb = -48.0; // the bottom: quieter shows no bar
    static constexpr double MaxDb = 6.0;
    static constexpr double FallDbPerSecond = 20.0;
    static constexpr double HoldSeconds = 1.5;
    static constexpr int HoldPixels = 2;
    // Where the bar's colour zones meet.
    static constexpr double WarnDb = -6.0;
    static constexpr double ClipDb = 0.0;

    explicit ZLevelMeter(const ZLevelMeterColors& colors = ZLevelMeterColors(),
                         QWidget* parent = nullptr);

    // peak: the loudest sample (linear, 1 is full scale) of the seconds since the last call.
    void advance(float peak, double seconds);
    // What the bar and the hold line show, in dB; MinDb when there is none.
    double levelDb() const { return m_level; }
    double holdDb() const { return m_hold; }
    QSize sizeHint() const override { return QSize(6, 208); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Rows of the widget above the level db.
    int rowOf(double db) const;
    // The top row of the hold line; height() when there is none.
    int holdRow(double db) const;

    ZLevelMeterColors m_colors;
    double m_level = MinDb;
    double m_hold = MinDb;
    double m_holdAge = 0.0;
};

#endif
