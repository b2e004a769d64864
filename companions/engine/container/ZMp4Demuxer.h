#ifndef ZMP4DEMUXER_H
#define ZMP4DEMUXER_H

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;
struct AVFormatContext;
struct AVIOContext;

// Where a stem file's bytes are: a path, or the whole file in memory (shared, never copied).
struct ZStemSource
{
    QString path;
    QByteArray bytes;
};

// One libavformat demuxer, named by the caller (MP4 unless told otherwise), on a file or on bytes
// in memory, reading through Qt (so that a path is never taken for a URL and no other demuxer
// ever looks at the bytes). MP4 is read from the boxes that describe the streams only; the other
// formats give their streams' rates and lengths from a bounded look at the first packets, with
// no decoder but those of codecs named opened for it.
class ZMp4Demuxer
{
public:
    ZMp4Demuxer();
    ~ZMp4Demuxer();
    ZMp4Demuxer(const ZMp4Demuxer&) = delete;
    ZMp4Demuxer& operator=(const ZMp4Demuxer&) = delete;

    bool open(const ZStemSource& source, QString* error);
    // format as libavformat names its demuxers ("mp3", "ogg"...); codecs: the only decoders the
    // look at the first packets may open, comma-separated ("vorbis,opus").
    bool open(const ZStemSource& source, const char* format, const char* codecs, QString* error);
    AVFormatContext* context() const { return m_format; }
    int audioStreamCount() const;
    // The index among all streams of the audioIndex-th audio stream, -1 when there is none.
    int audioStream(int audioIndex) const;
    // A tag of the file's own metadata ("title", "artist", "album", "date", "genre", ...), else
    // of its first audio stream's.
    QString tag(const char* key) const;
    // The attached picture, empty when there is none.
    QByteArray cover() const;
    // The first count packets of an audio stream, concatenated (for a content hash).
    QByteArray firstPackets(int audioIndex, int count);

private:
    void close();

    std::unique_ptr<QIODevice> m_device;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
};

#endif
