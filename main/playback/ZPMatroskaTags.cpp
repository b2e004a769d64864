#include "ZPMatroskaTags.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {
namespace Id {
constexpr quint32 Ebml = 0x1A45DFA3, DocType = 0x4282;
constexpr quint32 Segment = 0x18538067, Cluster = 0x1F43B675;
constexpr quint32 Info = 0x1549A966, TimestampScale = 0x2AD7B1, Duration = 0x4489, Title = 0x7BA9;
constexpr quint32 Tracks = 0x1654AE6B, TrackEntry = 0xAE, TrackType = 0x83, Audio = 0xE1,
                  SamplingFrequency = 0xB5;
constexpr quint32 Tags = 0x1254C367, Tag = 0x7373, SimpleTag = 0x67C8, TagName = 0x45A3,
                  TagString = 0x4487;
} // namespace Id

// Text and number elements are small; anything larger is not what it claims.
constexpr qint64 MaxValueBytes = 1 << 16;
constexpr quint64 AudioTrack = 2;
constexpr int MaxSeconds = 1000 * 3600; // a thousand hours

struct Element
{
    quint32 id = 0;
    qint64 payload = 0; // where its content starts
    qint64 end = 0;     // past its content; the parent's end when its size is unknown
};

class Reader
{
public:
    explicit Reader(QFile& file) : m_file(file) {}

    // The element at the file's position, inside a parent ending at parentEnd.
    bool next(qint64 parentEnd, Element* element)
    {
        const qint64 at = m_file.pos();
        if (at >= parentEnd)
            return false;
        quint64 id = 0, size = 0;
        int idLength = 0, sizeLength = 0;
        if (!readVarInt(&id, &idLength, 4, true) || !readVarInt(&size, &sizeLength, 8, false))
            return false;
        element->id = quint32(id);
        element->payload = m_file.pos();
        // All value bits set: the size is unknown, the element runs to its parent's end.
        m_unknownSize = size == (quint64(1) << (7 * sizeLength)) - 1;
        if (m_unknownSize) {
            element->end = parentEnd;
            return true;
        }
        if (size > quint64(parentEnd - element->payload))
            return false;
        element->end = element->payload + qint64(size);
        return true;
    }

    bool lastSizeUnknown() const { return m_unknownSize; }
    bool skip(const Element& element) { return m_file.seek(element.end); }

    bool bytes(const Element& element, QByteArray* out)
    {
        const qint64 length = element.end - element.payload;
        if (length > MaxValueBytes)
            return false;
        *out = m_file.read(length);
        return out->size() == length;
    }

    quint64 unsignedValue(const Element& element)
    {
        QByteArray raw;
        if (!bytes(element, &raw) || raw.size() > 8)
            return 0;
        quint64 value = 0;
        for (char byte : raw)
            value = (value << 8) | quint8(byte);
        return value;
    }

