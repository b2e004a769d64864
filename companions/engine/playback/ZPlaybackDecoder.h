#ifndef ZPLAYBACKDECODER_H
#define ZPLAYBACKDECODER_H

#include "ZSongReader.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ZPlaybackRing;
class ZSong;
struct ZPlaybackState;

// The decoding thread of playback: keeps the ring filled ahead of the audio callback, follows
// the requests of ZPlaybackState (seek, start again at the end with repeat) and marks where the
// song ends. open(), start(), wake(), setLoop() and stop() are for the GUI thread.
//
// A loop is written into the ring pass after pass, A to B then A again, so the callback plays
// it as any other data. Its last FadeDivisor-th of a second before B crossfades into the same
// length before A: the pass ends on the frame before A, which A follows as in the song, and
// every pass holds the same samples.
class ZPlaybackDecoder
{
public:
    static constexpr int ChunkFrames = 2048;
    // Buffered before a generation is handed to the callback (about 90 ms at 44.1 kHz).
    static constexpr int StartFrames = 4096;
    // The crossfade at a loop's end lasts a hundredth of a second.
    static constexpr int FadeDivisor = 100;

    ZPlaybackDecoder();
    ~ZPlaybackDecoder();
    ZPlaybackDecoder(const ZPlaybackDecoder&) = delete;
    ZPlaybackDecoder& operator=(const ZPlaybackDecoder&) = delete;

    // Opens every track's stream, and a stem file's master after them; the song object is not
    // used afterwards.
    bool open(const ZSong& song, QString* error);
    int trackCount() const { return m_reader.trackCount(); }
    void start(ZPlaybackRing* ring, ZPlaybackState* state, int64_t songFrames, int rate);
    void wake();
    // Loops the song frames from..to (0 <= from < to <= the song's frames), or none for from < 0.
    // Taken up at the decoder's place: a loop ahead is entered when decoding reaches it; one
    // whose end lies within what is decoded ahead already ends a fade after that.
    void setLoop(int64_t from, int64_t to);
    void stop();
    // The first decoding failure since start(), naming the track (as a render would), or empty.
    // Written once by the decoding thread and published through an atomic: any time.
    QString firstFailure() const;

private:
    void run();
    void idle();
    void restart(uint32_t gen);
    void fill();
    // Takes a loop set since, and the frames before its start; the reader stays at m_songPos.
    bool takeLoop();
    enum class Late
    {
        Refused, // a place at or after the loop's end is outside it
        Allowed  // the loop was set while the decoding ran ahead of playback
    };
    // The song frame where the pass through at goes back to the loop's start; -1: none.
    int64_t wrapAfter(int64_t at, Late late) const;
    // Crossfades the frames just committed to the ring at counter (song frames from on) into
    // the lead-in where they lie in the fade before the wrap.
    void fadeIntoLead(int64_t counter, int64_t from, int frames);

    ZSongReader m_reader;
    ZPlaybackRing* m_ring = nullptr;
    ZPlaybackState* m_state = nullptr;
    int64_t m_frames = 0;
    std::chrono::microseconds m_idleTime{4000};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    int64_t m_wantedFrom = -1; // the loop asked for, under m_mutex
    int64_t m_wantedTo = -1;
    std::atomic<bool> m_loopAsked{false};
    std::atomic<bool> m_quit{false};
    QString m_failure; // the decoding thread's until m_failureKept is set, then read-only
    std::atomic<bool> m_failureKept{false};
    int m_rate = 0;

    // Decoding thread only.
    uint32_t m_gen = 0;
    int64_t m_songPos = 0;
    int64_t m_epochStart = 0;
    int64_t m_epochFrame = 0;
    bool m_published = false;
    bool m_endMarked = false;
    int64_t m_loopFrom = -1; // the loop in force, or -1
    int64_t m_loopTo = -1;
    int64_t m_wrapAt = -1;       // where this pass goes back to m_loopFrom, -1: it does not
    int m_fadeFrames = 0;        // of this loop: the crossfade, at most a loop's length
    std::vector<float> m_lead;   // per track the frames before the loop's start, stereo
    std::vector<float> m_weight; // the lead-in's share across the crossfade
};

#endif
