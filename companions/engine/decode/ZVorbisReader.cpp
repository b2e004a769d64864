#include "ZVorbisReader.h"

#include "ZEntryStream.h"
#include "ZMixKernel.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <cstdio>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace {
ZEntryStream* sourceOf(void* data)
{
    return static_cast<ZEntryStream*>(data);
}

size_t readCallback(void* ptr, size_t size, size_t count, void* data)
{
    const int64_t got = sourceOf(data)->read(ptr, static_cast<int64_t>(size * count));
    return got <= 0 ? 0 : static_cast<size_t>(got) / size;
}

int seekCallback(void* data, ogg_int64_t offset, int whence)
{
    return sourceOf(data)->seek(offset, whence) < 0 ? -1 : 0;
}

long tellCallback(void* data)
{
    return static_cast<long>(sourceOf(data)->tell());
}
} // namespace

ZVorbisReader::Kind ZVorbisReader::probe(ZEntryStream* source)
{
    int64_t at = 0;
    unsigned char head[27 + 255 + 8];
    int64_t got = 0;
    for (;;) {
        if (source->seek(at, SEEK_SET) != at)
            return Kind::NotOgg;
        got = source->read(head, sizeof head);
        source->seek(0, SEEK_SET);
        if (got < 10)
            return got >= 4 && std::memcmp(head, "OggS", 4) == 0 ? Kind::Other : Kind::NotOgg;
        if (std::memcmp(head, "ID3", 3) != 0)
            break;
        // An ID3v2 tag: a 10-byte header, a syncsafe size, and a footer when flagged.
        const int64_t size = (int64_t(head[6] & 0x7f) << 21) | (int64_t(head[7] & 0x7f) << 14) |
                             (int64_t(head[8] & 0x7f) << 7) | int64_t(head[9] & 0x7f);
        at += 10 + size + ((head[5] & 0x10) ? 10 : 0);
    }
    if (std::memcmp(head, "OggS", 4) != 0)
        return Kind::NotOgg;
    // The first packet follows the page header and its segment table.
    const int segments = head[26];
    const unsigned char* packet = head + 27 + segments;
    if (at != 0 || packet + 8 > head + got)
        return Kind::Other;
    if (std::memcmp(packet, "\x01vorbis", 7) == 0)
        return Kind::Vorbis;
    if (std::memcmp(packet, "OpusHead", 8) == 0)
        return Kind::Opus;
    return Kind::Other;
}

ZVorbisReader::ZVorbisReader() : m_vf(std::make_unique<OggVorbis_File>()) {}

ZVorbisReader::~ZVorbisReader()
{
    if (m_open)
        ov_clear(m_vf.get());
}

bool ZVorbisReader::open(ZEntryStream* source)
{
    if (seekCallback(source, 0, SEEK_SET) != 0)
        return false;
    const ov_callbacks callbacks = {readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(source, m_vf.get(), nullptr, 0, callbacks) != 0)
        return false;
    m_open = true;
    const vorbis_info* info = ov_info(m_vf.get(), -1);
    const ogg_int64_t total = ov_pcm_total(m_vf.get(), -1);
    if (!info || total < 0 || ov_streams(m_vf.get()) != 1)
        return false;
    m_rate = static_cast<int>(info->rate);
    m_channels = info->channels;
    m_frames = total;
    return true;
}

long ZVorbisReader::read(float* interleaved, int frames)
{
    long done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(m_vf.get(), &pcm, frames - static_cast<int>(done), &section);
        if (got == OV_HOLE)
            continue; // a gap in the data: the decoder resynchronises
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        float* out = interleaved + done * m_channels;
        if (m_channels == 2)
            ZMixKernel::interleave(pcm[0], pcm[1], out, static_cast<int>(got));
        else
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_channels; ++c)
                    out[i * m_channels + c] = pcm[c][i];
        done += got;
    }
    return done;
}

bool ZVorbisReader::seek(int64_t frame)
{
    return ov_pcm_seek(m_vf.get(), frame) == 0;
}
