// The window as the desktop's remote control sees it: the state it shows, the buttons it
// clicks, and the paths handed over by a command line.
#include "ZPFolderScan.h"
#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPlayList.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPathReason.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>
#include <phonon/MediaObject>

ZButton* ZPMainWindow::control(Control which) const
{
    switch (which) {
    case Control::Play:
        return ui->playButton;
    case Control::Pause:
        return ui->pauseButton;
    case Control::Stop:
        return ui->stopButton;
    case Control::Next:
        return ui->FWButton;
    case Control::Previous:
        return ui->RWButton;
    case Control::Repeat:
        return ui->repeatButton;
    case Control::RepeatPlayList:
        return ui->repeatPLButton;
    case Control::Shuffle:
        return ui->rdmButton;
    case Control::Quit:
        return ui->quitButton;
    }
    return nullptr;
}

ZPMainWindow::Status ZPMainWindow::status() const
{
    if (m_zOFile) {
        switch (m_audioFilePlayer->getState()) {
        case ZAPPlaying:
            return Status::Playing;
        case ZAPPaused:
            return Status::Paused;
        default:
            return Status::Stopped;
        }
    }
    if (m_playing)
        return Status::Playing;
    return ui->pauseButton->isChecked() ? Status::Paused : Status::Stopped;
}

ZPMainWindow::NowPlaying ZPMainWindow::nowPlaying() const
{
    NowPlaying now;
    if (m_currentFile.isEmpty())
        return now;
    now.path = m_currentFile;
    if (m_zOFile) {
        now.multitrack = true;
        now.title = m_zOFile->getTitle();
        now.artist = m_zOFile->getAuthor();
        now.album = m_zOFile->getAlbum();
        now.lengthMs = QTime(0, 0).msecsTo(m_zOFile->getFileLength());
    } else {
        now.title = m_tagTitle;
        now.artist = m_tagArtist;
        now.album = m_tagAlbum;
        now.lengthMs = qMax<qint64>(0, m_mediaObject->totalTime());
    }
    // A desktop applet shows the title alone: a file without tags is known by its name.
    if (now.title.isEmpty())
        now.title = QFileInfo(m_currentFile).completeBaseName();
    return now;
}

qint64 ZPMainWindow::positionMs() const
{
    if (m_zOFile)
        return qint64(m_audioFilePlayer->getTime() *
                      QTime(0, 0).msecsTo(m_zOFile->getFileLength()));
    return m_currentFile.isEmpty() ? 0 : qMax<qint64>(0, m_mediaObject->currentTime());
}

bool ZPMainWindow::isRepeatPlayList() const
{
    return m_playList->isRepeatPL();
}

bool ZPMainWindow::isShuffle() const
{
    return m_playList->isRandom();
}

int ZPMainWindow::volume() const
{
    return m_volumeSlider->value();
}

void ZPMainWindow::setVolume(int percent)
{
    m_volumeSlider->setValue(percent);
}

void ZPMainWindow::seekTo(qint64 ms)
{
    const qint64 length = nowPlaying().lengthMs;
    if (length <= 0)
        return;
    newUserTime(double(qBound<qint64>(0, ms, length)) / double(length));
}

void ZPMainWindow::watchState(QObject* receiver, const std::function<void()>& changed)
{
    for (ZButton* button : findChildren<ZButton*>())
        connect(button, &ZButton::isClicked, receiver, changed);
    connect(m_mediaObject, &Phonon::MediaObject::stateChanged, receiver, changed);
    connect(m_mediaObject, &Phonon::MediaObject::totalTimeChanged, receiver, changed);
    connect(m_mediaObject, &Phonon::MediaObject::currentSourceChanged, receiver, changed);
    connect(m_audioFilePlayer, &ZAudioFilePlayer::stopped, receiver, changed);
    connect(this, &ZPMainWindow::newZOFile, receiver, changed);
    connect(m_volumeSlider, &QSlider::valueChanged, receiver, changed);
    QAbstractItemModel* rows = m_playList->model();
    connect(rows, &QAbstractItemModel::modelReset, receiver, changed);
    connect(rows, &QAbstractItemModel::rowsInserted, receiver, changed);
    connect(rows, &QAbstractItemModel::rowsRemoved, receiver, changed);
}

void ZPMainWindow::watchSeeks(QObject* receiver, const std::function<void(qint64 ms)>& seeked)
{
    connect(ui->timeSlider, &ZSliderTime::sliderMoved, receiver, [this, seeked](double fraction) {
        seeked(qint64(fraction * double(nowPlaying().lengthMs)));
    });
}

void ZPMainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void ZPMainWindow::openPaths(const QStringList& paths)
{
    QStringList files;
    QStringList mixes;
    QStringList refused;
    ZPFolderScan scan;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QStringList found = scan.scan(info.absoluteFilePath());
            if (found.isEmpty())
                refused << QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                               tr("no audio file was found in this folder");
            files << found;
            continue;
        }
        QString reason = ZPathReason::forReading(path);
        if (reason.isEmpty() && ZPFormats::isMixFile(path)) {
            mixes << info.absoluteFilePath();
            continue;
        }
        if (reason.isEmpty() && !ZPFormats::isSupported(info.suffix()))
            reason = tr("not a kind of file the player plays");
        if (reason.isEmpty())
            files << info.absoluteFilePath();
        else
            refused << QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
    }
    bringToFront();
    if (!refused.isEmpty())
        ZModal::warning(this, tr("Information"),
                        messageLines(tr("The player cannot open:"), refused), QMessageBox::Ok);
    if (!files.isEmpty())
        m_playList->addFiles(files);
    // After the files: a mix goes onto the multitrack file they opened.
    for (const QString& mix : mixes)
        openZabumix(mix, true);
}
