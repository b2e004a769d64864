// The main window's side of the playlist: gathering entries, the playlist files, the playlist
// menus and the start-up restore.
#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPEntryProbe.h"
#include "ZPFormats.h"
#include "ZPIcons.h"
#include "ZPM3u.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPPlaylistFile.h"
#include "ZPPlaylistFormats.h"
#include "ZPResume.h"
#include "ZPTimeText.h"
#include "ZPTransport.h"
#include "ZPlayList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>
#include <SItemSkinPL.h>
#include <ZButton.h>
#include <ZInputUrl.h>
#include <ZModal.h>
#include <ZPPlaylistTable.h>

namespace {
constexpr qint64 EventTurnMs = 8;

// The error list of a run: one line per file with its reason, ended by "..." past ten files.
class ErrorList
{
public:
    void add(const QString& path, const QString& reason)
    {
        m_text += QLatin1Char('\n') + path;
        if (!reason.isEmpty())
            m_text += QStringLiteral(": ") + reason;
        ++m_count;
    }
    bool isEmpty() const { return m_count == 0; }
    QString text() const { return m_count > 10 ? m_text + QStringLiteral("\n...") : m_text; }

private:
    QString m_text;
    int m_count = 0;
};

// Clears a flag when the scope ends, however it ends.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The width of a Time cell that shows an hour-long duration ("1:05:00") in font without
// eliding it: the text as the item view lays it out (fractional advances, rounded up) and the
// margin the view keeps on either side of a text.
int timeColumnWidth(const QFont& font, const QWidget* view)
{
    const QFontMetricsF metrics(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    const QString text = QString(widest) + QLatin1Char(':') + QString(2, widest) +
                         QLatin1Char(':') + QString(2, widest);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return qCeil(metrics.horizontalAdvance(text)) + 2 * margin;
}

} // namespace

void ZPMainWindow::initPlayList()
{
    m_playList = new ZPlayList(m_params->getPlayListIndex(), this);
    m_playList->refreshList(m_params->getPlayListName());
    m_playList->move(430, 95);
    m_playList->resize(283, 275);
    m_playList->hideColumn(2);
    m_playList->hideColumn(3);
    m_playList->setFrameShadow(QFrame::Raised);
    m_playList->verticalScrollBar()->setStyle(getScrollStyle());
    m_playList->horizontalScrollBar()->setStyle(getScrollStyle());
    QPalette blackBase;
    blackBase.setColor(QPalette::Base, QColor(0, 0, 0));
    m_playList->setPalette(blackBase);

    ui->rdmButton->setChecked(m_params->getLastRandom());
    m_playList->setRandom(m_params->getLastRandom());
    ui->repeatPLButton->setChecked(m_params->getLastRepeatPL());
    m_playList->setRepeatPL(m_params->getLastRepeatPL());

    SItemSkinPL skin;
    skin.colorTextOn = designColor(QStringLiteral("Design/ListView/ColorTextOn/hexa"));
    skin.colorTextOff = designColor(QStringLiteral("Design/ListView/ColorTextOff/hexa"));
    skin.colorItem = designColor(QStringLiteral("Design/ListView/ColorItem/hexa"));
    skin.font = QFont(design(QStringLiteral("Design/ListView/WinFont/name")).toString(), -1, -1);
    skin.font.setPixelSize(design(QStringLiteral("Design/ListView/WinFont/pixelSize")).toInt());
    skin.font.setWeight(designWeight(QStringLiteral("Design/ListView/WinFont/bold")));
    skin.icons = {ZPIcons::fromResource(QStringLiteral(":/Design/TreeView/TrackOver")),
                  ZPIcons::fromResource(QStringLiteral(":/Design/TreeView/Track")),
                  ZPIcons::fromResource(QStringLiteral(":/Design/TreeView/TrackOverZabu")),
                  ZPIcons::fromResource(QStringLiteral(":/Design/TreeView/TrackZabu")),
                  ZPIcons::fromResource(QStringLiteral(":/Design/TreeView/Zabu"))};
    m_playList->setSkinPL(skin);
    // The title takes what the view leaves, however wide the row numbers grow and whether the
    // scroll bar shows.
    QHeaderView* columns = m_playList->horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::Fixed);
    columns->resizeSection(1, timeColumnWidth(skin.font, m_playList));

