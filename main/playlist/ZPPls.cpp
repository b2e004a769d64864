#include "ZPPls.h"

#include <QMap>

namespace {
// "File12" with the prefix "file": 12; 0 when key is not prefix and a number.
int numberOf(const QString& key, const QString& prefix)
{
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int number = key.mid(prefix.size()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}
} // namespace

QVector<ZPPlaylistEntry> ZPPls::parse(const QString& text, const QString& folder)
{
    QMap<int, ZPPlaylistEntry> numbered;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (const int n = numberOf(key, QStringLiteral("File")))
            numbered[n].path = value;
        else if (const int t = numberOf(key, QStringLiteral("Title")))
            numbered[t].title = value;
        else if (const int l = numberOf(key, QStringLiteral("Length"))) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            numbered[l].seconds = ok && seconds > 0 ? seconds : -1;
        }
    }
    QVector<ZPPlaylistEntry> entries;
    for (ZPPlaylistEntry entry : numbered) {
        if (entry.path.isEmpty()) // a title or length without its file
            continue;
        entry.path = ZPPlaylistEntry::resolve(entry.path, folder, ZPPlaylistEntry::Written::Path);
        entries << entry;
    }
    return entries;
}
