// Loading files into one of the two back ends, the engine file hand-over and the title line.
#include "PlayerParams.h"
#include "ZPFormats.h"
#include "ZPIcons.h"
#include "ZPLock.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPPracticePanel.h"
#include "ZPResume.h"
#include "ZPTagReader.h"
#include "ZPTransport.h"
#include "ZPlayList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPPlaylistTable.h>
#include <ZSkinPixmap.h>
#include <ZSong.h>
#include <ZTagEditor.h>
#include <ZTextBox.h>
#include <ZToolsQT.h>
#include <ZViewer.h>
#include <phonon/MediaObject>

namespace {
const char* const NoFile = "NoFile";
} // namespace

bool fileLoadedFunc()
{
    return ZPMainWindow::getInstance()->zFileIsNull();
}

bool ZPMainWindow::zFileIsNull()
{
    return m_transport->isLoaded();
}

bool ZPMainWindow::load(const QString& fileLoad, const bool& mess, const bool& playOK)
{
    if (fileLoad == QLatin1String(NoFile)) {
        closeMixWindows();
        m_transport->unload();
        m_currentFile.clear();
        m_practisedFile.clear();
        m_playList->setVisible(true);
        ui->zabuButton->hide();
        playList();
        setWindowTitle(tr("No file loaded"));
        m_titleBox->setText(tr("No file loaded"));
        showCover(QString());
        m_params->setLastFile(QLatin1String(NoFile));
        ui->timeLabel->setText(QStringLiteral("00:00"));
        return false;
    }

    QString file = fileLoad;
    if (file.isEmpty())
        file =
            ZModal::getOpenFileName(this, tr("Open a Zabu File"), m_params->getLastFileDirectory(),
                                    tr("Audio Files (%1)").arg(ZPFormats::patterns()));
    if (file.isEmpty())
        return false;

    zpLockLock(m_lock, __FILE__, __LINE__);
    stop();
    const QFileInfo info(file);
    const bool stream = ZPFormats::isStreamAddress(file);
    if (!stream)
        m_params->setLastFileDirectory(info.absolutePath());
    // Practice ends with the file: another one plays as it always does.
    if (file != m_practisedFile)
        m_practisedFile.clear();
    QString why;
    if (!m_transport->load(file, &why)) {
        m_practisedFile.clear();
        if (mess)
            showError(tr("Cannot open this Zabu File !"), QDir::toNativeSeparators(file), why);
        zpLockUnlock(m_lock, __FILE__, __LINE__);
        // An entry the playlist was about to play is passed over.
        if (playOK)
            m_transport->skipFailedEntry();
        return false;
    }
    if (ZPFormats::isDiscTrack(file)) {
        // The disc plays under the title and face of what was there.
        m_infoMediaObject->setCurrentSource(Phonon::MediaSource(Phonon::Cd, QString()));
    } else {
        showPlayingFile(file, m_zOFile != nullptr);
    }
    ZPPlaylistTable* rows = m_playList->rows();
    const int current = rows->currentRow();
    rows->setCurrentPractised(!m_practisedFile.isEmpty() &&
                              rows->column(ZPPlaylistTable::Path).value(current) == file);

    if (playOK)
        play();
    zpLockUnlock(m_lock, __FILE__, __LINE__);
    return true;
}

void ZPMainWindow::practiseFile(int row)
{
    const QString path =
        row >= 0 ? m_playList->rows()->column(ZPPlaylistTable::Path).value(row) : m_currentFile;
    if (!ZPFormats::canPractise(path))
        return;
    m_practisedFile = path == m_practisedFile ? QString() : path;
    // The file goes on from where it is, whichever back end takes it.
    if (path == m_currentFile && m_transport->state() != ZPTransport::State::Stopped)
        m_resume->arm({path, m_transport->positionMs()});
    if (row >= 0)
        m_playList->playRow(row);
    else
        load(path, true, true);
}