    connect(ui->playListButton, SIGNAL(isClicked()), this, SLOT(playList()));
    connect(ui->zabuButton, SIGNAL(isClicked()), this, SLOT(zabu()));
    connect(ui->plusButton, SIGNAL(isClicked()), this, SLOT(addPL()));
    connect(ui->RWButton, SIGNAL(isClicked()), m_playList, SLOT(previewFile()));
    connect(ui->FWButton, SIGNAL(isClicked()), m_playList, SLOT(nextFile()));
    connect(ui->rdmButton, SIGNAL(isClicked()), this, SLOT(randomizePL()));
    connect(ui->repeatPLButton, SIGNAL(isClicked()), this, SLOT(repeatPL()));
    connect(m_transport, SIGNAL(finished()), m_playList, SLOT(nextFile()));
    connect(m_transport, SIGNAL(skipRequested()), m_playList, SLOT(nextFile()));
    connect(m_transport, SIGNAL(aboutToFinish()), m_playList, SLOT(aboutToFinish()));
    m_transport->setEntryCount([this] { return playListRows(); });
    connect(ui->moinsButton, SIGNAL(isClicked()), m_playList, SLOT(removeFile()));
    connect(ui->manageButton, SIGNAL(isClicked()), this, SLOT(managePL()));
}

bool ZPMainWindow::refuseWhileGathering()
{
    if (!m_gathering)
        return false;
    ZModal::warning(this, tr("Information"),
                    tr("Files are still being added to the playlist. Please try again when "
                       "that has finished."),
                    QMessageBox::Ok);
    return true;
}

int ZPMainWindow::getInfos(const QStringList& files, int at)
{
    return getInfos(ZPPlaylistEntry::fromPaths(files), at);
}

int ZPMainWindow::getInfos(const QVector<ZPPlaylistEntry>& entries, int at)
{
    // A second run inside the first would interleave their rows.
    if (refuseWhileGathering())
        return 0;
    QString unreadable;
    bool cancelled = false;
    const QVector<ZPPlaylistRow> rows = gatherRows(entries, &unreadable, &cancelled);
    if (cancelled) {
        m_playList->rows()->setCurrentRow(0);
        m_params->setPlayListIndex(0);
        m_playList->showCurrentRow(0);
        load(entries.first().path, true, false);
    }
    reportUnreadable(unreadable);
    // Put in only now, so that the list may change while the files are read.
    m_playList->rows()->insertRows(at, rows);
    return rows.size();
}

QVector<ZPPlaylistRow> ZPMainWindow::gatherRows(const QVector<ZPPlaylistEntry>& entries,
                                                QString* unreadable, bool* cancelled)
{
    FlagScope gathering(m_gathering);
    ErrorList errors;
    ZPEntryProbe probe;
    QVector<ZPPlaylistRow> rows;
    *cancelled = false;
    std::unique_ptr<QProgressDialog> progress;
    if (!entries.isEmpty()) {
        progress = std::make_unique<QProgressDialog>(this);
        progress->setCancelButtonText(tr("&Cancel"));
        progress->setRange(0, entries.size());
        progress->setWindowTitle(tr("Load Files ..."));
    }
    // The dialog and the event loop get a turn every few milliseconds rather than after every
    // file: the window still repaints smoothly, and a file costs hardly more than its read.
    QElapsedTimer sinceTurn;
    for (int i = 0; i < entries.size(); ++i) {
        const ZPPlaylistEntry& entry = entries.at(i);
        const QString& file = entry.path;
        if (file.isEmpty())
            continue;
        if (progress->wasCanceled()) {
            *cancelled = true;
            break;
        }
        if (!sinceTurn.isValid() || sinceTurn.elapsed() >= EventTurnMs) {
            progress->setValue(i);
            progress->setLabelText(tr("Loading files ... (%1 / %2)").arg(i).arg(entries.size()));
            QCoreApplication::processEvents();
            sinceTurn.start();
        }
        const ZPEntryInfo info = probe.probe(file);
        if (!info.readable()) {
            errors.add(file, info.reason);
            continue;
        }
        QString time;
        if (info.kind == ZPEntryInfo::Kind::Multitrack || info.seconds > 0)
            time = ZPTimeText::fromSeconds(info.seconds, ZPTimeText::Minutes::Plain);
        else if (entry.seconds > 0)
            time = ZPTimeText::fromSeconds(entry.seconds, ZPTimeText::Minutes::Plain);
        else if (info.kind == ZPEntryInfo::Kind::Ordinary)
            time = setTime(file);
        const QString title =
            info.title.isEmpty() && !entry.title.isEmpty() ? entry.title : info.listTitle(file);
        rows << ZPPlaylistRow{title, time, info.author.isEmpty() ? entry.author : info.author,
                              file};
    }
    // Gone before any message, so that no box is left beside the one that speaks.
    progress.reset();
    *unreadable = errors.isEmpty() ? QString() : errors.text();
    return rows;
}

