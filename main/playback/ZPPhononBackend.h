#ifndef ZPPHONONBACKEND_H
#define ZPPHONONBACKEND_H

#include "ZPBackend.h"

#include <phonon/phononnamespace.h>

class QTimer;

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

    void stateChanged(Phonon::State newState);
    void startOverdue();
    void mediaFinished();
    bool isLocal() const;

    Phonon::AudioOutput* m_audioOutput;
    Phonon::MediaObject* m_mediaObject;
    // GStreamer reports no error for a file it cannot play: it stays stopped. This watch
    // notices a play that never starts.
    QTimer* m_startWatch;
    QString m_path;
    bool m_repeat = false;
    bool m_starting = false;
};

#endif
