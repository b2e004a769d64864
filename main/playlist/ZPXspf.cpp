#include "ZPXspf.h"

#include <QObject>
#include <QXmlStreamReader>
#include <ZXmlGuard.h>

namespace {
// Read as a stream, never as a tree: the count of elements costs only time, which the size
// bound of the file already limits. A list of 100,000 tracks holds some 400,000.
constexpr ZXmlGuard::Limits Limits{ZXmlGuard::MaxDepth, 16 * 1024 * 1024};

// The child elements of a <track> that the table has a place for.
void readTrack(QXmlStreamReader& xml, const QString& folder, QVector<ZPPlaylistEntry>* entries)
{
    ZPPlaylistEntry entry;
    QString location;
    while (xml.readNextStartElement()) {
        const QStringRef name = xml.name();
        if (name == QLatin1String("location") && location.isEmpty())
            location = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (name == QLatin1String("title"))
            entry.title = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (name == QLatin1String("creator"))
            entry.author = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (name == QLatin1String("duration")) {
            bool ok = false;
            const qint64 ms =
                xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toLongLong(&ok);
            entry.seconds = ok && ms > 0 ? int(qMin<qint64>((ms + 500) / 1000, INT_MAX)) : -1;
        } else
            xml.skipCurrentElement();
    }
    if (location.isEmpty())
        return;
    entry.path = ZPPlaylistEntry::resolve(location, folder, ZPPlaylistEntry::Written::Uri);
    *entries << entry;
}
} // namespace

bool ZPXspf::parse(const QByteArray& bytes, const QString& folder,
                   QVector<ZPPlaylistEntry>* entries, QString* error)
{
    const QString unsafe = ZXmlGuard::check(bytes, QObject::tr("the playlist"), Limits);
    if (!unsafe.isEmpty()) {
        *error = unsafe;
        return false;
    }
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("playlist")) {
        *error = QObject::tr("the playlist is no XSPF document (its root is not <playlist>)");
        return false;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("trackList")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("track"))
                readTrack(xml, folder, entries);
            else
                xml.skipCurrentElement();
        }
    }
    return true;
}