void ZPMainWindow::reportUnreadable(const QString& unreadable)
{
    m_loadError = !unreadable.isEmpty();
    if (m_loadError)
        ZModal::warning(this, tr("Error of loading"),
                        tr("File(s) cannot be loaded : \n") + unreadable, QMessageBox::Ok);
}

void ZPMainWindow::reportUnopened(const QString& name, const QString& which, const QString& why)
{
    showError(tr("Cannot open the playlist %1").arg(QDir::toNativeSeparators(name)), which, why);
}

bool ZPMainWindow::readPlayList(const QString& name, QVector<ZPPlaylistEntry>* entries)
{
    QVector<ZPPlaylistEntry> read;
    QString reason;
    if (!ZPPlaylistFile::read(name, &read, &reason)) {
        reportUnopened(name, QString(), reason);
        return false;
    }
    if (read.isEmpty()) {
        reportUnopened(name, QString(), tr("it holds no entry"));
        return false;
    }
    *entries << read;
    return true;
}

void ZPMainWindow::openPlayList(const QString& name, ListOpening how)
{
    if (refuseWhileGathering())
        return;
    QVector<ZPPlaylistEntry> entries;
    if (!readPlayList(name, &entries))
        return;
    if (how == ListOpening::Append) {
        getInfos(entries);
        m_playList->showAdded(ZPlayList::Start::Nothing);
        return;
    }
    QString unreadable;
    bool cancelled = false;
    if (replaceWithReadable(entries, how, &unreadable, &cancelled) == 0) {
        // The user stopped it: the list that was there stays, and that needs no word.
        if (cancelled)
            return;
        m_loadError = true;
        reportUnopened(name, unreadable.mid(1), tr("none of its entries can be played"));
        return;
    }
    reportUnreadable(unreadable);
}

int ZPMainWindow::replacePlayList(const QStringList& files, const QStringList& refused)
{
    if (refuseWhileGathering())
        return 0;
    QString unreadable;
    bool cancelled = false;
    const int added = replaceWithReadable(ZPPlaylistEntry::fromPaths(files),
                                          ListOpening::ReplaceAndPlay, &unreadable, &cancelled);
    QString lines;
    for (const QString& line : refused)
        lines += QLatin1Char('\n') + line;
    reportUnreadable(lines + unreadable);
    return added;
}

int ZPMainWindow::replaceWithReadable(const QVector<ZPPlaylistEntry>& entries, ListOpening how,
                                      QString* unreadable, bool* cancelled)
{
    const QVector<ZPPlaylistRow> rows = gatherRows(entries, unreadable, cancelled);
    // The list that was there stays: a failed or stopped open never costs the user theirs.
    if (rows.isEmpty() || *cancelled)
        return 0;
    newZPL();
    m_playList->rows()->insertRows(0, rows);
    m_playList->showAdded(how == ListOpening::ReplaceAndPlay ? ZPlayList::Start::First
                                                             : ZPlayList::Start::Nothing);
    return rows.size();
}

void ZPMainWindow::addFilesFolder(bool files)
{
    if (files)
        m_playList->addFiles(QStringList());
    else
        m_playList->addFolder();
}

void ZPMainWindow::addURL()
{
    const QString url = ZInputUrl::open(this, m_params->getLastUrls());
    if (url.isEmpty())
        return;
    m_params->setLastUrl(url);
    // The list it replaces plays it: a second load would connect to a stream twice.
    m_playList->addFiles(QStringList() << url);
}

void ZPMainWindow::addFilesInPL(const QStringList& files)
{
    m_playList->addFiles(files);
}

void ZPMainWindow::getListTag(QList<QStringList> table)
{
    m_playList->setColumns(std::move(table));
}

int ZPMainWindow::playListRows() const
{
    return m_playList->rows()->rowCount();
}

