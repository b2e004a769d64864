#ifndef ZPLAYBACKSESSION_H
#define ZPLAYBACKSESSION_H

#include "ZPlaybackDecoder.h"
#include "ZPlaybackDevice.h"
#include "ZPlaybackMixer.h"
#include "ZPlaybackOptions.h"
#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"
#include "ZTrackGains.h"
#include "ZTrackPeaks.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <thread>

class ZSong;

// Real-time playback of one opened song: the decoding thread, the ring, the mixer and the audio
// device, all sized and started by open(). Everything here is for the GUI thread. While the
// output is closed the session stays ready at its requested position (the ring is filled ahead).
class ZPlaybackSession
{
public:
    ZPlaybackSession() = default;
    ~ZPlaybackSession();
    ZPlaybackSession(const ZPlaybackSession&) = delete;
    ZPlaybackSession& operator=(const ZPlaybackSession&) = delete;

    // Opens the tracks' streams and starts decoding from the first frame.
    bool open(const ZSong& song, QString* error);
    int rate() const { return m_rate; }
    int64_t frames() const { return m_frames; }

    // Linear target gain of every track, in the song's track order (levels, mutes).
    void setGains(const QVector<float>& gains);
    void setVolume(float volume);
    void setRepeat(bool repeat);
    void setPaused(bool paused);
    // The song's speed (ZPractice::MinTempo-MaxTempo) with the pitch kept, and its pitch in
    // semitones with the tempo kept; the output glides to them. The stretcher is made on a
    // thread of its own at the first setting off the plain ones (a quarter of a second, here):
    // a song playing goes on plain meanwhile, then glides; startOutput() waits for it.
    void setTempo(double tempo);
    void setPitch(double semitones);
    // The song's beat for the click and the count-in; bpm 0: none.
    void setBeat(double bpm, int beatsPerBar);
    // A click on every beat at a linear gain of its own (the master volume applies too).
    void setClick(bool on, float gain);
    // One bar of click before the song goes on from a new place or after a pause.
    void setCountIn(bool on);
    // Plays from frame on (clamped to the song), without a gap in the output: the old position
    // fades out, the new one fades in once buffered.
    void seek(int64_t frame);
    // Plays the song frames from..to over and over, without a seam: every pass the same
    // samples, the position going back to from. Kept within the song and at least
    // 1/MinLoopDivisor s long. A loop ahead of the position is entered when playback reaches it;
    // from its end on, playback goes to from at once. Set while playing, a loop whose end lies
    // within the half second decoded ahead ends one crossfade after what is decoded, once.
    static constexpr int MinLoopDivisor = 20;
    void setLoop(int64_t from, int64_t to);
    void clearLoop();

    bool startOutput(const ZPlaybackOptions& options, QString* error);
    void stopOutput();
    bool isOutputOpen() const { return m_device.isOpen(); }

    // The song frame being played (the requested one until the callback plays it).
    int64_t position() const;
    // The current request reached the song's end with repeat off, and the device has played the
    // last frames out (the resampler and the device hold some).
    bool reachedEnd() const;
    // Buffering progress of the current request, 0-100, or -1 once it plays.
    int loading() const;
    ZPlaybackStats stats() const;
    // Why decoding failed first since open(), naming the track; empty while every track decodes.
    QString decodeFailure() const { return m_decoder.firstFailure(); }
    // The loudest sample of every track as heard since the last call, linear, in the song's
    // track order; each is 0 again afterwards. One atomic exchange per track. The callback keeps
    // peaks only for PeakLeaseDivisor-th of a second of output after a call: the first call
    // after a longer gap reads 0 everywhere.
    static constexpr int PeakLeaseDivisor = 2;
    void takePeaks(QVector<float>* peaks);

private:
    void needStage();

    ZPlaybackState m_state;
    ZPlaybackRing m_ring;
    ZTrackGains m_gains;
    ZTrackPeaks m_peaks;
    std::unique_ptr<ZTempoStage> m_stage; // outlives the device's callbacks
    std::thread m_stageMaker;
    ZPlaybackMixer m_mixer;
    ZPlaybackDecoder m_decoder;
    ZPlaybackDevice m_device;
    int m_rate = 0;
    int64_t m_frames = 0;
    int64_t m_loopFrom = -1;
    int64_t m_loopTo = -1;
};

#endif
