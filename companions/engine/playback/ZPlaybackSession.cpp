#include "ZPlaybackSession.h"

#include "ZPractice.h"
#include "ZSong.h"

#include <QObject>
#include <algorithm>

namespace {
// About half a second of every track is decoded ahead.
constexpr int AheadDivisor = 2;
// Silence played after the end before the output closes: 50 ms, more than the resampler holds.
constexpr int DrainDivisor = 20;
} // namespace

ZPlaybackSession::~ZPlaybackSession()
{
    m_device.close();
    if (m_stageMaker.joinable())
        m_stageMaker.join();
    m_decoder.stop();
}

bool ZPlaybackSession::open(const ZSong& song, QString* error)
{
    if (song.rate() <= 0 || song.frames() <= 0) {
        *error = QObject::tr("the file holds no audio");
        return false;
    }
    if (!m_decoder.open(song, error))
        return false;
    m_rate = song.rate();
    m_frames = song.frames();
    m_ring.allocate(m_decoder.trackCount(), m_rate / AheadDivisor);
    m_gains.resize(m_decoder.trackCount());
    m_peaks.resize(m_decoder.trackCount());
    m_mixer.prepare(&m_ring, &m_state, &m_gains, m_rate);
    m_mixer.setPeaks(&m_peaks);
    m_decoder.start(&m_ring, &m_state, m_frames, m_rate);
    seek(0);
    needStage(); // for settings made before
    return true;
}

void ZPlaybackSession::setGains(const QVector<float>& gains)
{
    const int count = std::min(gains.size(), m_gains.count());
    for (int i = 0; i < count; ++i)
        m_gains.set(i, gains.at(i));
}

