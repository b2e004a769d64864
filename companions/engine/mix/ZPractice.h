#ifndef ZPRACTICE_H
#define ZPRACTICE_H

#include <algorithm>
#include <cmath>
#include <cstdint>

// How a musician plays a song back to practise it: slower or faster with the pitch kept,
// transposed, a passage looped, a click and a count-in on the song's beat. One value, copied
// between the file (GUI thread), the player and the renderer.
struct ZPractice
{
    static constexpr double MinTempo = 0.5;
    static constexpr double MaxTempo = 1.5;
    static constexpr double MinPitch = -12.0; // semitones
    static constexpr double MaxPitch = 12.0;
    static constexpr double MinBpm = 20.0;
    static constexpr double MaxBpm = 400.0;

    double tempo = 1.0; // the song's speed, the pitch kept
    double pitch = 0.0; // semitones, cents as the fraction, the tempo kept

    // The loop, in seconds of the song: on when 0 <= loopFrom < loopTo.
    double loopFrom = -1.0;
    double loopTo = -1.0;

    // The song's beat: bpm 0 while unknown (neither the file nor the user gave it).
    double bpm = 0.0;
    int beatsPerBar = 4;
    int beatUnit = 4;

    bool click = false;
    int clickLevel = 0; // tenths of a dB, as the element levels
    bool countIn = false;

    bool hasLoop() const { return loopFrom >= 0.0 && loopFrom < loopTo; }
    // The loop in frames of a song of frames frames at rate: false without a loop within it.
    bool loopFrames(int rate, int64_t frames, int64_t* from, int64_t* to) const
    {
        if (!hasLoop() || rate <= 0)
            return false;
        *from = std::clamp<int64_t>(std::llround(loopFrom * rate), 0, frames);
        *to = std::clamp<int64_t>(std::llround(loopTo * rate), 0, frames);
        return *from < *to;
    }
    bool hasBeat() const { return bpm >= MinBpm && bpm <= MaxBpm && beatsPerBar > 0; }
    // The stretcher is needed only off the plain speed and pitch.
    bool stretches() const { return std::abs(tempo - 1.0) > 1e-9 || std::abs(pitch) > 1e-9; }
    bool operator==(const ZPractice& o) const
    {
        return tempo == o.tempo && pitch == o.pitch && loopFrom == o.loopFrom &&
               loopTo == o.loopTo && bpm == o.bpm && beatsPerBar == o.beatsPerBar &&
               beatUnit == o.beatUnit && click == o.click && clickLevel == o.clickLevel &&
               countIn == o.countIn;
    }
    bool operator!=(const ZPractice& o) const { return !(*this == o); }
};

#endif
