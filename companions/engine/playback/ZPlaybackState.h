#ifndef ZPLAYBACKSTATE_H
#define ZPLAYBACKSTATE_H

#include <atomic>
#include <cstdint>

// What the GUI thread, the decoding thread and the audio callback tell each other, through
// atomics only (the callback never waits on the others).
//
// Every start position (open, seek, stop) is a request with a new generation. The callback stops
// reading older data, fading out first, and acknowledges the generation; only then does the
// decoding thread empty the ring, refill it from the requested frame and publish the generation
// in the ring, where the callback picks it up. While no callback runs (output closed), the GUI
// thread acknowledges for it.
struct ZPlaybackState
{
    // GUI thread -> both. requestFrame is written before requestGen.
    std::atomic<int64_t> requestFrame{0};
    std::atomic<uint32_t> requestGen{0};
    std::atomic<bool> repeat{false};
    std::atomic<bool> paused{false};
    std::atomic<float> volume{1.0f};
    std::atomic<double> tempo{1.0}; // the song's speed, the pitch kept
    std::atomic<double> pitch{0.0}; // semitones, the tempo kept
    // Track peaks are kept while outputFrames is below this: level meters renew it as they read.
    std::atomic<uint64_t> peaksWantedUntil{0};

    // Callback -> decoding thread: no data older than this generation is read any more.
    std::atomic<uint32_t> ackGen{0};

    // Callback -> GUI thread.
    std::atomic<uint32_t> activeGen{0};  // generation being played
    std::atomic<int64_t> playedFrame{0}; // song frame reached in activeGen
    std::atomic<uint32_t> endedGen{0};   // the song's natural end was reached in that generation
    std::atomic<uint64_t> endedAt{0};    // outputFrames when it was
    std::atomic<uint64_t> underruns{0};  // callbacks that found too little data
    std::atomic<uint64_t> outputFrames{0};

    // Decoding thread -> GUI thread.
    std::atomic<int> loading{0}; // buffering progress of requestGen, 0-100
    std::atomic<uint64_t> decodeErrors{0};
};

#endif
