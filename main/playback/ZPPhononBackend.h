#ifndef ZPPHONONBACKEND_H
#define ZPPHONONBACKEND_H

#include "ZPBackend.h"

#include <QElapsedTimer>
#include <phonon/phononnamespace.h>

class QTimer;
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
    void enqueue(const QString& path) override;
    qint64 positionMs() const override;
    qint64 lengthMs() const override;

private:
    static constexpr int LocalStartMs = 5000;
    static constexpr int StreamStartMs = 20000;
    static constexpr int StreamCheckMs = 1000;

    void stateChanged(Phonon::State newState);
    void startOverdue();
    void streamOverdue(Phonon::State state);
    void addressAnswered(const QString& reason);
    void endStart();
    void mediaFinished();
    void metaDataChanged();
    bool isLocal() const;

    Phonon::AudioOutput* m_audioOutput;
    Phonon::MediaObject* m_mediaObject;
    // GStreamer reports no error for a file it cannot play: it stays stopped. This watch
    // notices a play that never starts.
    QTimer* m_startWatch;
    QElapsedTimer m_startClock;
    ZPAddressCheck* m_addressCheck;
    bool m_addressChecked = false;
    QString m_path;
    QString m_streamTitle;
    bool m_lengthKnown = false; // an end before the length is known is a stream that broke off
    bool m_repeat = false;
    bool m_starting = false;
};

#endif