void ZPMainWindow::getInitPL()
{
    const QList<QStringList> pl = m_params->getPL();
    if (pl.isEmpty()) {
        load(QStringLiteral("NoFile"), false, false);
        return;
    }
    const QStringList& paths = pl.at(ZPPlaylistTable::Path);
    const QString lastFile = m_params->getLastFile();
    load(paths.contains(lastFile) ? lastFile : QStringLiteral("NoFile"), false, false);
    const PlayerParams::ResumePoint resume = m_params->getResumePoint();
    if (m_params->getResume() && m_transport->isLoaded() &&
        resume.path == m_transport->currentFile())
        m_resume->arm(resume);
    ZPPlaylistTable* rows = m_playList->rows();
    rows->setColumns(pl);
    // A stored row beyond the list (the file written elsewhere) starts at the top.
    if (rows->currentRow() >= rows->rowCount())
        rows->setCurrentRow(0);
    m_playList->refreshList(QStringList());
}

void ZPMainWindow::newZPL()
{
    stop();
    m_playList->clearList();
    m_playList->hideColumn(2);
    m_playList->hideColumn(3);
}

QString ZPMainWindow::playListFolder()
{
    QString folder = m_params->getLastPLDirectory();
    if (folder.isEmpty()) {
        folder = m_params->getDefaultPLDirectory();
        QDir().mkpath(folder);
        m_params->setLastPLDirectory(folder);
    }
    return folder;
}

void ZPMainWindow::saveZPL()
{
    QString name = ZModal::getSaveFileName(this, tr("Save your PlayList"), playListFolder(),
                                           tr("M3U Playlist (*.m3u)"));
    // Without the suffix the open dialog would not list the playlist.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (!name.isEmpty() && suffix != QLatin1String("m3u") && suffix != QLatin1String("m3u8"))
        name += QStringLiteral(".m3u");
    if (name.isEmpty())
        return;
    ZPM3u m3u(name);
    if (!m3u.open()) {
        reportUnsaved(name, m3u.errorString());
        return;
    }
    ZPEntryProbe probe;
    ErrorList errors;
    for (const QString& path : m_params->getPlayListPath()) {
        QCoreApplication::processEvents();
        const ZPEntryInfo info = probe.probe(path);
        if (!info.readable()) {
            errors.add(path, info.reason);
            m3u.addEntry(path, -1, QString());
            continue;
        }
        const bool multitrack = info.kind == ZPEntryInfo::Kind::Multitrack;
        const QString display = info.author.isEmpty() || (multitrack && info.title.isEmpty())
                                    ? ZPFormats::displayName(path)
                                    : info.author + QStringLiteral(" - ") + info.title;
        m3u.addEntry(path, info.seconds, display);
    }
    if (!errors.isEmpty())
        showError(tr("File(s) cannot be saved : \n"), errors.text().mid(1), QString());
    if (!m3u.commit())
        reportUnsaved(name, m3u.errorString());
}

void ZPMainWindow::reportUnsaved(const QString& path, const QString& reason)
{
    showError(tr("Cannot save %1").arg(QDir::toNativeSeparators(path)), QString(), reason);
}

void ZPMainWindow::openZPL()
{
    const QString name =
        ZModal::getOpenFileName(this, tr("Open a PlayList"), playListFolder(),
                                tr("Playlists (%1)").arg(ZPPlaylistFormats::patterns()));
    if (!name.isEmpty())
        openPlayList(name, ListOpening::Replace);
}

void ZPMainWindow::managePL()
{
    auto* menu = new QMenu;
    m_action->addPlayListActions(menu);
    popUpMenu(ui->manageButton, menu);
}

void ZPMainWindow::addPL()
{
    auto* menu = new QMenu;
    menu->addAction(m_action->getAction(IZPAction::AddFiles));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::AddFolder));
    popUpMenu(ui->plusButton, menu);
}

void ZPMainWindow::randomizePL()
{
    m_playList->setRandom(ui->rdmButton->isChecked());
}

void ZPMainWindow::repeatPL()
{
    m_playList->setRepeatPL(ui->repeatPLButton->isChecked());
}

void ZPMainWindow::removePL()
{
    m_playList->removeFile();
}

void ZPMainWindow::playFile()
{
    m_playList->playSelected();
}

void ZPMainWindow::sortPlayList(int column, Qt::SortOrder order)
{
    m_playList->sortPL(column, order);
}
