#include "ZTrackDecoder.h"

#include "ZMixKernel.h"
#include "ZPathReason.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace {
// Opus needs 80 ms to converge after a seek: decoding this much before the target makes the
// frames after a seek identical to a linear decode.
constexpr int64_t OggPreRoll = 8192;
// A header's length is believed only up to this many frames per byte of the file. FLAC packs
// the most: a 65,535-frame block of constant subframes takes about 12 bytes (~5,500 frames a
// byte); Vorbis and Opus stay under 3,000 (one byte and its lacing per packet of at most 4,096
// or 5,760 frames), MP3 under 64, PCM at one or less. Twice FLAC's best still stops a header
// that claims days of audio in a few kilobytes.
constexpr int64_t MaxFramesPerByte = 1 << 14;

ZEntryStream* streamOf(void* user)
{
    return static_cast<ZEntryStream*>(user);
}

sf_count_t vioLength(void* user)
{
    return streamOf(user)->size();
}

sf_count_t vioSeek(sf_count_t offset, int whence, void* user)
{
    return streamOf(user)->seek(offset, whence);
}

sf_count_t vioRead(void* ptr, sf_count_t count, void* user)
{
    return std::max<sf_count_t>(0, streamOf(user)->read(ptr, count));
}

sf_count_t vioWrite(const void*, sf_count_t, void*)
{
    return 0;
}
sf_count_t vioTell(void* user)
{
    return streamOf(user)->tell();
}
} // namespace

ZTrackDecoder::ZTrackDecoder() = default;
ZTrackDecoder::~ZTrackDecoder()
{
    close();
}

void ZTrackDecoder::close()
{
    m_vorbis.reset();
    m_stem.reset();
    if (m_sf)
        sf_close(m_sf);
    m_sf = nullptr;
    m_stream.close();
}

bool ZTrackDecoder::openEntry(const ZZipArchive& container, const QString& entry, QString* error)
{
    close();
    const int64_t index = container.indexOf(entry);
    if (index < 0) {
        *error = QObject::tr("the track entry \"%1\" is missing").arg(entry);
        return false;
    }
    if (!container.isStored(index)) {
        *error = QObject::tr("the track entry \"%1\" is compressed; audio entries must be stored")
                     .arg(entry);
        return false;
    }
    QString reason;
    if (!container.openStream(index, &m_stream, &reason)) {
        *error = QObject::tr("the track entry \"%1\" cannot be read: %2").arg(entry, reason);
        return false;
    }
    m_bytes = m_stream.size();
    const ZVorbisReader::Kind kind = ZVorbisReader::probe(&m_stream);
    if (kind == ZVorbisReader::Kind::Vorbis) {
        m_vorbis = std::make_unique<ZVorbisReader>();
        if (!m_vorbis->open(&m_stream)) {
            *error =
                QObject::tr("the track entry \"%1\" is a damaged Ogg Vorbis stream").arg(entry);
            close();
            return false;
        }
        m_format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        return finishOpen(error);
    }
    if (kind == ZVorbisReader::Kind::Other) {
        *error = QObject::tr("the track entry \"%1\" is an Ogg stream of neither Vorbis nor Opus, "
                             "or a damaged one")
                     .arg(entry);
        close();
        return false;
    }
    static SF_VIRTUAL_IO io = {vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    m_sf = sf_open_virtual(&io, SFM_READ, &info, &m_stream);
    if (!m_sf) {
        *error = QObject::tr("the track entry \"%1\" is not audio that can be decoded: %2")
                     .arg(entry, sf_strerror(nullptr));
        close();
        return false;
    }
    return finishOpen(error);
}

bool ZTrackDecoder::openPath(const QString& path, QString* error)
{
    close();
    const QString unusable = ZPathReason::forReading(path);
    if (!unusable.isEmpty()) {
        *error = QObject::tr("\"%1\": %2").arg(path, unusable);
        return false;
    }
    m_bytes = QFileInfo(path).size();
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    m_sf = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!m_sf) {
        *error = QObject::tr("\"%1\" is not audio that can be decoded: %2")
                     .arg(path, sf_strerror(nullptr));
        return false;
    }
    return finishOpen(error);
}

