#include "ZStemStream.h"

#include "ZMp4Demuxer.h"

#include <QFileInfo>
#include <QObject>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
// Decoded before a seek's target and thrown away: an AAC frame overlaps the one before it, and
// SBR needs a few frames to settle.
constexpr int64_t PreRoll = 8192;
// A resampled stream may come this many frames short of its length at the very end (the
// resampler's delay); they are given as silence.
constexpr int64_t ResamplerSlack = 256;
constexpr int64_t MaxTimestamp = int64_t(1) << 48;

// The ordinary files the engine decodes: the demuxer a suffix names, the codecs that format
// holds, and their decoders (by FFmpeg's names, for the demuxer's look at the first packets).
struct FileFormat
{
    const char* suffix;
    const char* demuxer;
    std::vector<int> codecs;
    const char* decoders;
};

const std::vector<FileFormat>& fileFormats()
{
    static const std::vector<FileFormat> formats = {
        {"mp3", "mp3", {AV_CODEC_ID_MP3}, "mp3float,mp3"},
        {"flac", "flac", {AV_CODEC_ID_FLAC}, "flac"},
        {"ogg",
         "ogg",
         {AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC},
         "vorbis,opus,flac"},
        {"opus", "ogg", {AV_CODEC_ID_OPUS}, "opus"},
        {"wav",
         "wav",
         {AV_CODEC_ID_PCM_U8, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S24LE, AV_CODEC_ID_PCM_S32LE,
          AV_CODEC_ID_PCM_F32LE, AV_CODEC_ID_PCM_F64LE},
         "pcm_u8,pcm_s16le,pcm_s24le,pcm_s32le,pcm_f32le,pcm_f64le"},
        {"m4a", "mp4", {AV_CODEC_ID_AAC, AV_CODEC_ID_ALAC}, "aac,aac_fixed,alac"}};
    return formats;
}

const FileFormat* fileFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const FileFormat& format : fileFormats())
        if (suffix.compare(QLatin1String(format.suffix), Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}
} // namespace

ZStemStream::ZStemStream() = default;
ZStemStream::~ZStemStream()
{
    close();
}

void ZStemStream::close()
{
    swr_free(&m_swr);
    avcodec_free_context(&m_codec);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    m_demuxer.reset();
    m_stream = -1;
    m_pending.clear();
    m_pendingFrames = m_pendingAt = 0;
}

QStringList ZStemStream::fileSuffixes()
{
    QStringList suffixes;
    for (const FileFormat& format : fileFormats())
        suffixes << QLatin1String(format.suffix);
    return suffixes;
}

bool ZStemStream::open(const ZStemSource& source, int audioIndex, int rate, QString* error)
{
    close();
    m_kind = Kind::Stem;
    m_cutsPriming = true;
    m_demuxer = std::make_unique<ZMp4Demuxer>();
    if (!m_demuxer->open(source, error)) {
        close();
        return false;
    }
    return openStream(audioIndex, rate, {AV_CODEC_ID_AAC, AV_CODEC_ID_ALAC}, error);
}

bool ZStemStream::openFile(const QString& path, int rate, QString* error)
{
    close();
    m_kind = Kind::File;
    m_demuxer = std::make_unique<ZMp4Demuxer>();
    if (!openFileDemuxer(path, m_demuxer.get(), error)) {
        close();
        return false;
    }
    const FileFormat* format = fileFormatOf(path);
    m_cutsPriming = qstrcmp(format->demuxer, "mp4") == 0;
    return openStream(0, rate, format->codecs, error);
}

bool ZStemStream::openFileDemuxer(const QString& path, ZMp4Demuxer* demuxer, QString* error)
{
    const FileFormat* format = fileFormatOf(path);
    if (!format) {
        *error = QObject::tr("the engine does not decode .%1 files").arg(QFileInfo(path).suffix());
        return false;
    }
    return demuxer->open({path, QByteArray()}, format->demuxer, format->decoders, error);
}

