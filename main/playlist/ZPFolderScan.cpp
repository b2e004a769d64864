#include "ZPFolderScan.h"

#include "ZPFormats.h"
#include "ZPTagReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <ZPNameCollator.h>
#include <algorithm>

namespace {
void sortNames(QStringList& names)
{
    const QCollator collator = ZPNameCollator::make();
    // Names the collator holds equal ("b" and "B") still get one fixed order.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}
// An album's files by disc and track where their tags number them; those without a track
// number follow in name order. A disc not given is the first.
void sortAsAlbum(QStringList& files)
{
    QHash<QString, ZPAlbumPlace> places;
    for (const QString& file : files) {
        ZPAlbumPlace place = ZPTagReader::albumPlace(file);
        place.disc = qMax(place.disc, 1);
        places.insert(file, place);
    }
    std::stable_sort(files.begin(), files.end(), [&places](const QString& a, const QString& b) {
        const ZPAlbumPlace pa = places.value(a), pb = places.value(b);
        if ((pa.track > 0) != (pb.track > 0))
            return pa.track > 0;
        if (pa.track == 0)
            return false;
        return pa.disc != pb.disc ? pa.disc < pb.disc : pa.track < pb.track;
    });
}
} // namespace

QStringList ZPFolderScan::scan(const QString& path)
{
    QStringList files;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || m_seen.contains(canonical))
        return files;
    m_seen.insert(canonical);

    const QDir dir(path);
    const QString separator = QDir::separator();
    QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    sortNames(names);
    for (const QString& name : names)
        if (ZPFormats::isSupported(QFileInfo(name).suffix()))
            files << path + separator + name;
    sortAsAlbum(files);
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    sortNames(folders);
    for (const QString& name : folders) {
        QString sub = path + separator + name;
        const QFileInfo info(sub);
        if (info.isSymLink())
            sub = info.symLinkTarget();
        files << scan(sub);
    }
    return files;
}