void ZPMainWindow::showPractiseAction(QAction* action, int row) const
{
    const QString path =
        row >= 0 ? m_playList->rows()->column(ZPPlaylistTable::Path).value(row) : m_currentFile;
    action->setData(row);
    action->setEnabled(ZPFormats::canPractise(path));
    action->setChecked(!m_practisedFile.isEmpty() && path == m_practisedFile &&
                       path == m_currentFile);
}

bool ZPMainWindow::loadOrRewind(const QString& path, bool playing)
{
    // Opening it again would start it from its first mix.
    if (!m_zOFile || m_transport->currentFile() != path)
        return load(path, true, playing);
    stop();
    if (playing)
        play();
    return true;
}

void ZPMainWindow::showPlayingFile(const QString& file, bool multitrack)
{
    m_mediaInfos.clear();
    if (multitrack)
        m_mediaInfos << InfoAuthor << InfoTitle << InfoYear;
    else
        m_mediaInfos << InfoYear;
    m_currentFile = file;
    const bool stream = ZPFormats::isStreamAddress(file);
    m_params->setLastFile(stream ? file : QFileInfo(file).absoluteFilePath());
    if (multitrack)
        showMultitrackFile();
    else if (stream)
        showStream();
    else
        showOrdinaryFile();
    m_mediaInfos.clear();
}

void ZPMainWindow::queuedFileStarted(const QString& path)
{
    m_params->setLastFileDirectory(QFileInfo(path).absolutePath());
    showPlayingFile(path, false);
    m_playList->queuedEntryStarted(path);
}

void ZPMainWindow::showMultitrackFile()
{
    newZOFile_slot(m_zOFile);
    // Its tags are the manifest's.
    m_tagsPath = m_currentFile;
    m_tagTitle = m_zOFile->getTitle();
    m_tagArtist = m_zOFile->getAuthor();
    m_tagAlbum = m_zOFile->getAlbum();
    m_tagDate = QString::number(m_zOFile->getYear());
    m_tagGenre = m_zOFile->getStyle();
    m_tagTrackNumber.clear();
    showCover(m_currentFile);
    const QString id = m_zOFile->getId();
    for (const QString& mixPath : m_params->getZabumix(id)) {
        // A mix file that no longer loads leaves the registry.
        if (!m_zOFile->loadZabumixFile(mixPath))
            m_params->removeZabumix(mixPath, id);
    }
    if (m_params->getKeepMixes() && !id.isEmpty()) {
        if (const std::optional<ZMixState> kept = m_params->getKeptMix(id))
            m_zOFile->restoreMixState(*kept);
    }

    QString title = getMediaInfos(m_zOFile, m_mediaInfos);
    if (m_zOFile->song()->isAudioFile())
        title = tr("%1 · practice, through the engine").arg(title);
    m_titleBox->setText(title);
    setWindowTitle(title);
    showCurrentMix();

    ui->zabuButton->setVisible(true);
    m_playList->setVisible(false);
    zabu();
    ui->playListButton->setChecked(false);
    ui->zabuButton->setChecked(true);
    ui->zabuButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/ZabuOn")));
}

void ZPMainWindow::showOrdinaryFile()
{
    m_infoMediaObject->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(m_currentFile)));
    m_tagsPath.clear(); // a file loaded again may have new tags
    readTags(m_currentFile);
    showCover(m_currentFile);
    const QString title = getMediaInfos(nullptr, m_mediaInfos);
    m_titleBox->setText(title);
    setWindowTitle(title);
    playList();
    ui->zabuButton->setVisible(false);
}

void ZPMainWindow::showCover(const QString& path)
{
    if (!m_viewer)
        return;
    // Read as the file starts, in this thread: a cover of a megabyte takes milliseconds
    // (bench/run cover).
    const qreal ratio = m_viewer->devicePixelRatioF();
    m_cover = path.isEmpty() ? ZPCover() : ZPCoverReader::read(path, m_viewer->size() * ratio);
    QPixmap picture;
    if (m_cover.image.isNull()) {
        picture = ZSkinPixmap::load(QStringLiteral(":/DefaultViewer"));
    } else {
        picture = QPixmap::fromImage(m_cover.image);
        picture.setDevicePixelRatio(ratio);
    }
    m_viewer->setImage(picture, 0);
    m_viewer->widget(0)->setToolTip(m_cover.reason.isEmpty()
                                        ? QString()
                                        : tr("The cover is not shown: %1").arg(m_cover.reason));
}