void ZPlaybackSession::setVolume(float volume)
{
    m_state.volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void ZPlaybackSession::setRepeat(bool repeat)
{
    m_state.repeat.store(repeat, std::memory_order_relaxed);
    m_decoder.wake();
}

void ZPlaybackSession::setPaused(bool paused)
{
    m_state.paused.store(paused, std::memory_order_relaxed);
}

void ZPlaybackSession::setTempo(double tempo)
{
    m_state.tempo.store(std::clamp(tempo, ZPractice::MinTempo, ZPractice::MaxTempo),
                        std::memory_order_relaxed);
    needStage();
}

void ZPlaybackSession::setPitch(double semitones)
{
    m_state.pitch.store(std::clamp(semitones, ZPractice::MinPitch, ZPractice::MaxPitch),
                        std::memory_order_relaxed);
    needStage();
}

void ZPlaybackSession::needStage()
{
    if (m_stage || m_rate <= 0 ||
        (m_state.tempo.load(std::memory_order_relaxed) == 1.0 &&
         m_state.pitch.load(std::memory_order_relaxed) == 0.0))
        return;
    m_stage = std::make_unique<ZTempoStage>();
    m_stageMaker = std::thread([stage = m_stage.get(), mixer = &m_mixer, rate = m_rate] {
        stage->prepare(rate);
        mixer->setStage(stage);
    });
}

void ZPlaybackSession::setBeat(double bpm, int beatsPerBar)
{
    m_mixer.click().setBeat(bpm, beatsPerBar);
}

void ZPlaybackSession::setClick(bool on, float gain)
{
    m_mixer.click().setClick(on, gain);
}

void ZPlaybackSession::setCountIn(bool on)
{
    m_mixer.click().setCountIn(on);
}

void ZPlaybackSession::seek(int64_t frame)
{
    m_state.requestFrame.store(std::clamp<int64_t>(frame, 0, m_frames), std::memory_order_relaxed);
    m_state.requestGen.store(m_state.requestGen.load(std::memory_order_relaxed) + 1,
                             std::memory_order_release);
    if (!m_device.isOpen())
        m_mixer.reset(); // no callback runs: acknowledge on its behalf
    m_decoder.wake();
}

void ZPlaybackSession::setLoop(int64_t from, int64_t to)
{
    const int64_t shortest = std::min<int64_t>(m_frames, std::max(1, m_rate / MinLoopDivisor));
    from = std::clamp<int64_t>(from, 0, m_frames - shortest);
    to = std::clamp(to, from + shortest, m_frames);
    if (from == m_loopFrom && to == m_loopTo)
        return;
    m_loopFrom = from;
    m_loopTo = to;
    m_decoder.setLoop(from, to);
    const int64_t at = position();
    // Unheard, the buffered frames are started again with the loop in force; heard, the
    // decoding thread takes it up where it is.
    if (at >= to)
        seek(from);
    else if (!m_device.isOpen() || m_state.paused.load(std::memory_order_relaxed))
        seek(at);
}

void ZPlaybackSession::clearLoop()
{
    if (m_loopFrom < 0)
        return;
    m_loopFrom = m_loopTo = -1;
    m_decoder.setLoop(-1, -1);
    if (!m_device.isOpen() || m_state.paused.load(std::memory_order_relaxed))
        seek(position()); // no wrap left in what is buffered
}

bool ZPlaybackSession::startOutput(const ZPlaybackOptions& options, QString* error)
{
    if (m_device.isOpen())
        return true;
    // Settings made before playing are heard from the first frame.
    if (m_stageMaker.joinable())
        m_stageMaker.join();
    return m_device.open(m_rate, &m_mixer, options, error);
}

void ZPlaybackSession::stopOutput()
{
    if (!m_device.isOpen())
        return;
    const int64_t at = position();
    m_device.close();
    // The callback's place is lost with it: the next start plays from a fresh request.
    seek(at);
}

int64_t ZPlaybackSession::position() const
{
    const uint32_t gen = m_state.requestGen.load(std::memory_order_relaxed);
    if (m_state.activeGen.load(std::memory_order_acquire) != gen)
        return m_state.requestFrame.load(std::memory_order_relaxed);
    return m_state.playedFrame.load(std::memory_order_relaxed);
}

bool ZPlaybackSession::reachedEnd() const
{
    if (m_state.endedGen.load(std::memory_order_acquire) !=
        m_state.requestGen.load(std::memory_order_relaxed))
        return false;
    const uint64_t drain =
        static_cast<uint64_t>(4 * m_device.bufferFrames() + m_rate / DrainDivisor);
    const uint64_t after = m_state.outputFrames.load(std::memory_order_relaxed) -
                           m_state.endedAt.load(std::memory_order_relaxed);
    return after >= drain;
}

int ZPlaybackSession::loading() const
{
    if (m_state.activeGen.load(std::memory_order_acquire) ==
        m_state.requestGen.load(std::memory_order_relaxed))
        return -1;
    return m_state.loading.load(std::memory_order_relaxed);
}

ZPlaybackStats ZPlaybackSession::stats() const
{
    ZPlaybackStats s;
    s.underruns = m_state.underruns.load(std::memory_order_relaxed);
    s.outputFrames = m_state.outputFrames.load(std::memory_order_relaxed);
    s.decodeErrors = m_state.decodeErrors.load(std::memory_order_relaxed);
    s.deviceRate = m_device.rate();
    s.bufferFrames = m_device.bufferFrames();
    return s;
}

void ZPlaybackSession::takePeaks(QVector<float>* peaks)
{
    const uint64_t output = m_state.outputFrames.load(std::memory_order_relaxed);
    const bool kept = output < m_state.peaksWantedUntil.load(std::memory_order_relaxed);
    m_state.peaksWantedUntil.store(output + static_cast<uint64_t>(m_rate / PeakLeaseDivisor),
                                   std::memory_order_relaxed);
    peaks->resize(m_peaks.count());
    for (int i = 0; i < m_peaks.count(); ++i) {
        const float peak = m_peaks.take(i);
        (*peaks)[i] = kept ? peak : 0.0f; // else left from before the gap
    }
}
