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

class ZPlaybackRing;
class ZSong;
struct ZPlaybackState;

// The decoding thread of playback: keeps the ring filled ahead of the audio callback, follows
// the requests of ZPlaybackState (seek, start again at the end with repeat) and marks where the
// song ends. open(), start(), wake() and stop() are for the GUI thread.
class ZPlaybackDecoder
{
public:
    static constexpr int ChunkFrames = 2048;
    // Buffered before a generation is handed to the callback (about 90 ms at 44.1 kHz).
    static constexpr int StartFrames = 4096;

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
    void stop();
    // The first decoding failure since start(), naming the track (as a render would), or empty.
    // Written once by the decoding thread and published through an atomic: any time.
    QString firstFailure() const;

private:
    void run();
    void idle();
    void restart(uint32_t gen);
    void fill();

    ZSongReader m_reader;
    ZPlaybackRing* m_ring = nullptr;
    ZPlaybackState* m_state = nullptr;
    int64_t m_frames = 0;
    std::chrono::microseconds m_idleTime{4000};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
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
};

#endif
