// The window as the desktop's remote control sees it: the state it shows, the controls it
// works (the compact window's too), and the paths handed over by a command line.
#include "ZPFolderScan.h"
#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPMiniWindow.h"
#include "ZPPlaylistFormats.h"
#include "ZPlayList.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPathReason.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>

void ZPMainWindow::perform(Control which)
{
    // The buttons that refuse a click while no file is loaded refuse it here too.
    const bool loaded = zFileIsNull();
    switch (which) {
    case Control::Play:
        if (loaded)
            play();
        break;
    case Control::Pause:
        if (loaded)
            pause();
        break;
    case Control::PlayPause:
        perform(status() == Status::Stopped ? Control::Play : Control::Pause);
        return; // that perform() tells
    case Control::Mute:
        setMute();
        ui->muteButton->setChecked(m_mute);
        break;
    case Control::Stop:
        stop();
        button_stop();
        break;
    case Control::Next:
        if (loaded)
            m_playList->nextFile();
        break;
    case Control::Previous:
        if (loaded)
            m_playList->previewFile();
        break;
    case Control::Repeat:
        if (loaded) {
            setRepeat();
            ui->repeatButton->setChecked(isRepeat());
        }
        break;
    // Their slots read the mode off the button: it shows the new mode first.
    case Control::RepeatPlayList:
        ui->repeatPLButton->setChecked(!isRepeatPlayList());
        repeatPL();
        break;
    case Control::Shuffle:
        ui->rdmButton->setChecked(!isShuffle());
        randomizePL();
        break;
    case Control::Quit:
        close();
        break;
    }
    emit performed();
}

ZPMainWindow::Status ZPMainWindow::status() const
{
    switch (m_transport->state()) {
    case ZPTransport::State::Playing:
        return Status::Playing;
    case ZPTransport::State::Paused:
        return Status::Paused;
    case ZPTransport::State::Stopped:
        break;
    }
    return Status::Stopped;
}

ZPMainWindow::NowPlaying ZPMainWindow::nowPlaying() const
{
    NowPlaying now;
    if (m_currentFile.isEmpty())
        return now;
    now.path = m_currentFile;
    now.title = m_tagTitle;
    now.artist = m_tagArtist;
    now.album = m_tagAlbum;
    now.lengthMs = m_transport->lengthMs();
    now.cover = m_cover;
    // A desktop applet shows the title alone: a file without tags is known by its name.
    if (now.title.isEmpty())
        now.title = ZPFormats::displayName(m_currentFile);
    return now;
}

qint64 ZPMainWindow::positionMs() const
{
    return m_transport->positionMs();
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
    connect(this, &ZPMainWindow::performed, receiver, changed);
    connect(m_transport, &ZPTransport::stateChanged, receiver, changed);
    connect(m_transport, &ZPTransport::lengthChanged, receiver, changed);
    connect(m_transport, &ZPTransport::finished, receiver, changed);
    connect(m_transport, &ZPTransport::streamTitleChanged, receiver, changed);
    connect(m_transport, &ZPTransport::queuedStarted, receiver, changed);
    connect(this, &ZPMainWindow::newZOFile, receiver, changed);
    connect(this, &ZPMainWindow::practiceChanged, receiver, changed);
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

void ZPMainWindow::switchWindows()
{
    if (m_compact)
        m_compact->switchWindows();
}

void ZPMainWindow::selectRow(Row row)
{
    const int count = m_playList->model()->rowCount();
    if (count == 0)
        return;
    m_playList->selectRow(row == Row::First ? 0 : count - 1);
}

void ZPMainWindow::bringToFront()
{
    // While the compact window stands in for this one, it is the one that comes forward.
    QWidget* shown = this;
    if (m_compact && m_compact->isStandingIn())
        shown = m_compact;
    if (shown->isMinimized())
        shown->showNormal();
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void ZPMainWindow::openPaths(const QStringList& paths)
{
    QStringList files;
    QStringList mixes;
    QStringList lists;
    QStringList refused;
    ZPFolderScan scan;
    for (const QString& path : paths) {
        if (ZPFormats::isStreamAddress(path)) {
            files << path;
            continue;
        }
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
        if (reason.isEmpty() && ZPPlaylistFormats::isPlaylist(path)) {
            lists << info.absoluteFilePath();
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
    int added = 0;
    // Files that cannot be read are named in the one box with those refused here.
    if (!files.isEmpty())
        added = replacePlayList(files, refused);
    else if (!refused.isEmpty())
        ZModal::warning(this, tr("Information"),
                        messageLines(tr("The player cannot open:"), refused), QMessageBox::Ok);
    // A playlist opens as the playlist and plays; after files or another list it adds to them.
    for (int i = 0; i < lists.size(); ++i)
        openPlayList(lists.at(i),
                     added == 0 && i == 0 ? ListOpening::ReplaceAndPlay : ListOpening::Append);
    // After the files: a mix goes onto the multitrack file they opened.
    for (const QString& mix : mixes)
        openZabumix(mix, true);
}
