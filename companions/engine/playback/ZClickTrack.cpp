#include "ZClickTrack.h"

#include <algorithm>
#include <cmath>

// The callback reads the settings without ever locking.
static_assert(std::atomic<double>::is_always_lock_free && std::atomic<float>::is_always_lock_free);

namespace {
constexpr double Pi = 3.14159265358979323846;
// A level change or a stop fades the tick sounding over this time, so it never cuts.
constexpr int FadeMilliseconds = 2;

struct Tick
{
    double hertz;
    float peak;
};
constexpr Tick Plain{1000.0, 0.35f};
constexpr Tick Accent{1500.0, 0.5f};

int64_t floorMod(int64_t a, int64_t b)
{
    return ((a % b) + b) % b;
}
} // namespace

void ZClickTrack::prepare(int rate)
{
    m_rate = rate;
    m_gainStep = 1000.0f / static_cast<float>(rate * FadeMilliseconds);
    const int length = rate * TickMilliseconds / 1000;
    const Tick kinds[2] = {Plain, Accent};
    for (int k = 0; k < 2; ++k) {
        // A sine from phase 0 starts without a step; it dies away within the tick.
        m_ticks[k].resize(static_cast<size_t>(length));
        for (int n = 0; n < length; ++n) {
            const double t = static_cast<double>(n) / rate;
            const double decay = std::exp(-t / (TickMilliseconds / 5000.0));
            m_ticks[k][static_cast<size_t>(n)] =
                kinds[k].peak * static_cast<float>(std::sin(2 * Pi * kinds[k].hertz * t) * decay);
        }
    }
    m_tick = nullptr;
    m_countLeft = 0.0;
    m_jumped = true;
    m_gain = m_target = 0.0f;
}

void ZClickTrack::setBeat(double bpm, int beatsPerBar)
{
    m_beatsPerBar.store(std::max(1, beatsPerBar), std::memory_order_relaxed);
    m_beatFrames.store(bpm > 0.0 ? 60.0 * m_rate / bpm : 0.0, std::memory_order_relaxed);
}

void ZClickTrack::setClick(bool on, float gain)
{
    m_clickGain.store(gain, std::memory_order_relaxed);
    m_clickOn.store(on, std::memory_order_relaxed);
}

void ZClickTrack::setCountIn(bool on)
{
    m_countInOn.store(on, std::memory_order_relaxed);
}

void ZClickTrack::startCountIn()
{
    const double beat = m_beatFrames.load(std::memory_order_relaxed);
    m_countLeft = m_countInOn.load(std::memory_order_relaxed) && beat > 0.0
                      ? beat * m_beatsPerBar.load(std::memory_order_relaxed)
                      : 0.0;
    m_jumped = true;
}

int ZClickTrack::heldFrames(int frames, double framesPerOutput) const
{
    if (m_countLeft <= 0.0)
        return 0;
    return static_cast<int>(std::min<double>(frames, std::ceil(m_countLeft / framesPerOutput)));
}

void ZClickTrack::add(float* stereo, int frames, const ZSongClock& clock, float gain)
{
    const double beat = m_beatFrames.load(std::memory_order_relaxed);
    m_target = gain * m_clickGain.load(std::memory_order_relaxed);
    const double fpo = clock.songPerOutput;
    const double from = static_cast<double>(clock.songFrame);
    // While counting in, the click runs ahead of the waiting song on the same grid; the song
    // then goes on from there where the count-in ends.
    const int held = heldFrames(frames, fpo);
    const double start = held > 0 ? from - m_countLeft : from;
    // Behind by up to a block, the song stalled in an under-run: the beats there have sounded.
    // Further back, it wrapped (a loop's or the repeat's jump) somewhere in the last block: a beat
    // it passed since then sounds now rather than never. Ahead, it skipped on.
    const double drift = start - m_expected;
    const double wrapped = drift < -(frames * fpo + 2.0) && !m_jumped ? frames * fpo : 0.0;
    if (beat > 0.0 && (m_jumped || drift > 2.0 || wrapped > 0.0)) {
        m_lastBeat = static_cast<int64_t>(std::ceil((start - wrapped) / beat)) - 1;
        m_jumped = false;
    }
    int at = 0;
    if (beat > 0.0 && gain > 0.0f) {
        const Segment counting{start, std::min(from, start + frames * fpo), 0, true, 0.0};
        const Segment song{from, from + (frames - held) * fpo, held,
                           m_clickOn.load(std::memory_order_relaxed), wrapped};
        if (held > 0)
            at = play(stereo, frames, at, counting, fpo, beat);
        at = play(stereo, frames, at, song, fpo, beat);
    }
    sound(stereo, at, frames);
    if (gain > 0.0f) {
        m_expected = held == frames ? start + frames * fpo : from + (frames - held) * fpo;
        m_countLeft = held > 0 ? std::max(0.0, m_countLeft - frames * fpo) : 0.0;
    } else
        m_expected = start;
}

int ZClickTrack::play(float* stereo, int frames, int at, const Segment& segment, double fpo,
                      double beat)
{
    const int perBar = m_beatsPerBar.load(std::memory_order_relaxed);
    // A beat up to two frames early is one the last block just missed.
    const double earliest = segment.from - segment.late - 2.0;
    for (int64_t k = m_lastBeat + 1; k * beat < segment.to && k * beat >= earliest; ++k) {
        const double onset = segment.offset + std::ceil((k * beat - segment.from) / fpo);
        const int o = static_cast<int>(std::clamp<double>(onset, at, frames - 1));
        m_lastBeat = k;
        if (!segment.sounds)
            continue;
        sound(stereo, at, o);
        at = o;
        if (!m_tick)
            m_gain = m_target; // nothing sounding to fade from
        m_tick = m_ticks[floorMod(k, perBar) == 0 ? 1 : 0].data();
        m_tickAt = 0;
    }
    return at;
}

void ZClickTrack::sound(float* stereo, int from, int to)
{
    const int length = static_cast<int>(m_ticks[0].size());
    for (int i = from; i < to && m_tick; ++i) {
        if (m_gain != m_target)
            m_gain = m_gain < m_target ? std::min(m_target, m_gain + m_gainStep)
                                       : std::max(m_target, m_gain - m_gainStep);
        const float v = m_tick[m_tickAt] * m_gain;
        stereo[2 * i] += v;
        stereo[2 * i + 1] += v;
        if (++m_tickAt == length)
            m_tick = nullptr;
    }
}
