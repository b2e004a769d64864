#ifndef ZPMAINWINDOW_H
#define ZPMAINWINDOW_H

#include "ZPCoverReader.h"
#include "ZPPlaylistEntry.h"
#include "ZPTapTempo.h"
#include "ZPTransport.h"
#include "ZPWindowDrag.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <SItemSkinOptions.h>
#include <functional>
#include <phonon/phononnamespace.h>

class IZPAction;
class PlayerParams;
class QDomDocument;
class QDomNode;
class QMenu;
class QPixmap;
class ZAudioFilePlayer;
class ZButton;
class QAction;
class QStyle;
class ZTextBox;
class ZViewer;
class ZPlayList;
class ZPWdgMix;
class ZPMiniWindow;
class ZPPhononBackend;
class ZPPracticePanel;
class ZPResume;
class ZSliderVolume;
class ZStyleScroll;
class ZCheckableTreeView;
class ZCtrlFile;
struct ZPLock;
struct ZPractice;
struct ZPPlaylistRow;

namespace Phonon {
class MediaObject;
} // namespace Phonon

namespace Ui {
class ZPMainWindowClass;
}

// The player's one window. Created on first use by getInstance() and kept for the life of
// the process. GUI thread only.
class ZPMainWindow : public QMainWindow
{
    Q_OBJECT
    // The compact window mirrors the form's own widgets.
    friend class ZPMiniWindow;

public:
    ZPMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~ZPMainWindow() override;

    static ZPMainWindow* getInstance();
    static QVariant public_design(const QString& key);

    PlayerParams* getParams();
    // The skin's scroll bars, shared by every skinned view and window; never deleted.
    QStyle* getScrollStyle();
    // True while a file is loaded, whatever the name says: the buttons' activity test.
    bool zFileIsNull();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // Kinds of information the title line can join.
    enum ZPMediaInfos
    {
        InfoAuthor = 0,
        InfoTitle = 1,
        InfoAlbum = 2,
        InfoYear = 3,
        InfoStyle = 4
    };

    // Whether the transport is playing (not stopped, not paused); the playlist reads it.
    bool isPlaying() const { return m_transport->isPlaying(); }
    // Queues path to follow the playing file without a gap; false when it cannot follow so
    // (the next entry is for the other back end): the end of the file then loads it.
    bool aboutToFinish(const QString& path);
    void viewInfos();

    // The playlist side of the window.
    void addFilesFolder(bool files);
    void addURL();
    void addFilesInPL(const QStringList& files);
    // Reads the entries and puts the readable ones into the playlist at row at, after the last
    // row when at is negative; the number put in.
    int getInfos(const QStringList& files, int at = -1);
    // The same for the entries of a playlist file: what the file says of an entry fills in
    // what the entry itself does not tell.
    int getInfos(const QVector<ZPPlaylistEntry>& entries, int at = -1);
    // Appends the entries of the playlist file name to entries; false when it cannot be read
    // or holds no entry, which the user is told with the reason.
    bool readPlayList(const QString& name, QVector<ZPPlaylistEntry>* entries);
    enum class ListOpening
    {
        Replace,        // as the open dialog does: nothing plays
        ReplaceAndPlay, // as a command line does: the first entry plays
        Append
    };
    // Opens the playlist file name. A file that cannot be read or yields no playable entry
    // leaves the playlist as it was, with the reason told to the user.
    void openPlayList(const QString& name, ListOpening how);
    // Files handed over to play: those that can be read take the playlist's place and the
    // first plays; with none readable the playlist stays as it was. One box names every file
    // that is not in the list with its reason, refused (lines "path: reason", turned down
    // before reading) first. Returns the number of rows put in.
    int replacePlayList(const QStringList& files, const QStringList& refused = QStringList());
    void getInitPL();
    void getListTag(QList<QStringList> table);
    void playFile();
    void sortPlayList(int column, Qt::SortOrder order);
    void showTips();
    // The preferences window, modal; what it stores applies at once (applyPreferences).
    void showPreferences();
    // Set by the play actions around their adding: the chosen entries replace the playlist.
    void setPlayMode(bool on) { m_playMode = on; }
    bool playMode() const { return m_playMode; }
    // The last gathering reported unreadable files.
    bool loadError() const { return m_loadError; }
    // While a gathering runs, a new adding action is turned down with a word to the user.
    bool refuseWhileGathering();