void ZPMainWindow::showStream()
{
    // Nothing is read of a stream before it plays: it names itself as it goes.
    m_tagsPath.clear();
    m_tagTitle.clear();
    m_tagArtist.clear();
    m_tagAlbum.clear();
    m_tagDate.clear();
    m_tagGenre.clear();
    m_tagTrackNumber.clear();
    showCover(QString());
    m_titleBox->setText(m_currentFile);
    setWindowTitle(m_currentFile);
    playList();
    ui->zabuButton->setVisible(false);
}

void ZPMainWindow::showStreamTitle(const QString& title)
{
    m_tagTitle = title;
    m_titleBox->setText(title);
    setWindowTitle(title);
    ZPPlaylistTable* rows = m_playList->rows();
    const int row = m_playList->m_current;
    if (row >= 0 && row < rows->rowCount() &&
        rows->column(ZPPlaylistTable::Path).at(row) == m_currentFile)
        rows->setTitle(row, title);
}

void ZPMainWindow::multitrackFileChanged(ZCtrlFile* file)
{
    // Its mix windows go before the file does.
    if (!file) {
        keepMix();
        closeMixWindows();
    }
    m_zOFile = file;
    if (file) {
        connect(file, &ZCtrlFile::practiceChanged, this, &ZPMainWindow::practiceChanged);
        connect(file, &ZCtrlFile::practiceChanged, this, &ZPMainWindow::showLoopMarks);
        connect(file, &ZObjFile::opened, this, &ZPMainWindow::showLoopMarks);
        connect(file, &ZObjFile::opened, this, &ZPMainWindow::practiceChanged);
    }
    if (m_practicePanel) {
        m_practicePanel->setFile(file);
        m_practicePanel->setSongName(QString());
        if (file)
            connect(file, &ZObjFile::opened, m_practicePanel,
                    [this] { m_practicePanel->setSongName(songName()); });
    }
    showLoopMarks();
    emit practiceChanged();
    emit newZOFile(file);
    // Announced before it is opened: nothing of the file before may stay named meanwhile.
    showCurrentMix();
}

void ZPMainWindow::keepMix()
{
    if (!m_zOFile || !m_zOFile->song() || m_zOFile->getId().isEmpty() || !m_params->getKeepMixes())
        return;
    m_params->setKeptMix(m_zOFile->getId(), m_zOFile->mixState());
}

QString ZPMainWindow::getMediaInfos(ZCtrlFile* file, QList<ZPMediaInfos> infos)
{
    QStringList parts;
    bool yearAsked = false;
    for (ZPMediaInfos kind : infos) {
        QString part;
        switch (kind) {
        case InfoAuthor:
            part = file ? file->getAuthor() : QString();
            break;
        case InfoTitle:
            part = file ? file->getTitle() : QString();
            break;
        case InfoAlbum:
            part = file ? file->getAlbum() : QString();
            break;
        case InfoYear:
            // A file that gives no year holds 0 there: nothing to show.
            if (!file)
                part = QStringLiteral("2008");
            else if (file->getYear() != 0)
                part = QString::number(file->getYear());
            yearAsked = true;
            break;
        case InfoStyle:
            part = file ? file->getStyle() : QString();
            break;
        }
        if (!part.isEmpty())
            parts << part;
    }
    // A year alone, or nothing, says nothing about what plays: name the file instead.
    if (parts.isEmpty() || (parts.size() == 1 && yearAsked))
        return ZPFormats::displayName(m_currentFile);
    return parts.join(QStringLiteral(" - "));
}

