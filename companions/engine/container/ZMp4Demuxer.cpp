#include "ZMp4Demuxer.h"

#include "ZPathReason.h"

#include <QBuffer>
#include <QFile>
#include <QObject>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
constexpr int IoBufferBytes = 32 << 10;
// What the look at the first packets of a format other than MP4 may read and decode.
constexpr int64_t ProbeBytes = 1 << 20;
constexpr int64_t ProbeMicroseconds = 5 * 1000 * 1000;

QIODevice* deviceOf(void* opaque)
{
    return static_cast<QIODevice*>(opaque);
}

int readDevice(void* opaque, uint8_t* buffer, int size)
{
    const qint64 got = deviceOf(opaque)->read(reinterpret_cast<char*>(buffer), size);
    return got > 0 ? static_cast<int>(got) : AVERROR_EOF;
}

int64_t seekDevice(void* opaque, int64_t offset, int whence)
{
    QIODevice* device = deviceOf(opaque);
    if (whence & AVSEEK_SIZE)
        return device->size();
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_CUR:
        offset += device->pos();
        break;
    case SEEK_END:
        offset += device->size();
        break;
    case SEEK_SET:
        break;
    default:
        return -1;
    }
    return offset >= 0 && device->seek(offset) ? offset : -1;
}

QString averror(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}
} // namespace

ZMp4Demuxer::ZMp4Demuxer() = default;
ZMp4Demuxer::~ZMp4Demuxer()
{
    close();
}

void ZMp4Demuxer::close()
{
    avformat_close_input(&m_format);
    if (m_io)
        av_freep(&m_io->buffer);
    avio_context_free(&m_io);
    m_device.reset();
}

bool ZMp4Demuxer::open(const ZStemSource& source, QString* error)
{
    return open(source, "mp4", nullptr, error);
}

bool ZMp4Demuxer::open(const ZStemSource& source, const char* format, const char* codecs,
                       QString* error)
{
    close();
    const AVInputFormat* demuxer = av_find_input_format(format);
    if (!demuxer) {
        *error = QObject::tr("this FFmpeg has no %1 demuxer").arg(QLatin1String(format));
        return false;
    }
    if (source.path.isEmpty()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(source.bytes);
        m_device = std::move(buffer);
    } else {
        const QString unusable = ZPathReason::forReading(source.path);
        if (!unusable.isEmpty()) {
            *error = QObject::tr("\"%1\": %2").arg(source.path, unusable);
            return false;
        }
        m_device = std::make_unique<QFile>(source.path);
    }
    if (!m_device->open(QIODevice::ReadOnly)) {
        *error = QObject::tr("the file cannot be opened: %1").arg(m_device->errorString());
        close();
        return false;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
    m_io = buffer ? avio_alloc_context(buffer, IoBufferBytes, 0, m_device.get(), readDevice,
                                       nullptr, seekDevice)
                  : nullptr;
    m_format = avformat_alloc_context();
    if (!m_io || !m_format) {
        if (!m_io)
            av_free(buffer);
        *error = QObject::tr("out of memory");
        close();
        return false;
    }
    m_format->pb = m_io;
    const bool mp4 = qstrcmp(format, "mp4") == 0;
    if (codecs)
        m_format->codec_whitelist = av_strdup(codecs);
    const int opened = avformat_open_input(&m_format, nullptr, demuxer, nullptr);
    if (opened < 0) {
        // avformat_open_input frees the context when it fails.
        *error = mp4 ? QObject::tr("not a readable MP4 file: %1").arg(averror(opened))
                     : QObject::tr("not a readable %1 file: %2")
                           .arg(QString::fromLatin1(format).toUpper(), averror(opened));
        close();
        return false;
    }
    if (!mp4) {
        m_format->probesize = ProbeBytes;
        m_format->max_analyze_duration = ProbeMicroseconds;
        const int found = avformat_find_stream_info(m_format, nullptr);
        if (found < 0) {
            *error = QObject::tr("the streams of the file cannot be read: %1").arg(averror(found));
            close();
            return false;
        }
    }
    return true;
}

int ZMp4Demuxer::audioStreamCount() const
{
    int count = 0;
    while (audioStream(count) >= 0)
        ++count;
    return count;
}

int ZMp4Demuxer::audioStream(int audioIndex) const
{
    if (!m_format || audioIndex < 0)
        return -1;
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audioIndex-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString ZMp4Demuxer::tag(const char* key) const
{
    const AVDictionaryEntry* entry =
        m_format ? av_dict_get(m_format->metadata, key, nullptr, 0) : nullptr;
    // Ogg keeps its comments with the stream.
    const int audio = audioStream(0);
    if (!entry && audio >= 0)
        entry = av_dict_get(m_format->streams[audio]->metadata, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

QByteArray ZMp4Demuxer::cover() const
{
    for (unsigned i = 0; m_format && i < m_format->nb_streams; ++i) {
        const AVStream* stream = m_format->streams[i];
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) && stream->attached_pic.size > 0)
            return QByteArray(reinterpret_cast<const char*>(stream->attached_pic.data),
                              stream->attached_pic.size);
    }
    return QByteArray();
}

QByteArray ZMp4Demuxer::firstPackets(int audioIndex, int count)
{
    const int stream = audioStream(audioIndex);
    QByteArray bytes;
    AVPacket* packet = av_packet_alloc();
    if (stream < 0 || !packet)
        return bytes;
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        m_format->streams[i]->discard = int(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    while (count > 0 && av_read_frame(m_format, packet) >= 0) {
        if (packet->stream_index == stream) {
            bytes.append(reinterpret_cast<const char*>(packet->data), packet->size);
            --count;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return bytes;
}
