#include "ZPPlaylistFormats.h"

#include <QFileInfo>

const QList<ZPPlaylistFormats::Format>& ZPPlaylistFormats::table()
{
    // No "application/vnd.apple.mpegurl": the desktop gives that type only to streaming
    // segment lists (#EXT-X-...), which are no playlist of songs.
    static const QStringList m3u = {QStringLiteral("audio/x-mpegurl"),
                                    QStringLiteral("audio/mpegurl")};
    static const QList<Format> formats = {
        {QStringLiteral("m3u"), Kind::M3u, m3u},
        {QStringLiteral("m3u8"), Kind::M3u8, m3u},
        {QStringLiteral("pls"), Kind::Pls, {QStringLiteral("audio/x-scpls")}},
        {QStringLiteral("xspf"), Kind::Xspf, {QStringLiteral("application/xspf+xml")}}};
    return formats;
}

const ZPPlaylistFormats::Format* ZPPlaylistFormats::find(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Format& format : table())
        if (suffix.compare(format.suffix, Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

bool ZPPlaylistFormats::isPlaylist(const QString& path)
{
    return find(path) != nullptr;
}

QStringList ZPPlaylistFormats::mimeTypes()
{
    QStringList list;
    for (const Format& format : table())
        for (const QString& type : format.mimeTypes)
            if (!list.contains(type))
                list << type;
    return list;
}

QString ZPPlaylistFormats::patterns()
{
    QStringList list;
    for (const Format& format : table())
        list << QStringLiteral("*.") + format.suffix;
    return list.join(QLatin1Char(' '));
}
