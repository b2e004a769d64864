#include "PlayerParams.h"
#include "ZPFolderScan.h"
#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPPlaylistFormats.h"
#include "ZPlayList.h"

#include <QDebug>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <ZModal.h>
#include <ZPPlaylistTable.h>

// Adding to the playlist: files, folders, playlist files and drops.

namespace {
constexpr int Author = ZPPlaylistTable::Author;
constexpr int Path = ZPPlaylistTable::Path;
} // namespace

QStringList ZPlayList::scanFolder(QString path)
{
    return ZPFolderScan().scan(path);
}

QString ZPlayList::startAdding()
{
    fillPaths();
    const QString folder = params()->getAddDir();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MusicLocation)
                            : folder;
}

void ZPlayList::addFiles(QStringList listArg)
{
    ZPMainWindow* w = mainWindow();
    if (w->refuseWhileGathering())
        return;
    PlayerParams* store = params();
    const QString folder = startAdding();
    const bool wasEmpty = paths().isEmpty();
    QStringList files = listArg;
    if (files.isEmpty()) {
        files = ZModal::getOpenFileNames(this, tr("Open File(s)"), folder,
                                         tr("Audio Files (%1)").arg(ZPFormats::patterns()));
        if (files.isEmpty())
            return;
    }
    store->setAddDir(QFileInfo(files.first()).absolutePath());
    // Files handed over, or chosen to play, replace the list, but only those proved readable.
    if (!listArg.isEmpty() || w->playMode()) {
        w->replacePlayList(files);
        return;
    }
    QStringList names;
    for (const QString& file : files)
        names << QFileInfo(file).fileName();
    w->getInfos(files);
    refreshList(names);
    storeColumns();
    if (wasEmpty && !paths().isEmpty())
        playFirst();
}

void ZPlayList::addFolder()
{
    ZPMainWindow* w = mainWindow();
    if (w->refuseWhileGathering())
        return;
    PlayerParams* store = params();
    const QString start = startAdding();
    const bool wasEmpty = paths().isEmpty();
    const QString folder = ZModal::getExistingDirectory(this, tr("Open Directory"), start);
    if (folder.isEmpty())
        return;
    store->setAddDir(folder);
    const QStringList files = scanFolder(folder);
    if (files.isEmpty()) {
        ZModal::warning(this, tr("Error"), tr("No audio file was found in this folder"),
                        QMessageBox::Ok);
        return;
    }
    if (w->playMode()) {
        w->replacePlayList(files);
        return;
    }
    w->getInfos(files);
    refreshList(QStringList());
    storeColumns();
    showCurrentRow(m_current);
    if (wasEmpty && !paths().isEmpty())
        playFirst();
}

void ZPlayList::showAdded(Start start)
{
    refreshList(QStringList());
    storeColumns();
    if (start == Start::First)
        playFirst();
}

void ZPlayList::dropEvent(QDropEvent* event)
{
    const bool external = event->mimeData()->hasUrls();
    if (external && mainWindow()->refuseWhileGathering()) {
        event->ignore();
        return;
    }
    if (!answerDrag(event))
        return;
    setColumnHidden(Author, true);
    setColumnHidden(Path, true);
    const bool wasEmpty = !fillPaths();
    if (m_current >= paths().size())
        rows()->setCurrentRow(0);
    const QModelIndex under = indexAt(event->pos());
    const int count = paths().size();
    const int insertRow = under.isValid() && !wasEmpty ? under.row() + 1 : count;

    int moved = 0;
    if (external) {
        QVector<ZPPlaylistEntry> entries;
        for (const QUrl& url : event->mimeData()->urls()) {
            // A local file keeps its absolute path; anything else stays a URL.
            const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
            if (QFileInfo(path).isDir()) {
                entries << ZPPlaylistEntry::fromPaths(scanFolder(path));
            } else if (url.isLocalFile() && ZPPlaylistFormats::isPlaylist(path)) {
                // A playlist file brings its entries; one that cannot be read is reported.
                mainWindow()->readPlayList(path, &entries);
            } else {
                entries << ZPPlaylistEntry::fromPaths({path});
            }
        }
        mainWindow()->getInfos(entries, insertRow);
    } else {
        moved = selectedRows().size();
        moveDropped(under.isValid() ? under.row() : count - 1, insertRow);
    }

    // The table's current row has followed the playing entry.
    showCurrentRow(m_current);
    selectDropped(under, moved);
    refreshList(QStringList());
    persist();
    if (wasEmpty)
        playFirst();
}

void ZPlayList::moveDropped(int target, int insertRow)
{
    QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    std::sort(selected.begin(), selected.end());
    if (target < selected.first()) {
        for (int k = 0; k < selected.size(); ++k) {
            qDebug() << paths();
            rows()->moveRow(selected.at(k), target + k);
        }
        qDebug() << paths();
        return;
    }
    int last = insertRow;
    if (selected.size() == 1)
        --last;
    last = qMin(last, int(paths().size()) - 1);
    rows()->moveRowsEndingAt(selected, last);
}

void ZPlayList::selectDropped(const QModelIndex& under, int count)
{
    clearSelection();
    if (!under.isValid())
        return;
    QRect area = visualRect(under);
    if (count > 1)
        area.setBottom(area.bottom() + (count - 1) * sizeHintForRow(0));
    setSelection(area, QItemSelectionModel::ToggleCurrent);
}