    // What the desktop's remote control (ZPMpris) reads, and the controls it and the compact
    // window work.
    enum class Control
    {
        Play,
        Pause,
        // What a media key does: plays when stopped, else pauses or goes on.
        PlayPause,
        Mute,
        Stop,
        Next,
        Previous,
        Repeat,
        RepeatPlayList,
        Shuffle,
        Quit
    };
    enum class Status
    {
        Stopped,
        Playing,
        Paused
    };
    struct NowPlaying
    {
        QString path; // empty while nothing is loaded
        QString title;
        QString artist;
        QString album;
        qint64 lengthMs = 0; // 0 while unknown
        ZPCover cover;       // as the picture pane shows it
    };
    // Does what a click of the control's button in this window does: nothing while no file is
    // loaded where that button would refuse the click, and a play mode's button shows the new
    // mode. Quit closes the window, which saves.
    void perform(Control which);
    Status status() const;
    NowPlaying nowPlaying() const;
    qint64 positionMs() const;
    bool isRepeat() const { return m_transport->isRepeat(); }
    bool isRepeatPlayList() const;
    bool isShuffle() const;
    int playListRows() const;
    // 0-100, as the volume slider shows it; setting it moves the slider.
    int volume() const;
    void setVolume(int percent);
    // As a drag of the time slider to that point.
    void seekTo(qint64 ms);
    // changed runs when anything the remote control shows may be changing; it should read the
    // state later, once the click or the load under way has finished.
    void watchState(QObject* receiver, const std::function<void()>& changed);
    // seeked gets the point a user chose on the time slider.
    void watchSeeks(QObject* receiver, const std::function<void(qint64 ms)>& seeked);
    void bringToFront();
    // The compact window for this one, or this one for the compact window, where there is one.
    void switchWindows();
    // Opens the mix window of the top level, or closes every mix window.
    void switchMixWindow();
    enum class Row
    {
        First,
        Last
    };
    // Selects the row, which becomes the playlist's focused one.
    void selectRow(Row row);
    enum class StripChange
    {
        Mute, // mutes the strip's element, or brings it back
        Solo  // adds the element to the solos, or takes it out of them
    };
    // Acts on the strip that has the focus in the active mix window.
    void changeFocusedStrip(StripChange change);
    // The practice commands of the keys and the panel's buttons, on the open multitrack file's
    // practice settings; nothing while none is open. A and B are set where the song plays.
    enum class Practice
    {
        SetA,
        SetB,
        ClearLoop,
        AEarlier,
        ALater,
        BEarlier,
        BLater,
        Slower,
        Faster,
        PlainTempo,
        PitchDown,
        PitchUp,
        Click,
        CountIn,
        Tap
    };
    void practise(Practice change);
    // Shows the practice panel, or hides it when it shows.
    void switchPracticePanel();
    // The tempo as the remote control offers it: the multitrack file's, and 1 for what Phonon
    // plays, which has one speed only. Setting it outside the range is turned down.
    struct TempoRange
    {
        double minimum = 1.0;
        double maximum = 1.0;
    };
    TempoRange tempoRange() const;
    double tempo() const;
    void setTempo(double tempo);
    // The file of the playlist's row (the loaded file for -1) plays through the engine, where
    // the practice tools work, or through Phonon again when it does already, from where it
    // stood when it was playing; another file loaded afterwards plays as it always does.
    void practiseFile(int row);
    // The practise entry as it stands for row (-1: the loaded file): enabled for a file the
    // engine can play, checked while that file plays through it.
    void showPractiseAction(QAction* action, int row) const;
    // Files and folders (scanned as "Add folder" does) replace the playlist in the order
    // given, and the first plays; a playlist file opens as the playlist (after files, it is
    // appended); what cannot be opened is named to the user.
    void openPaths(const QStringList& paths);
    // What went wrong reaches the user here, from wherever it went wrong: what failed, which
    // file or files, and why; empty parts are left out.
    void showError(const QString& what, const QString& which, const QString& why);
    // Tests share the one window of their process. This puts back, as in a window just made,
    // what no button or slot does: the form's title, nothing loaded, no failed entries counted.
    void resetForNextTest();

signals:
    void newZOFile(ZCtrlFile* zOFile);
    // After each perform(), whether or not the control acted: what the remote control shows
    // may have changed.
    void performed();
    // The open multitrack file's practice settings changed.
    void practiceChanged();

public slots:
    void setArguments(QStringList args);
    bool load(const QString& fileLoad = QString(), const bool& mess = true,
              const bool& playOK = false);
    // For the playlist going on: a multitrack file loaded already stays open, back at its start,
    // with the mix, levels and mutes the listener left; anything else is loaded as load() does.
    bool loadOrRewind(const QString& path, bool playing);
    void stop();
    void beforeClose();
    void saveZabumix();
    void loadZabumix();
    // Writes the mix as it is heard (levels and mutes) to an audio file the user chooses.
    void exportMix();
    void play();
    void openZPL();
    void saveZPL();
    void newZPL();
    void removePL();
    void setDate(const double& sec);

private slots:
    void option();
    void help();
    void setRepeat();
    void setMute();
    void pause();
    void mix();
    void improvise();
    void zabu();
    void newUserTime(double value);
    void newUserVolume(int value);
    void button_stop();
    void printFileTime(QTime time);
    void setMixFile();
    // Opens the mix window of one level of the tree (the top level for an empty name), or
    // closes it with every window below it.
    void mixVolume(const QString& eltName = QString());
    void newZOFile_slot(ZCtrlFile* zOFile);
    void playList();
    void randomizePL();
    void repeatPL();
    void tick(qint64 time);
    void managePL();
    void metaStateChanged(Phonon::State newState, Phonon::State oldState);
    void addPL();
    void moreMusic();
    void setTextIndexLabel(int index);
    QString setTime(const QString& str);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The first showing puts the focus where a user starts.
    void showEvent(QShowEvent* event) override;

private:
    // The stored output devices to the back ends.
    void applyPreferences();
    // A mix file named by the user: onto the open multitrack file it belongs to; else, when
    // keepForItsFile, kept for that file's next opening.
    void openZabumix(const QString& file, bool keepForItsFile);
    static constexpr int NoVolume = -1;
    static ZPMainWindow* instance;

