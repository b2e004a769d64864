#ifndef ZSTEMSTREAM_H
#define ZSTEMSTREAM_H

#include "ZMp4Demuxer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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
// MP4 demuxer is ever used, whatever the bytes claim.
//
// The same streams the first audio stream of an ordinary audio file (MP3, FLAC, Ogg Vorbis or
// Opus, WAV, M4A) through the one demuxer its suffix names and the decoders of the codecs that
// format holds. Its length is the one the file gives, so a stream that ends early is made up
// with silence, as a track of a multitrack file is. One thread at a time.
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
    // An ordinary audio file, by its suffix; rate 0 keeps the stream's own.
    bool openFile(const QString& path, int rate, QString* error);
    // The demuxer openFile() reads the file at path with, open on it.
    static bool openFileDemuxer(const QString& path, ZMp4Demuxer* demuxer, QString* error);
    // The suffixes openFile() takes, in lower case; their case does not matter there.
    static QStringList fileSuffixes();
    int rate() const { return m_outRate; }
    int channels() const { return m_channels; }
    int64_t frames() const { return m_frames; }
    QString codecName() const { return m_codecName; }
    // Interleaved frames; 0 at the end, -1 on a damaged stream.
    long read(float* interleaved, int frames);
    bool seek(int64_t frame);

private:
    enum class Kind
    {
        Stem,
        File
    };
    void close();
    // The audioIndex-th audio stream of the open demuxer, if it is one of codecs.
    bool openStream(int audioIndex, int rate, const std::vector<int>& codecs, QString* error);
    // The length in the stream's rate when the demuxer only guessed it from the bit rate: the
    // packets' own durations, summed from the start, which the stream is back at afterwards.
    int64_t countedFrames();
    bool openCodec();
    // Decodes the next frame into m_pending; false at the end or on an error (m_failed).
    bool decodeNext();
    // Cuts the frame to the stream's timeline and converts what is left into m_pending.
    bool convert(const AVFrame* frame);
    bool setUpResampler(const AVFrame* frame);

    std::unique_ptr<ZMp4Demuxer> m_demuxer;
    Kind m_kind = Kind::Stem;
    // MP4 streams are cut to their timeline by timestamps; other files' decoders drop their
    // priming themselves.
    bool m_cutsPriming = true;
    int64_t m_origin = 0; // the stream's start, in its rate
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
