// Loading files into one of the two back ends, the engine file hand-over and the title line.
#include "PlayerParams.h"
#include "ZPFormats.h"
#include "ZPIcons.h"
#include "ZPLock.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPTagReader.h"
#include "ZPlayList.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZTagEditor.h>
#include <ZTextBox.h>
#include <ZToolsQT.h>
#include <ZViewer.h>
#include <cstdio>
#include <phonon/MediaObject>

namespace {
const char* const NoFile = "NoFile";

void debugLine(const char* text)
{
    std::printf("%s", text);
    std::fflush(stdout);
}
} // namespace

bool fileLoadedFunc()
{
    return ZPMainWindow::getInstance()->zFileIsNull();
}

bool ZPMainWindow::zFileIsNull()
{
    return m_titleBox->text() != tr("No file loaded");
}

bool ZPMainWindow::load(const QString& fileLoad, const bool& mess, const bool& playOK)
{
    if (fileLoad == QLatin1String(NoFile)) {
        closeMixWindows();
        m_playList->setVisible(true);
        ui->zabuButton->hide();
        playList();
        setWindowTitle(tr("No file loaded"));
        m_titleBox->setText(tr("No file loaded"));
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
    m_failureShown = false;
    const QFileInfo info(file);
    m_params->setLastFileDirectory(info.absolutePath());
    const QString suffix = info.suffix();

    if (ZPFormats::isMultitrackFile(file)) {
        m_mediaInfos.clear();
        m_mediaInfos << InfoAuthor << InfoTitle << InfoYear;
        createFileObj();
        if (!m_zOFile->loadZabuFile(file)) {
            if (mess)
                ZModal::warning(
                    this, tr("Error"),
                    messageLines(tr("Cannot open this Zabu File !"),
                                 {QDir::toNativeSeparators(file), m_zOFile->errorString()}),
                    QMessageBox::Ok);
            debugLine("emit load()::newZOFile (0)\n");
            emit newZOFile(nullptr);
            delete m_zOFile;
            m_zOFile = nullptr;
            m_mediaInfos.clear();
            zpLockUnlock(m_lock, __FILE__, __LINE__);
            // An entry the playlist was about to play is passed over.
            if (playOK)
                skipFailedEntry();
            return false;
        }
        newZOFile_slot(m_zOFile);
        m_params->setLastFile(info.absoluteFilePath());

        const QString id = m_zOFile->getId();
        for (const QString& mixPath : m_params->getZabumix(id)) {
            // A mix file that no longer loads leaves the registry.
            if (!m_zOFile->loadZabumixFile(mixPath))
                m_params->removeZabumix(mixPath, id);
        }

        const QString title = getMediaInfos(m_zOFile, m_mediaInfos);
        m_titleBox->setText(title);
        setWindowTitle(title);
        m_currentMix.clear();
        m_mediaInfos.clear();
        m_currentFile = file;

        ui->zabuButton->setVisible(true);
        m_playList->setVisible(false);
        zabu();
        ui->playListButton->setChecked(false);
        ui->zabuButton->setChecked(true);
        ui->zabuButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/PlayList/ZabuOn")));
    } else if (suffix == QLatin1String("cda")) {
        const Phonon::MediaSource disc(Phonon::Cd, QString());
        releaseEngineFile();
        m_mediaObject->setCurrentSource(disc);
        m_infoMediaObject->setCurrentSource(disc);
    } else {
        releaseEngineFile();
        m_mediaObject->setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(file)));
        m_infoMediaObject->setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(file)));
        m_tagsPath.clear(); // a file loaded again may have new tags
        readTags(file);
        m_params->setLastFile(info.absoluteFilePath());

        m_mediaInfos.clear();
        m_mediaInfos << InfoYear;
        m_currentFile = file;
        const QString title = getMediaInfos(nullptr, m_mediaInfos);
        m_titleBox->setText(title);
        setWindowTitle(title);
        m_mediaInfos.clear();

        playList();
        ui->zabuButton->setVisible(false);
    }

    if (playOK)
        play();
    zpLockUnlock(m_lock, __FILE__, __LINE__);
    return true;
}

void ZPMainWindow::releaseEngineFile()
{
    closeMixWindows();
    debugLine("emit load()::newZOFile (0)\n");
    emit newZOFile(nullptr);
    delete m_zOFile;
    m_zOFile = nullptr;
}

void ZPMainWindow::createFileObj()
{
    closeMixWindows();
    std::printf("emit createFileObj()::newZOFile (0)\n");
    emit newZOFile(nullptr);
    delete m_zOFile;
    m_zOFile = new ZCtrlFile();
    std::printf("emit createFileObj()::newZOFile (m_zOFile) : %llx\n",
                static_cast<unsigned long long>(reinterpret_cast<quintptr>(m_zOFile->getZFile())));
    std::fflush(stdout);
    emit newZOFile(m_zOFile);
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
            if (!m_zOFile)
                part = QStringLiteral("2008");
            else if (m_zOFile->getYear() != 0)
                part = QString::number(m_zOFile->getYear());
            yearAsked = true;
            break;
        case InfoStyle:
            part = file ? file->getStyle() : QString();
            break;
        }
        if (!part.isEmpty())
            parts << part;
    }
    // A year alone says nothing about what plays: name the file instead.
    if (parts.size() == 1 && yearAsked)
        return m_zOFile ? file->getPath() : QFileInfo(m_currentFile).baseName();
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
    const Phonon::MediaSource source = m_infoMediaObject->currentSource();
    if (source.type() == Phonon::MediaSource::LocalFile)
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
    editor.setWindowTitle(QStringLiteral("Tags"));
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
        editor.setCopyright(m_tagTrackNumber, false);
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
    m_playList->show();
    for (ZButton* button :
         {ui->plusButton, ui->moinsButton, ui->rdmButton, ui->repeatPLButton, ui->manageButton})
        button->show();
    for (ZButton* button : {ui->mixButton, ui->mixVolumeButton, ui->improviseButton})
        button->hide();
}
