#ifndef ZLEVELMETERFEED_H
#define ZLEVELMETERFEED_H

#include "ZLevelMeter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class ZAudioFilePlayer;

// Feeds level meters from the player about 30 times a second while the watched window is
// shown: one take of every track's peak per tick, and a group's meter gets the loudest of the
// tracks under it. Elements are found by name in each song the player's file opens; a meter
// of an element the song lacks reads silence. GUI thread.
class ZLevelMeterFeed : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMilliseconds = 33;

    // Polls only while watched is visible; parented to it.
    ZLevelMeterFeed(ZAudioFilePlayer* player, QWidget* watched);

    void addMeter(const QString& element, ZLevelMeter* meter);
    void clearMeters();
    bool isPolling() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Feed
    {
        QString element;
        QPointer<ZLevelMeter> meter;
        QVector<int> tracks; // positions in the song's track order
    };

    void follow(bool shown);
    void tick();
    void resolve();

    ZAudioFilePlayer* m_player;
    QVector<Feed> m_feeds;
    QVector<float> m_peaks;
    quint64 m_resolvedFor = 0; // the open of the file the feeds' tracks belong to
    QTimer m_timer;
    QElapsedTimer m_clock;
};

#endif
