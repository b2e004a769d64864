#ifndef ZSTEMSTREAM_H
#define ZSTEMSTREAM_H

#include "ZMp4Demuxer.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// Streams one audio stream (AAC or ALAC) of an MP4 file through its own demuxer, as interleaved
// float frames of the stream's own channel count at the rate asked. Positions count from the
// first frame the file means to be heard: the encoder's priming frames (the packets before time
// 0 of the edit list) and its padding at the end are cut by the packets' timestamps, so every
// stream of a file lines up. Seeks decode from a few packets earlier, since an AAC frame needs
// the one before it: when the stream's rate is the rate asked, the frames after any seek are
// those of a straight decode; a resampled stream lands within the resampler's delay. Only the
// MP4 demuxer is ever used, whatever the bytes claim. One thread at a time.
class ZStemStream
{
public:
    ZStemStream();
    ~ZStemStream();
    ZStemStream(const ZStemStream&) = delete;
    ZStemStream& operator=(const ZStemStream&) = delete;

    // audioIndex counts the file's audio streams only (0 is the first). rate 0 keeps the
    // stream's own.
    bool open(const ZStemSource& source, int audioIndex, int rate, QString* error);
    int rate() const { return m_outRate; }
    int channels() const { return m_channels; }
    int64_t frames() const { return m_frames; }
    QString codecName() const { return m_codecName; }
    // Interleaved frames; 0 at the end, -1 on a damaged stream.
    long read(float* interleaved, int frames);
    bool seek(int64_t frame);

private:
    void close();
    bool openCodec();
    // Decodes the next frame into m_pending; false at the end or on an error (m_failed).
    bool decodeNext();
    // Cuts the frame to the stream's timeline and converts what is left into m_pending.
    bool convert(const AVFrame* frame);
    bool setUpResampler(const AVFrame* frame);

    std::unique_ptr<ZMp4Demuxer> m_demuxer;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_swr = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_swrFormat = -1;
    int m_stream = -1;
    int m_inRate = 0;
    int m_outRate = 0;
    int m_channels = 0;
    int64_t m_inFrames = 0; // in the stream's rate
    int64_t m_frames = 0;   // in the rate asked
    QString m_codecName;
    // Converted frames waiting to be read, from m_pendingAt to m_pendingFrames.
    std::vector<float> m_pending;
    int m_pendingFrames = 0;
    int m_pendingAt = 0;
    // The output position of the next converted frame, -1 until the first frame after an open
    // or a seek.
    int64_t m_outPosition = -1;
    int64_t m_nextInput = 0; // where the next decoded frame starts when it carries no time
    int64_t m_target = 0;    // the output frame the next read delivers
    bool m_draining = false;
    bool m_ended = false;
    bool m_failed = false;
};

#endif
