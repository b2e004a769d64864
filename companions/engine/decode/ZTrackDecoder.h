#ifndef ZTRACKDECODER_H
#define ZTRACKDECODER_H

#include "ZEntryStream.h"
#include "ZStemStream.h"
#include "ZVorbisReader.h"
#include "ZZipArchive.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct sf_private_tag;

// Streams one track as stereo float frames, from a stored container entry (through libsndfile's
// virtual I/O, reading the container's shared bytes) or from a plain file. Mono is copied to both
// channels. Past the end it yields silence, so tracks of different lengths mix in lockstep.
// Seeks are sample-accurate: Ogg streams are sought earlier and decoded forward, since their
// first frames after a seek are wrong, and Ogg Vorbis entries are decoded with libvorbisfile,
// whose seeks land where asked; no Ogg Vorbis entry ever reaches libsndfile, which leaks when it
// refuses a damaged one. Audio streams of stem files (MP4) are decoded by ZStemStream. One
// thread at a time.
class ZTrackDecoder
{
public:
    static constexpr int ScratchFrames = 4096;

    ZTrackDecoder();
    ~ZTrackDecoder();
    ZTrackDecoder(const ZTrackDecoder&) = delete;
    ZTrackDecoder& operator=(const ZTrackDecoder&) = delete;

    // Both refuse a header giving 0 frames, or more than the file's bytes could hold.
    bool openEntry(const ZZipArchive& container, const QString& entry, QString* error);
    bool openPath(const QString& path, QString* error);
    // The audioIndex-th audio stream of a stem file, at rate (0: the stream's own).
    bool openStem(const ZStemSource& source, int audioIndex, int rate, QString* error);
    // An ordinary audio file through FFmpeg (see ZStemStream::openFile).
    bool openAudioFile(const QString& path, QString* error);

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    int64_t frames() const { return m_frames; }
    // The length the stream's header gives; frames() drops to what was decoded when the stream
    // ends or breaks before it.
    int64_t declaredFrames() const { return m_declaredFrames; }
    bool endedEarly() const { return m_frames < m_declaredFrames; }
    int64_t position() const { return m_position; }
    QString formatName() const;
    // Integer or float PCM, not FLAC: decoding is little more than copying.
    bool isUncompressed() const;

    // Fills frames stereo frames; returns how many came from the stream (the rest is silence),
    // or -1 on a decoding error (then the whole buffer is silence).
    int read(float* stereo, int frames);
    bool seek(int64_t frame);

private:
    bool finishOpen(QString* error);
    void close();
    bool isOpen() const { return m_sf || m_vorbis || m_stem; }
    // Interleaved frames of the stream's own channel count.
    long decode(float* interleaved, int frames);
    long decodePcm(float* interleaved, int frames);

    ZEntryStream m_stream;
    sf_private_tag* m_sf = nullptr;
    std::unique_ptr<ZVorbisReader> m_vorbis;
    std::unique_ptr<ZStemStream> m_stem;
    int m_rate = 0;
    int m_channels = 0;
    int m_format = 0;
    int64_t m_frames = 0;
    int64_t m_declaredFrames = 0;
    int64_t m_bytes = 0; // of the whole file, for the plausibility of its header
    int64_t m_position = 0;
    bool m_failed = false;
    // Integer PCM (WAV, FLAC, ...) is read as integers and scaled here: libsndfile's float
    // read scales by the same power of two (so the values are identical) in a scalar loop.
    enum class Sample
    {
        Float,
        Int16,
        Int32
    };
    Sample m_sample = Sample::Float;
    std::vector<float> m_scratch;
    std::vector<int16_t> m_shorts;
    std::vector<int32_t> m_ints;
};

#endif
