#ifndef ZRENDERER_H
#define ZRENDERER_H

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class ZSong;

// Renders a song offline through the mixing core, block by block (bounded memory), with the
// next blocks decoded and mixed ahead, in groups of tracks, on several threads while this one
// goes to the sink.
class ZRenderer
{
public:
    // Receives each mixed block of stereo float frames; false stops the render.
    using Sink = std::function<bool(const float* stereo, int frames)>;

    struct Options
    {
        // Threads that decode and mix, this one included, at most one per group of tracks.
        // 0: one per physical core available; one when every track is uncompressed, whose
        // decoding costs less than sharing its mix between cores.
        int threads = 0;
        int blockFrames = 16384;
        int bits = 24; // 16 or 24 for files
    };

    ZRenderer();
    void setOptions(const Options& options) { m_options = options; }

    // gains: linear gain per track, in manifest.tracks order.
    bool render(const ZSong& song, const QVector<float>& gains, const Sink& sink);
    // Writes a WAV or FLAC file, chosen by the path's suffix.
    bool renderFile(const ZSong& song, const QVector<float>& gains, const QString& path);
    QString errorString() const { return m_error; }
    float peak() const { return m_peak; }

private:
    // Groups of tracks whose partial sums this thread adds up: enough for every core to have
    // one, few enough that adding them up stays cheap.
    static constexpr int MixGroups = 16;
    // The partial sums mixed ahead stay within this many bytes: with many groups the blocks
    // get shorter, down to MinBlockFrames.
    static constexpr int AheadBytes = 4 << 20;
    static constexpr int MinBlockFrames = 1024;

    Options m_options;
    QString m_error;
    float m_peak = 0.0f;
};

#endif