bool ZTrackDecoder::openStem(const ZStemSource& source, int audioIndex, int rate, QString* error)
{
    close();
    m_bytes = source.path.isEmpty() ? source.bytes.size() : QFileInfo(source.path).size();
    m_stem = std::make_unique<ZStemStream>();
    if (!m_stem->open(source, audioIndex, rate, error)) {
        close();
        return false;
    }
    return finishOpen(error);
}

bool ZTrackDecoder::openAudioFile(const QString& path, QString* error)
{
    close();
    m_bytes = QFileInfo(path).size();
    m_stem = std::make_unique<ZStemStream>();
    if (!m_stem->openFile(path, 0, error)) {
        close();
        return false;
    }
    return finishOpen(error);
}

bool ZTrackDecoder::finishOpen(QString* error)
{
    if (m_stem) {
        m_rate = m_stem->rate();
        m_channels = m_stem->channels();
        m_frames = m_stem->frames();
        m_format = 0;
    } else if (m_vorbis) {
        m_rate = m_vorbis->rate();
        m_channels = m_vorbis->channels();
        m_frames = m_vorbis->frames();
    } else {
        SF_INFO info;
        std::memset(&info, 0, sizeof info);
        sf_command(m_sf, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
        m_rate = info.samplerate;
        m_channels = info.channels;
        m_format = info.format;
        m_frames = std::max<int64_t>(0, info.frames);
    }
    m_declaredFrames = m_frames;
    m_position = 0;
    m_failed = false;
    if (m_channels < 1 || m_channels > 2) {
        *error = QObject::tr("tracks must be mono or stereo (found %1 channels)").arg(m_channels);
        close();
        return false;
    }
    if (m_rate < 8000 || m_rate > 384000) {
        *error = QObject::tr("unsupported sample rate %1").arg(m_rate);
        close();
        return false;
    }
    // Refused here, so that every reader of the file gives the same answer.
    if (m_frames == 0) {
        *error = QObject::tr("the stream holds no audio (its header gives 0 frames)");
        close();
        return false;
    }
    if (m_frames / MaxFramesPerByte > m_bytes) {
        *error = QObject::tr("the header claims %1 frames, more than %2 bytes of audio can hold")
                     .arg(m_frames)
                     .arg(m_bytes);
        close();
        return false;
    }
    m_scratch.assign(static_cast<size_t>(ScratchFrames), 0.0f);
    m_sample = Sample::Float;
    if (m_sf) {
        switch (m_format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
            m_sample = Sample::Int16;
            break;
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
            m_sample = Sample::Int32;
            break;
        default:
            break;
        }
    }
    m_shorts.assign(m_sample == Sample::Int16 ? size_t(ScratchFrames) : 0, 0);
    m_ints.assign(m_sample == Sample::Int32 ? size_t(ScratchFrames) : 0, 0);
    return true;
}

QString ZTrackDecoder::formatName() const
{
    if (m_stem)
        return m_stem->codecName();
    SF_FORMAT_INFO info;
    std::memset(&info, 0, sizeof info);
    info.format = m_format & SF_FORMAT_TYPEMASK;
    const QString major =
        sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 ? info.name : "";
    info.format = m_format & SF_FORMAT_SUBMASK;
    const QString sub =
        sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 ? info.name : "";
    return sub.isEmpty() ? major : major + ", " + sub;
}

bool ZTrackDecoder::isUncompressed() const
{
    const int sub = m_format & SF_FORMAT_SUBMASK;
    return m_sf && (m_format & SF_FORMAT_TYPEMASK) != SF_FORMAT_FLAC &&
           (m_sample != Sample::Float || sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE);
}

long ZTrackDecoder::decode(float* interleaved, int frames)
{
    if (m_vorbis)
        return m_vorbis->read(interleaved, frames);
    if (m_stem)
        return m_stem->read(interleaved, frames);
    if (m_sample != Sample::Float)
        return decodePcm(interleaved, frames);
    const sf_count_t got = sf_readf_float(m_sf, interleaved, frames);
    if (got <= 0)
        return sf_error(m_sf) != SF_ERR_NO_ERROR ? -1 : 0;
    // Float files store their samples as they are: NaN and infinity there are damage, and one
    // of them would make every later sum of the mix non-finite.
    const long samples = static_cast<long>(got) * m_channels;
    for (long i = 0; i < samples; ++i)
        if (!std::isfinite(interleaved[i]))
            interleaved[i] = 0.0f;
    return static_cast<long>(got);
}

long ZTrackDecoder::decodePcm(float* interleaved, int frames)
{
    // libsndfile left-justifies integers in 16 or 32 bits.
    const int chunk = ScratchFrames / m_channels;
    long done = 0;
    while (done < frames) {
        const int want = static_cast<int>(std::min<long>(frames - done, chunk));
        const sf_count_t got = m_sample == Sample::Int16
                                   ? sf_readf_short(m_sf, m_shorts.data(), want)
                                   : sf_readf_int(m_sf, m_ints.data(), want);
        if (got <= 0)
            return done == 0 && sf_error(m_sf) != SF_ERR_NO_ERROR ? -1 : done;
        float* out = interleaved + done * m_channels;
        const int samples = static_cast<int>(got) * m_channels;
        if (m_sample == Sample::Int16)
            ZMixKernel::fromInt16(m_shorts.data(), out, samples);
        else
            ZMixKernel::fromInt32(m_ints.data(), out, samples);
        done += got;
        if (got < want)
            break;
    }
    return done;
}

int ZTrackDecoder::read(float* stereo, int frames)
{
    int done = 0;
    while (isOpen() && !m_failed && done < frames && m_position < m_frames) {
        float* out = stereo + 2 * done;
        const int want = std::min(frames - done, m_channels == 2 ? frames - done : ScratchFrames);
        const long got = decode(m_channels == 2 ? out : m_scratch.data(), want);
        if (got <= 0) {
            // A stream shorter than its header says, or damaged: the rest is silence.
            m_failed = got < 0;
            m_frames = m_position;
            break;
        }
        if (m_channels == 1) {
            for (long i = 0; i < got; ++i)
                out[2 * i] = out[2 * i + 1] = m_scratch[static_cast<size_t>(i)];
        }
        done += static_cast<int>(got);
        m_position += got;
    }
    std::fill(stereo + 2 * done, stereo + 2 * frames, 0.0f);
    if (frames > done)
        m_position += frames - done;
    return m_failed ? -1 : done;
}

bool ZTrackDecoder::seek(int64_t frame)
{
    if (!isOpen() || frame < 0)
        return false;
    m_failed = false;
    if (m_vorbis || m_stem) {
        if (m_vorbis ? !m_vorbis->seek(std::min(frame, m_frames))
                     : !m_stem->seek(std::min(frame, m_frames)))
            return false;
        m_position = frame;
        return true;
    }
    const bool ogg = (m_format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
    const int64_t inStream = std::min(frame, m_frames);
    const int64_t start = ogg ? std::max<int64_t>(0, inStream - OggPreRoll) : inStream;
    if (sf_seek(m_sf, start, SEEK_SET) != start)
        return false;
    m_position = start;
    while (m_position < inStream) {
        const int chunk =
            static_cast<int>(std::min<int64_t>(inStream - m_position, ScratchFrames / 2));
        if (sf_readf_float(m_sf, m_scratch.data(), chunk) != chunk)
            return false;
        m_position += chunk;
    }
    m_position = frame;
    return true;
}
