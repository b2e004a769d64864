#ifndef ZRENDERER_H
#define ZRENDERER_H

#include "ZPractice.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class ZSong;
class ZTempOutput;

// Renders a song offline through the mixing core, block by block (bounded memory), with the
// next blocks decoded and mixed ahead, in groups of tracks, on several threads while this one
// goes to the sink.
class ZRenderer
{
public:
    // Receives each mixed block of stereo float frames; false stops the render.
    using Sink = std::function<bool(const float* stereo, int frames)>;

    // Samples of a WAV or FLAC file (FLAC holds no floats); Ogg Vorbis has its own.
    enum class Sample
    {
        Int16,
        Int24,
        Float
    };

    struct Options
    {
        // Threads that decode and mix, this one included, at most one per group of tracks.
        // 0: one per physical core available; one when every track is uncompressed, whose
        // decoding costs less than sharing its mix between cores.
        int threads = 0;
        int blockFrames = 16384;
        Sample sample = Sample::Int24;
        double vorbisQuality = 0.5; // 0 (smallest) .. 1 (best)
        // Called on the rendering thread after each block with the frames mixed so far.
        std::function<void(int64_t done, int64_t total)> progress;
        // Checked once per block, and again before a file is committed: set from any thread
        // to stop the render.
        const std::atomic<bool>* cancel = nullptr;
        // The song's master mix alone instead of its tracks; the gains are then ignored.
        bool master = false;
        // Tempo and pitch of what is written (the song's length changes with the tempo).
        ZPractice practice;
    };

    // When renderFile puts the finished file in place.
    enum class Commit
    {
        Now,
        Later // by commit(), on any one thread, after renderFile returned
    };

    ZRenderer();
    ~ZRenderer();
    void setOptions(const Options& options) { m_options = options; }

    // gains: linear gain per track, in manifest.tracks order.
    bool render(const ZSong& song, const QVector<float>& gains, const Sink& sink);
    // Writes a WAV, FLAC or Ogg Vorbis file, chosen by the path's suffix. Until it is committed
    // the file is a temporary beside path; a failure, or a renderer that goes first, leaves
    // nothing behind.
    bool renderFile(const ZSong& song, const QVector<float>& gains, const QString& path,
                    Commit when = Commit::Now);
    bool commit();
    // Why renderFile would refuse this output's suffix or sample; empty when it takes them.
    static QString formatProblem(const QString& path, Sample sample);
    QString errorString() const { return m_error; }
    float peak() const { return m_peak; }
    // Frames the last render handed to its sink.
    int64_t frames() const { return m_frames; }

private:
    // Groups of tracks whose partial sums this thread adds up: enough for every core to have
    // one, few enough that adding them up stays cheap.
    static constexpr int MixGroups = 16;
    // The partial sums mixed ahead stay within this many bytes: with many groups the blocks
    // get shorter, down to MinBlockFrames.
    static constexpr int AheadBytes = 4 << 20;
    static constexpr int MinBlockFrames = 1024;

    bool cancelled() const;

    Options m_options;
    QString m_error;
    float m_peak = 0.0f;
    int64_t m_frames = 0;
    std::unique_ptr<ZTempOutput> m_pending; // rendered, not committed
};

#endif
