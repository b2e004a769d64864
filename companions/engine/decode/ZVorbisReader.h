#ifndef ZVORBISREADER_H
#define ZVORBISREADER_H

#include <cstdint>
#include <memory>

class ZEntryStream;
struct OggVorbis_File;

// Ogg Vorbis through libvorbisfile, whose seeks are sample-exact: libsndfile's Vorbis seek
// lands up to thousands of frames off in some regions of a stream, the same way every time,
// so neither a pre-roll nor a second seek can repair it.
class ZVorbisReader
{
public:
    ZVorbisReader();
    ~ZVorbisReader();
    ZVorbisReader(const ZVorbisReader&) = delete;
    ZVorbisReader& operator=(const ZVorbisReader&) = delete;

    // What the stream's first Ogg page starts, from its first bytes (after any ID3v2 tags, which
    // libsndfile skips before it looks). Other means Ogg, but neither Vorbis nor Opus, or a
    // first page too damaged to tell.
    enum class Kind
    {
        NotOgg,
        Vorbis,
        Opus,
        Other
    };
    static Kind probe(ZEntryStream* source);

    // The stored entry to read, positioned anywhere; it stays owned by the caller.
    bool open(ZEntryStream* source);
    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    int64_t frames() const { return m_frames; }
    // Interleaved frames; 0 at the end, -1 on a damaged stream.
    long read(float* interleaved, int frames);
    bool seek(int64_t frame);

private:
    std::unique_ptr<OggVorbis_File> m_vf;
    bool m_open = false;
    int m_rate = 0;
    int m_channels = 0;
    int64_t m_frames = 0;
};

#endif
