#include "ZVorbisReader.h"

#include "ZEntryStream.h"
#include "ZMixKernel.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <cstdio>
#include <vorbis/vorbisfile.h>

namespace {
ZEntryStream* sourceOf(void* data)
{
    return static_cast<ZEntryStream*>(data);
}

size_t readCallback(void* ptr, size_t size, size_t count, void* data)
{
    const int64_t got = sourceOf(data)->read(ptr, static_cast<int64_t>(size * count));
    // libvorbisfile expects fread's result, a count of items rather than bytes; a failed read
    // gives 0.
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
    // No close callback: the source belongs to the caller and outlives the decoder.
    const ov_callbacks callbacks = {readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(source, m_vf.get(), nullptr, 0, callbacks) != 0)
        return false;
    // Set before the checks below, so that the destructor clears the library's state even when
    // they refuse the stream. A failed ov_open_callbacks leaves nothing to clear.
    m_open = true;
    const vorbis_info* info = ov_info(m_vf.get(), -1);
    const ogg_int64_t total = ov_pcm_total(m_vf.get(), -1);
    // Chained streams are refused, since each link may have its own rate and channel count while
    // only one of each is kept here.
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
        // One call gives at most what is left of the current packet, hence the loop. The samples
        // lie in one array per channel, owned by the library.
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
