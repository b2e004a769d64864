#include "ZPPlaylistEntry.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {
// "file:///a%20b", "file://localhost/a", "file:/a": the path, decoded. Decoded by hand rather
// than through QUrl, which would cut a stray "#" or "?" off as a fragment or a query.
QString localPath(const QString& uri)
{
    QString rest = uri.mid(5);
    if (rest.startsWith(QLatin1String("//"))) {
        const int slash = rest.indexOf(QLatin1Char('/'), 2);
        rest = slash < 0 ? QString() : rest.mid(slash);
    }
    return QUrl::fromPercentEncoding(rest.toUtf8());
}
} // namespace

QVector<ZPPlaylistEntry> ZPPlaylistEntry::fromPaths(const QStringList& paths)
{
    QVector<ZPPlaylistEntry> entries(paths.size());
    for (int i = 0; i < paths.size(); ++i)
        entries[i].path = paths.at(i);
    return entries;
}

QString ZPPlaylistEntry::resolve(QString location, const QString& folder, Written written)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return localPath(location);
    if (scheme.match(location).hasMatch())
        return location;
    // Some players write plain paths into XSPF too: decoding leaves those as they are.
    if (written == Written::Uri)
        location = QUrl::fromPercentEncoding(location.toUtf8());
    if (location.startsWith(QLatin1Char('/')) || location.startsWith(QDir::separator()))
        return location;
    // Written on Windows, a relative entry may use "\" between folders.
    return folder + QDir::separator() + location.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