    QVariant design(const QString& key) const;
    // The design value of key read as a colour, and a "bold" value as a font weight.
    QColor designColor(const QString& key) const;
    int designWeight(const QString& key) const;
    bool checkXmlPath(const QDomNode& node, QStringList path) const;
    void initUI();
    void initPlayList();
    QString playListFolder();
    // Shows the menu from the button until it closes; the menu is deleted then.
    void popUpMenu(ZButton* button, QMenu* menu);
    void setIcons();
    // The file now playing or ready to: its title, tags and pane, and the last file stored.
    void showPlayingFile(const QString& file, bool multitrack);
    // A queued file took over: the window and the playlist follow it now, not when it was
    // queued.
    void queuedFileStarted(const QString& path);
    // The faces and titles of a file just loaded.
    void showMultitrackFile();
    void showOrdinaryFile();
    // The picture pane shows the cover of the file at path, the default picture when it has
    // none (or path is empty); a cover refused says why in the pane's tool tip.
    void showCover(const QString& path);
    void showStream();
    void showStreamTitle(const QString& title);
    // The transport's multitrack file for the mixing side of the window.
    void multitrackFileChanged(ZCtrlFile* file);
    // The open multitrack file's mix, stored for its next opening when the listener wants it.
    void keepMix();
    QString getMediaInfos(ZCtrlFile* file, QList<ZPMediaInfos> infos);
    // Before the engine file goes: its mix windows go first, at once.
    void closeMixWindows();
    void showMixVolumeOff();
    // The track tree's header and the mix menu name the mix the engine plays, and nothing of a
    // file opened before.
    void showCurrentMix();
    // The loop's points on the time slider, as the file's practice settings have them.
    void showLoopMarks();
    // The time slider's menu at fraction of the song: A or B there, or no loop.
    void loopMenu(double fraction, const QPoint& global);
    // The practice settings of the file, changed as edit says; false while none is open.
    bool changePractice(const std::function<void(ZPractice&)>& edit);
    double lengthSeconds() const;
    // The strip buttons of eltName in the open mix windows follow its window.
    void showGroupWindow(const QString& eltName, bool shown);
    // The open multitrack file's title, else its file name.
    QString songName() const;
    // The buttons follow the transport.
    void showTransportState(ZPTransport::State state);
    // The time as it is when nothing plays.
    void showStopped();
    void showTime(qint64 positionMs, qint64 lengthMs);
    // The Time column of the playing entry takes the real duration.
    void showLength(qint64 lengthMs);
    // Says which file could not be written, and why.
    void reportUnsaved(const QString& path, const QString& reason);
    // Reads the entries as getInfos does and returns the readable rows without putting them
    // in; the unreadable entries, one a line, go to unreadable. cancelled: the user stopped it,
    // and the rows are those read until then.
    QVector<ZPPlaylistRow> gatherRows(const QVector<ZPPlaylistEntry>& entries, QString* unreadable,
                                      bool* cancelled);
    // The box that names the entries gatherRows could not read, if any; sets loadError().
    void reportUnreadable(const QString& unreadable);
    // Reads the entries; when some can be read and the user let it finish, their rows take the
    // playlist's place (the first plays with ListOpening::ReplaceAndPlay) and the view, the table
    // and the stored list agree. The unreadable entries, one a line, go to unreadable; cancelled as
    // gatherRows says it. The rows put in.
    int replaceWithReadable(const QVector<ZPPlaylistEntry>& entries, ListOpening how,
                            QString* unreadable, bool* cancelled);
    void reportUnopened(const QString& playList, const QString& which, const QString& why);
    void readTags(const QString& path);
    void setButtonImages();
    void setSizesAndPositions();
    void setKeyboardOrder();
    void placeInitialFocus();
    void placeFromDesign(QWidget* widget, const QString& element);