bool ZStemStream::openStream(int audioIndex, int rate, const std::vector<int>& codecs,
                             QString* error)
{
    AVFormatContext* format = m_demuxer->context();
    m_stream = m_demuxer->audioStream(audioIndex);
    if (m_stream < 0) {
        *error = QObject::tr("the file has no audio stream %1").arg(audioIndex + 1);
        close();
        return false;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == m_stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVStream* stream = format->streams[m_stream];
    const AVCodecParameters* par = stream->codecpar;
    const bool stem = m_kind == Kind::Stem;
    if (std::find(codecs.begin(), codecs.end(), int(par->codec_id)) == codecs.end()) {
        *error = stem ? QObject::tr("audio stream %1 is %2; stems must be AAC or ALAC")
                            .arg(audioIndex + 1)
                            .arg(avcodec_get_name(par->codec_id))
                      : QObject::tr("its audio is %1, which the engine does not take in a "
                                    "file of this name")
                            .arg(avcodec_get_name(par->codec_id));
        close();
        return false;
    }
    m_inRate = par->sample_rate;
    m_channels = par->ch_layout.nb_channels;
    if (m_inRate < 8000 || m_inRate > 384000 || m_channels < 1 || m_channels > 2) {
        *error = stem ? QObject::tr("audio stream %1 has %2 channels at %3 Hz; stems must be "
                                    "mono or stereo at 8 to 384 kHz")
                            .arg(audioIndex + 1)
                            .arg(m_channels)
                            .arg(m_inRate)
                      : QObject::tr("its audio has %1 channels at %2 Hz; the engine plays mono "
                                    "or stereo at 8 to 384 kHz")
                            .arg(m_channels)
                            .arg(m_inRate);
        close();
        return false;
    }
    if (stream->time_base.num <= 0 || stream->time_base.den <= 0) {
        *error = QObject::tr("audio stream %1 gives no time base").arg(audioIndex + 1);
        close();
        return false;
    }
    const AVRational frameBase{1, m_inRate};
    m_origin = m_cutsPriming || stream->start_time == AV_NOPTS_VALUE
                   ? 0
                   : av_rescale_q(stream->start_time, stream->time_base, frameBase);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_packet || !m_frame) {
        *error = QObject::tr("out of memory");
        close();
        return false;
    }
    if (!stem && format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        m_inFrames = countedFrames();
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        // The length an Opus stream gives counts the pre-skip its decoder drops, that of an
        // MP3 the encoder's delay before its start; what an encoder pads at the end is heard as
        // a moment of silence.
        m_inFrames = av_rescale_q(stream->duration, stream->time_base, frameBase) - m_origin -
                     (m_cutsPriming ? 0 : par->initial_padding);
    else
        m_inFrames = 0;
    if (m_inFrames <= 0 || m_inFrames > MaxTimestamp) {
        *error = QObject::tr("audio stream %1 gives no length").arg(audioIndex + 1);
        close();
        return false;
    }
    m_outRate = rate > 0 ? rate : m_inRate;
    m_frames = av_rescale(m_inFrames, m_outRate, m_inRate);
    if (!openCodec()) {
        *error = QObject::tr("audio stream %1 cannot be decoded").arg(audioIndex + 1);
        close();
        return false;
    }
    const AVCodec* codec = m_codec->codec;
    m_codecName = QString::fromLatin1(codec->long_name ? codec->long_name : codec->name);
    m_target = 0;
    m_outPosition = -1;
    m_nextInput = 0;
    m_draining = m_ended = m_failed = false;
    return true;
}

bool ZStemStream::openCodec()
{
    avcodec_free_context(&m_codec);
    const AVCodecParameters* par = m_demuxer->context()->streams[m_stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    m_codec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_codec || avcodec_parameters_to_context(m_codec, par) < 0)
        return false;
    // The priming is cut here, by the timestamps, the same way after every seek.
    if (m_cutsPriming)
        m_codec->flags2 |= AV_CODEC_FLAG2_SKIP_MANUAL;
    m_codec->pkt_timebase = m_demuxer->context()->streams[m_stream]->time_base;
    m_codec->thread_count = 1;
    return avcodec_open2(m_codec, codec, nullptr) >= 0;
}

bool ZStemStream::setUpResampler(const AVFrame* frame)
{
    if (m_swr)
        return frame->format == m_swrFormat && frame->sample_rate == m_inRate &&
               frame->ch_layout.nb_channels == m_channels;
    if (frame->sample_rate != m_inRate || frame->ch_layout.nb_channels != m_channels)
        return false;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, m_channels);
    const int made =
        swr_alloc_set_opts2(&m_swr, &layout, AV_SAMPLE_FMT_FLT, m_outRate, &layout,
                            static_cast<AVSampleFormat>(frame->format), m_inRate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (made < 0 || swr_init(m_swr) < 0) {
        swr_free(&m_swr);
        return false;
    }
    m_swrFormat = frame->format;
    return true;
}

bool ZStemStream::convert(const AVFrame* frame)
{
    const int64_t start =
        frame->pts != AV_NOPTS_VALUE
            ? av_rescale_q(frame->pts, m_demuxer->context()->streams[m_stream]->time_base,
                           AVRational{1, m_inRate}) -
                  m_origin
            : m_nextInput;
    // A timestamp this far off the stream's length is damage (and would overflow below).
    if (start > MaxTimestamp || start < -MaxTimestamp || frame->nb_samples < 0)
        return false;
    m_nextInput = start + frame->nb_samples;
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(start + frame->nb_samples, m_inFrames);
    if (to <= from)
        return true;
    if (!setUpResampler(frame))
        return false;
    const int skip = static_cast<int>(from - start);
    const int count = static_cast<int>(to - from);
    const int bytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(frame->format));
    const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
    const uint8_t* in[2] = {nullptr, nullptr};
    for (int c = 0; c < (planar ? m_channels : 1); ++c)
        in[c] = frame->extended_data[c] + size_t(skip) * size_t(bytes) * (planar ? 1 : m_channels);
    const int room = swr_get_out_samples(m_swr, count);
    if (room < 0)
        return false;
    m_pending.resize(std::max(m_pending.size(), size_t(room) * size_t(m_channels)));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_pending.data())};
    const int made = swr_convert(m_swr, out, room, in, count);
    if (made < 0)
        return false;
    if (m_outPosition < 0)
        m_outPosition = av_rescale(from, m_outRate, m_inRate);
    // Frames before the target (a seek's pre-roll) and past the length are dropped.
    const int64_t first = std::max(m_target, m_outPosition);
    const int64_t last = std::min(m_outPosition + made, m_frames);
    m_pendingAt = static_cast<int>(std::min<int64_t>(first - m_outPosition, made));
    m_pendingFrames = static_cast<int>(std::max<int64_t>(last - m_outPosition, m_pendingAt));
    m_outPosition += made;
    return true;
}

