#include "ZPCommandLine.h"

#include <QFileInfo>
#include <QUrl>

namespace {
// A file manager may hand over file: URIs, a browser a web address; anything else is a path,
// even with a colon in its name.
QString pathOf(const QString& arg)
{
    const QUrl url(arg);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return QFileInfo(url.toLocalFile()).absoluteFilePath();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        arg.contains(QLatin1String("://")))
        return arg;
    return QFileInfo(arg).absoluteFilePath();
}
} // namespace

QStringList ZPCommandLine::paths(const QStringList& args)
{
    QStringList list;
    bool options = true;
    for (const QString& arg : args) {
        if (options && arg == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (arg.isEmpty() || (options && arg.startsWith(QLatin1Char('-'))))
            continue;
        list << pathOf(arg);
    }
    return list;
}
