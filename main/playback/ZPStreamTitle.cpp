#include "ZPStreamTitle.h"

QString ZPStreamTitle::fromMetaData(const QMultiMap<QString, QString>& metaData)
{
    static const QString standIn = QStringLiteral("Streaming Data");
    const QString title = metaData.value(QStringLiteral("TITLE"));
    const QString artist = metaData.value(QStringLiteral("ARTIST"));
    const bool hasTitle =
        !title.isEmpty() && title != standIn && title != metaData.value(QStringLiteral("GENRE"));
    const bool hasArtist = !artist.isEmpty() && artist != standIn &&
                           artist != metaData.value(QStringLiteral("LOCATION"));
    if (!hasTitle)
        return metaData.value(QStringLiteral("ORGANIZATION"));
    return hasArtist ? artist + QStringLiteral(" - ") + title : title;
}
