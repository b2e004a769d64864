#ifndef ZPFOLDERSCAN_H
#define ZPFOLDERSCAN_H

#include <QSet>
#include <QString>
#include <QStringList>

// Finds the audio files below a folder, depth first: a folder's own files before those of its
// sub-folders. A folder's files come in album order, by the disc and track numbers of their
// tags, then in natural name order ("2 x" before "10 x"), so an album keeps its track order
// whatever its files are called and whatever order the file system lists them in. Symbolic links to
// folders are followed through their target, and no folder is scanned twice in one run, so link
// loops end.
class ZPFolderScan
{
public:
    QStringList scan(const QString& path);

private:
    QSet<QString> m_seen;
};

#endif