void ZPMainWindow::readTags(const QString& path)
{
    // The info object changes state several times per file; its tags are read once.
    if (path == m_tagsPath)
        return;
    m_tagsPath = path;
    const ZPFileTags tags = ZPTagReader::read(path);
    m_tagTitle = tags.title;
    m_tagArtist = tags.artist;
    m_tagAlbum = tags.album;
    m_tagDate = tags.date;
    m_tagGenre = tags.genre;
    m_tagTrackNumber = tags.trackNumber;
}

void ZPMainWindow::metaStateChanged(Phonon::State, Phonon::State)
{
    // A late change of a file loaded before is not news of the one loaded now.
    const Phonon::MediaSource source = m_infoMediaObject->currentSource();
    if (source.type() == Phonon::MediaSource::LocalFile && source.fileName() == m_currentFile)
        readTags(source.fileName());
}

void ZPMainWindow::newZOFile_slot(ZCtrlFile* zOFile)
{
    if (!m_viewer)
        return;
    m_viewer->removeWidget(2);
    m_viewer->setCurrentIndex(2);
    if (!zOFile)
        return;
    const QString link = zOFile->getMediaInfo(QStringLiteral("ZABUMUSIC_BANDLINK"));
    if (link.isEmpty())
        return;
    const QString user = ZToolsQT::getBaseName(link, QUrl(m_params->getMusicSite()).host());
    if (user.isEmpty())
        return;
    m_viewer->setUrl(
        QUrl(m_params->getMusicSite() + QStringLiteral("/player_view.php?user=") + user), 2,
        QSize());
    m_viewer->setCurrentIndex(2);
}

void ZPMainWindow::viewInfos()
{
    ZTagEditor editor(this);
    editor.setWindowTitle(tr("Tags"));
    editor.setFile(m_currentFile, false);
    if (m_zOFile) {
        editor.setTitle(m_zOFile->getTitle(), false);
        editor.setArtist(m_zOFile->getAuthor(), false);
        editor.setAlbum(m_zOFile->getAlbum(), false);
        editor.setYear(QString::number(m_zOFile->getYear()), false);
        editor.setGenre(m_zOFile->getStyle(), false);
        editor.setCopyright(m_zOFile->getCopyright(), false);
        editor.setExtendedTags(m_zOFile->getOtherMediaInfos());
    } else {
        editor.setArtist(m_tagArtist, false);
        editor.setTitle(m_tagTitle, false);
        editor.setAlbum(m_tagAlbum, false);
        editor.setYear(m_tagDate, false);
        editor.setGenre(m_tagGenre, false);
        editor.setTrackNumber(m_tagTrackNumber, false);
    }
    editor.show();
    editor.exec();
}

void ZPMainWindow::moreMusic()
{
    ZToolsQT::openDoc(m_params->getMusicSite() + QStringLiteral("/music"), false);
}

void ZPMainWindow::zabu()
{
    ui->playListButton->setChecked(false);
    ui->zabuButton->setChecked(true);
    ui->zabuButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/ZabuOn")));
    ui->playListButton->setIcon(
        ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/PlayListOff")));
    m_playList->hide();
    for (ZButton* button :
         {ui->plusButton, ui->moinsButton, ui->rdmButton, ui->repeatPLButton, ui->manageButton})
        button->hide();
    m_trackTree->show();
    if (m_zOFile)
        for (ZButton* button : {ui->mixButton, ui->mixVolumeButton, ui->improviseButton})
            button->show();
}

void ZPMainWindow::playList()
{
    ui->zabuButton->setChecked(false);
    ui->playListButton->setChecked(true);
    ui->playListButton->setIcon(
        ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/PlayListOn")));
    ui->zabuButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/ZabuOff")));
    // Hidden, not merely covered: Tab must not stop on it.
    m_trackTree->hide();
    m_playList->show();
    for (ZButton* button :
         {ui->plusButton, ui->moinsButton, ui->rdmButton, ui->repeatPLButton, ui->manageButton})
        button->show();
    for (ZButton* button : {ui->mixButton, ui->mixVolumeButton, ui->improviseButton})
        button->hide();
}
