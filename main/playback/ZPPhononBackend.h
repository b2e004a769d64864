#ifndef ZPPHONONBACKEND_H
#define ZPPHONONBACKEND_H

#include "ZPBackend.h"

#include <QElapsedTimer>
#include <QStringList>
#include <phonon/ObjectDescription>
#include <phonon/Path>
#include <phonon/phononnamespace.h>

class QTimer;
class QUrl;
class ZPAddressCheck;

namespace Phonon {
class AudioOutput;
class MediaObject;
} // namespace Phonon

// Ordinary files, audio CDs and streams through Phonon. GUI thread only.
class ZPPhononBackend : public ZPBackend
{
    Q_OBJECT
public:
    explicit ZPPhononBackend(QObject* parent);

    bool open(const QString& path, QString* why) override;
    void close() override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seek(double fraction) override;
    void setVolume(double volume) override;
    void setMuted(bool muted) override;
    void setRepeat(bool repeat) override;
    bool enqueue(const QString& path) override;
    qint64 positionMs() const override;
    qint64 lengthMs() const override;

    // The output devices Phonon offers, by name.
    static QStringList outputDevices();
    // Plays through the device of that name from now on; the one Phonon chose at start for an
    // empty name or one it does not offer (any more).
    void setOutputDevice(const QString& name);

private:
    static constexpr int LocalStartMs = 5000;
    static constexpr int StreamStartMs = 20000;
    static constexpr int StreamCheckMs = 1000;
    // How long a play waits for a new output's first stream to reach its device.
    static constexpr int SettleMs = 1000;

    void stateChanged(Phonon::State newState);
    void startOverdue();
    void streamOverdue(Phonon::State state);
    void addressAnswered(const QString& reason);
    void deviceSettled();
    void endStart();
    void mediaFinished();
    void metaDataChanged();
    void nearTheEnd();
    void sourceChanged(const QUrl& url);
    void totalTimeChanged(qint64 ms);
    // Forgets what was queued, in Phonon too.
    void dropQueue();
    bool isLocal() const;

    Phonon::AudioOutput* m_audioOutput;
    Phonon::AudioOutputDevice m_defaultDevice;
    Phonon::Path m_outputPath;
    Phonon::MediaObject* m_mediaObject;
    // GStreamer reports no error for a file it cannot play: it stays stopped. This watch
    // notices a play that never starts.
    QTimer* m_startWatch;
    QElapsedTimer m_startClock;
    QTimer* m_settleWatch;
    bool m_deviceSettling = false; // a new output has not yet seen its first stream
    ZPAddressCheck* m_addressCheck;
    bool m_addressChecked = false;
    QString m_path;
    QString m_streamTitle;
    bool m_lengthKnown = false; // an end before the length is known is a stream that broke off
    // Queued to follow m_path, in order.
    QStringList m_queued;
    // Phonon reports the length of a queued file while the one before is still heard, and
    // goes on reporting the old length for a while after the change: the length of each is
    // kept here as it was reported (-1 while unknown: Phonon's own is taken).
    qint64 m_lengthMs = -1;
    qint64 m_queuedLengthMs = -1;
    bool m_repeat = false;
    bool m_starting = false;
};

#endif
