#ifndef ZRENDERER_H
#define ZRENDERER_H

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class ZSong;

// Renders a song offline through the mixing core, block by block (bounded memory), with the
// next blocks of the tracks decoded ahead on several threads while this one is mixed.
class ZRenderer
{
public:
    // Receives each mixed block of stereo float frames; false stops the render.
    using Sink = std::function<bool(const float* stereo, int frames)>;

    struct Options
    {
        // 0: one per physical core available, at most one per track; one when every track
        // is uncompressed, whose decoding costs less than handing its blocks between cores.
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
    Options m_options;
    QString m_error;
    float m_peak = 0.0f;
};

#endif
