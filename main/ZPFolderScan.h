#ifndef ZPFOLDERSCAN_H
#define ZPFOLDERSCAN_H

#include <QSet>
#include <QString>
#include <QStringList>

// Finds the audio files below a folder, depth first: a folder's own files (in the order the
// file system lists them) before those of its sub-folders. Symbolic links to folders are
// followed through their target, and no folder is scanned twice in one run, so link loops end.
class ZPFolderScan
{
public:
    // The suffixes taken, compared case-sensitively.
    static const QStringList& suffixes();

    QStringList scan(const QString& path);

private:
    QSet<QString> m_seen;
};

#endif
