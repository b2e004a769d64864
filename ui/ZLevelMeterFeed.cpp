/*
 * Show and hide events of the watched widget start and stop a timer. Each tick first matches the
 * meters to the tracks of the open song, then takes the peaks once and advances every living meter
 * by the time that really passed.
 */
#include "ZLevelMeterFeed.h"

#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZSong.h"

#include <QEvent>
#include <algorithm>

ZLevelMeterFeed::ZLevelMeterFeed(ZAudioFilePlayer* player, QWidget* watched)
    : QObject(watched), m_player(player)
{
    m_timer.setInterval(IntervalMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ZLevelMeterFeed::tick);
    watched->installEventFilter(this);
    // A widget that is already visible sends no Show event, so its state is read once here.
    follow(watched->isVisible());
}

void ZLevelMeterFeed::addMeter(const QString& element, ZLevelMeter* meter)
{
    m_feeds.append({element, meter, {}});
    // Forces the next tick to look up tracks again, as the new feed has none yet.
    m_resolvedFor = 0;
}

void ZLevelMeterFeed::clearMeters()
{
    m_feeds.clear();
}

bool ZLevelMeterFeed::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        follow(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

void ZLevelMeterFeed::follow(bool shown)
{
    if (shown && !m_timer.isActive()) {
        m_player->takeTrackPeaks(&m_peaks); // what was heard while hidden is not news
        m_clock.start();
        m_timer.start();
    } else if (!shown) {
        m_timer.stop();
    }
}

void ZLevelMeterFeed::resolve()
{
    const ZCtrlFile* file = m_player->zFile();
    const quint64 serial = file ? file->openSerial() : 0;
    if (serial == m_resolvedFor)
        return;
    m_resolvedFor = serial;
    const ZSong* song = serial != 0 ? file->song() : nullptr;
    for (Feed& feed : m_feeds) {
        feed.tracks.clear();
        if (song)
            feed.tracks = song->manifest().tracksUnder(song->manifest().indexOf(feed.element));
    }
}

void ZLevelMeterFeed::tick()
{
    resolve();
    m_player->takeTrackPeaks(&m_peaks);
    // Measured time, not the nominal 33 ms, so a late tick lets the bars fall by the right amount.
    const double seconds = m_clock.restart() / 1000.0;
    for (const Feed& feed : m_feeds) {
        // The QPointer turns null when its meter is deleted elsewhere.
        if (!feed.meter)
            continue;
        float peak = 0.0f;
        for (int t : feed.tracks)
            peak = std::max(peak, m_peaks.value(t));
        feed.meter->advance(peak, seconds);
    }
}