int64_t ZStemStream::countedFrames()
{
    AVFormatContext* format = m_demuxer->context();
    const AVStream* stream = format->streams[m_stream];
    int64_t duration = 0;
    while (av_read_frame(format, m_packet) >= 0) {
        if (m_packet->stream_index == m_stream && m_packet->duration > 0)
            duration += m_packet->duration;
        av_packet_unref(m_packet);
        if (duration > MaxTimestamp)
            return 0;
    }
    if (av_seek_frame(format, m_stream,
                      stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time,
                      AVSEEK_FLAG_BACKWARD) < 0)
        return 0;
    return av_rescale_q(duration, stream->time_base, AVRational{1, m_inRate});
}

bool ZStemStream::decodeNext()
{
    while (!m_ended && !m_failed) {
        const int received = avcodec_receive_frame(m_codec, m_frame);
        if (received == 0) {
            const bool ok = convert(m_frame);
            av_frame_unref(m_frame);
            m_failed = !ok;
            return ok;
        }
        if (received == AVERROR_EOF) {
            m_ended = true;
            break;
        }
        if (received != AVERROR(EAGAIN) || m_draining) {
            m_failed = true;
            break;
        }
        const int got = av_read_frame(m_demuxer->context(), m_packet);
        if (got == AVERROR_EOF) {
            m_draining = true;
            m_failed = avcodec_send_packet(m_codec, nullptr) < 0;
            continue;
        }
        if (got < 0) {
            m_failed = true;
            break;
        }
        const int sent =
            m_packet->stream_index == m_stream ? avcodec_send_packet(m_codec, m_packet) : 0;
        av_packet_unref(m_packet);
        m_failed = sent < 0;
    }
    return false;
}

long ZStemStream::read(float* interleaved, int frames)
{
    if (!m_codec)
        return -1;
    long done = 0;
    while (done < frames && m_target < m_frames) {
        if (m_pendingAt < m_pendingFrames) {
            const int take =
                static_cast<int>(std::min<int64_t>(frames - done, m_pendingFrames - m_pendingAt));
            std::memcpy(interleaved + done * m_channels,
                        m_pending.data() + size_t(m_pendingAt) * size_t(m_channels),
                        sizeof(float) * size_t(take) * size_t(m_channels));
            m_pendingAt += take;
            done += take;
            m_target += take;
            continue;
        }
        if (decodeNext())
            continue;
        if (m_failed)
            return done > 0 ? done : -1;
        // The end of a resampled stream may fall a little short of its length; an ordinary
        // file lasts the length it gives.
        const int64_t missing = m_frames - m_target;
        if (m_kind == Kind::Stem && (m_outRate == m_inRate || missing > ResamplerSlack))
            break;
        const int take = static_cast<int>(std::min<int64_t>(frames - done, missing));
        std::fill(interleaved + done * m_channels, interleaved + (done + take) * m_channels, 0.0f);
        done += take;
        m_target += take;
    }
    return done;
}

bool ZStemStream::seek(int64_t frame)
{
    if (!m_codec || frame < 0)
        return false;
    frame = std::min(frame, m_frames);
    const AVStream* stream = m_demuxer->context()->streams[m_stream];
    // Only MP4 streams hold packets before their start.
    const int64_t from = std::max<int64_t>(av_rescale(frame, m_inRate, m_outRate) - PreRoll,
                                           m_cutsPriming ? -MaxTimestamp : 0);
    const int64_t timestamp =
        av_rescale_q(from + m_origin, AVRational{1, m_inRate}, stream->time_base);
    if (av_seek_frame(m_demuxer->context(), m_stream, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // A fresh decoder rather than a flushed one: flushing keeps some of the AAC decoder's state
    // (the shape of the last window), so the frames after a seek to the start would differ
    // from those of a straight decode.
    if (!openCodec())
        return false;
    if (m_swr && swr_init(m_swr) < 0)
        return false;
    m_pendingFrames = m_pendingAt = 0;
    m_outPosition = -1;
    m_nextInput = from;
    m_target = frame;
    m_draining = m_ended = m_failed = false;
    return true;
}