    Ui::ZPMainWindowClass* ui = nullptr;
    QDomDocument* m_design = nullptr;
    ZPLock* m_lock = nullptr;
    PlayerParams* m_params = nullptr;
    QPixmap* m_muteIcon = nullptr;
    QPixmap* m_repeatIcon = nullptr;
    QPixmap* m_background = nullptr;
    ZTextBox* m_titleBox = nullptr;
    ZViewer* m_viewer = nullptr;
    ZPlayList* m_playList = nullptr;
    ZSliderVolume* m_volumeSlider = nullptr;
    ZCheckableTreeView* m_trackTree = nullptr;
    ZStyleScroll* m_scrollStyle = nullptr;
    SItemSkinOptions m_skinOptions;
    // Plays whatever is loaded; the back ends are its own.
    ZPTransport* m_transport = nullptr;
    ZPResume* m_resume = nullptr;
    // The compact window, when the host made one: it knows which window shows and where.
    QPointer<ZPMiniWindow> m_compact;
    // The engine back end's player, for the level meters.
    ZAudioFilePlayer* m_audioFilePlayer = nullptr;
    ZPPhononBackend* m_phonon = nullptr;
    Phonon::MediaObject* m_infoMediaObject = nullptr;
    // The transport's multitrack file while one is loaded, for mixing.
    ZCtrlFile* m_zOFile = nullptr;
    QString m_currentFile;
    // The ordinary file the engine plays to practise it, while it is the one loaded.
    QString m_practisedFile;
    // The entries of the mix menu last shown, children of the window.
    QList<QAction*> m_mixActions;
    // The open mix windows by element name; the empty name is the top level. Each window's
    // parent level has a window too.
    QHash<QString, ZPWdgMix*> m_mixWindows;
    QList<ZPMediaInfos> m_mediaInfos;
    // Tags of the file being played.
    QString m_tagTitle;
    QString m_tagArtist;
    QString m_tagAlbum;
    QString m_tagDate;
    QString m_tagGenre;
    QString m_tagTrackNumber;
    QString m_tagsPath; // the file the six tags were read from
    ZPCover m_cover;    // of the file being played
    int m_volume = NoVolume;
    bool m_mute = false;
    bool m_showRemaining = false;
    bool m_playMode = false;
    bool m_loadError = false;
    bool m_gathering = false;
    bool m_closing = false;
    IZPAction* m_action = nullptr;
    // Made when first asked for.
    QPointer<ZPPracticePanel> m_practicePanel;
    ZPTapTempo m_tapTempo;
    ZPWindowDrag m_drag{this};
};

// The buttons' activity test: true while a file is loaded.
bool fileLoadedFunc();

#endif