    double floatValue(const Element& element)
    {
        QByteArray raw;
        if (!bytes(element, &raw))
            return 0;
        if (raw.size() == 4) {
            const quint32 bits = qFromBigEndian<quint32>(raw.constData());
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return double(value);
        }
        if (raw.size() == 8) {
            const quint64 bits = qFromBigEndian<quint64>(raw.constData());
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        return 0;
    }

    QString text(const Element& element)
    {
        QByteArray raw;
        if (!bytes(element, &raw))
            return QString();
        // Strings may be padded with zero bytes.
        const int zero = raw.indexOf('\0');
        return QString::fromUtf8(zero < 0 ? raw : raw.left(zero));
    }

private:
    // An EBML variable-length integer: the count of leading zero bits of its first byte gives
    // its length. An id keeps its length marker; a size drops it.
    bool readVarInt(quint64* value, int* length, int maxLength, bool keepMarker)
    {
        char first;
        if (!m_file.getChar(&first))
            return false;
        const quint8 lead = quint8(first);
        int count = 1;
        while (count <= 8 && !(lead & (0x80 >> (count - 1))))
            ++count;
        if (count > maxLength)
            return false;
        quint64 result = keepMarker ? lead : lead & (0xFF >> count);
        for (int i = 1; i < count; ++i) {
            char byte;
            if (!m_file.getChar(&byte))
                return false;
            result = (result << 8) | quint8(byte);
        }
        *value = result;
        *length = count;
        return true;
    }

    QFile& m_file;
    bool m_unknownSize = false;
};

void takeMissing(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

class SegmentWalk
{
public:
    SegmentWalk(Reader& reader, ZPFileTags& tags) : m_reader(reader), m_tags(tags) {}

    void walk(const Element& segment)
    {
        Element child;
        while (m_reader.next(segment.end, &child)) {
            // Past the first cluster of unknown size, nothing can be skipped to.
            if (child.id == Id::Cluster && m_reader.lastSizeUnknown())
                break;
            if (child.id == Id::Info)
                info(child);
            else if (child.id == Id::Tracks)
                tracks(child);
            else if (child.id == Id::Tags)
                tagList(child);
            if (!m_reader.skip(child))
                break;
        }
        // A damaged duration may be infinite, not a number or past any int.
        const double seconds = m_duration * double(m_scale) / 1e9;
        if (seconds > 0 && seconds < double(MaxSeconds))
            m_tags.seconds = int(seconds);
        // The segment's own title names the file when no tag does.
        takeMissing(m_tags.title, m_segmentTitle);
    }

    double sampleRate() const { return m_sampleRate; }

private:
    void info(const Element& info)
    {
        Element child;
        while (m_reader.next(info.end, &child)) {
            if (child.id == Id::TimestampScale)
                m_scale = m_reader.unsignedValue(child);
            else if (child.id == Id::Duration)
                m_duration = m_reader.floatValue(child);
            else if (child.id == Id::Title)
                m_segmentTitle = m_reader.text(child);
            if (!m_reader.skip(child))
                return;
        }
    }

    void tracks(const Element& tracks)
    {
        Element entry;
        while (m_reader.next(tracks.end, &entry)) {
            if (entry.id == Id::TrackEntry)
                track(entry);
            if (!m_reader.skip(entry))
                return;
        }
    }

    void track(const Element& entry)
    {
        quint64 type = 0;
        double rate = 0;
        Element child;
        while (m_reader.next(entry.end, &child)) {
            if (child.id == Id::TrackType) {
                type = m_reader.unsignedValue(child);
            } else if (child.id == Id::Audio) {
                Element setting;
                while (m_reader.next(child.end, &setting)) {
                    if (setting.id == Id::SamplingFrequency)
                        rate = m_reader.floatValue(setting);
                    if (!m_reader.skip(setting))
                        return;
                }
            }
            if (!m_reader.skip(child))
                return;
        }
        if (type == AudioTrack && m_sampleRate <= 0)
            m_sampleRate = rate;
    }

    void tagList(const Element& tags)
    {
        Element tag;
        while (m_reader.next(tags.end, &tag)) {
            if (tag.id == Id::Tag) {
                Element child;
                while (m_reader.next(tag.end, &child)) {
                    if (child.id == Id::SimpleTag)
                        simpleTag(child);
                    if (!m_reader.skip(child))
                        return;
                }
            }
            if (!m_reader.skip(tag))
                return;
        }
    }

    void simpleTag(const Element& simple)
    {
        QString name, value;
        Element child;
        while (m_reader.next(simple.end, &child)) {
            if (child.id == Id::TagName)
                name = m_reader.text(child).toUpper();
            else if (child.id == Id::TagString)
                value = m_reader.text(child);
            if (!m_reader.skip(child))
                return;
        }
        if (name == QLatin1String("TITLE"))
            takeMissing(m_tags.title, value);
        else if (name == QLatin1String("ARTIST"))
            takeMissing(m_tags.artist, value);
        else if (name == QLatin1String("ALBUM"))
            takeMissing(m_tags.album, value);
        else if (name == QLatin1String("DATE_RELEASED") || name == QLatin1String("DATE"))
            takeMissing(m_tags.date, value.left(4));
        else if (name == QLatin1String("GENRE"))
            takeMissing(m_tags.genre, value);
        else if (name == QLatin1String("PART_NUMBER") || name == QLatin1String("TRACK"))
            takeMissing(m_tags.trackNumber, value.section(QLatin1Char('/'), 0, 0));
    }

    Reader& m_reader;
    ZPFileTags& m_tags;
    quint64 m_scale = 1000000; // nanoseconds per timestamp unit
    double m_duration = 0;
    double m_sampleRate = 0;
    QString m_segmentTitle;
};
} // namespace

ZPFileTags ZPMatroskaTags::read(const QString& path)
{
    ZPFileTags tags;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    Reader reader(file);
    const qint64 size = file.size();
    Element header;
    if (!reader.next(size, &header) || header.id != Id::Ebml)
        return tags;
    QString docType;
    Element field;
    while (reader.next(header.end, &field)) {
        if (field.id == Id::DocType)
            docType = reader.text(field);
        if (!reader.skip(field))
            return tags;
    }
    if (docType != QLatin1String("matroska") && docType != QLatin1String("webm"))
        return tags;
    if (!reader.skip(header))
        return tags;
    Element segment;
    while (reader.next(size, &segment) && segment.id != Id::Segment)
        if (!reader.skip(segment))
            return tags;
    if (segment.id != Id::Segment)
        return tags;
    SegmentWalk walk(reader, tags);
    walk.walk(segment);
    // Like TagLib's files: audio has a sample rate.
    tags.readable = walk.sampleRate() > 0;
    if (!tags.readable)
        return ZPFileTags();
    return tags;
}
