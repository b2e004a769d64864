#ifndef IZPACTION_H
#define IZPACTION_H

#include <QObject>
#include <QPointer>

class ActionManager;
class QAction;
class QMenu;
class QWidget;

// The player's menu actions under fixed ids, and the slots they trigger. Each window (and the
// playlist's context menu) has its own holder, so one command looks and acts alike everywhere;
// the slots reach the main window through ZPMainWindow::getInstance(). GUI thread.
class IZPAction : public QObject
{
    Q_OBJECT
public:
    enum Id
    {
        LoadAudioFile = 0,
        Forums = 1,
        HelpFrench = 2,
        HelpEnglish = 3,
        HelpOnline = 4,
        About = 5,
        BugReport = 6,
        Quit = 7,
        SaveMix = 8,
        LoadMix = 9,
        OpenPlayList = 10,
        SavePlayList = 11,
        NewPlayList = 12,
        AddFiles = 13,
        AddFolder = 14,
        PlayFile = 15,
        PlayUrl = 16,
        PlayFolder = 17,
        FileInfo = 18,
        RemoveItems = 19,
        PlayItem = 20,
        SortTitle = 21,
        SortPath = 22,
        SortAuthor = 23,
        ResetParams = 24,
        ShowTips = 25,
        ExportMix = 26,
        ResumePlayback = 27,
        Preferences = 28,
        PlayPause = 29,
        Stop = 30,
        Previous = 31,
        Next = 32,
        SeekBack = 33,
        SeekForward = 34,
        VolumeUp = 35,
        VolumeDown = 36,
        Mute = 37,
        CompactWindow = 38,
        MixWindow = 39,
        FirstRow = 40,
        LastRow = 41,
        Manual = 42,
        StripMute = 43,
        StripSolo = 44,
        PracticePanel = 45,
        LoopSetA = 46,
        LoopSetB = 47,
        LoopClear = 48,
        LoopAEarlier = 49,
        LoopALater = 50,
        LoopBEarlier = 51,
        LoopBLater = 52,
        Slower = 53,
        Faster = 54,
        PlainTempo = 55,
        PitchDown = 56,
        PitchUp = 57,
        ClickOnOff = 58,
        CountInOnOff = 59,
        TapTempo = 60,
        PractiseFile = 61
    };

    // Where an action's shortcut works.
    enum Place
    {
        Nowhere = 0,
        InMainWindow = 1,
        InCompactWindow = 2,
        InMixWindows = 4,
        // Only while the playlist view has the focus: these keys are the view's.
        InPlayList = 8
    };
    Q_DECLARE_FLAGS(Places, Place)

    explicit IZPAction(QObject* parent);
    ~IZPAction() override;

    // The ids of every action, in the table's order.
    static QList<int> ids();
    // Makes the shortcuts of the actions that work in place live in widget (a window, or the
    // playlist view, where they work only while it has the focus).
    void addShortcuts(QWidget* widget, Place place);
    // Where the action's shortcut works; Nowhere for an action without one.
    static Places placesOf(int id);

    // The same action object on every call; null for an unknown id.
    QAction* getAction(const int& id);
    // The playlist commands as the playlist menus show them: the sort submenu, then open,
    // save and new, apart from each other.
    void addPlayListActions(QMenu* menu);

public slots:
    void load(bool);
    void quit(bool);
    void forums(bool);
    void helpFr(bool);
    void helpEn(bool);
    void helpOnline(bool);
    void about(bool);
    void bugReport(bool);
    void saveMix(bool);
    void loadMix(bool);
    void exportMix(bool);
    void openPL(bool);
    void savePL(bool);
    void newPL(bool);
    void addFile(bool);
    void addFolder(bool);
    void playFile(bool);
    void playFolder(bool);
    void addUrl(bool);
    void fileInfo(bool);
    void removeFile(bool);
    void playItem(bool);
    void sortFile(bool);
    void sortPath(bool);
    void sortAuthor(bool);
    void showTips();
    void changeState(int state);
    void clearParams(bool);
    // The check mark of the resume action is the setting.
    void resumePlayback(bool on);
    void preferences(bool);
    void playPause(bool);
    void stop(bool);
    void previous(bool);
    void next(bool);
    void seekBack(bool);
    void seekForward(bool);
    void volumeUp(bool);
    void volumeDown(bool);
    void mute(bool);
    void compactWindow(bool);
    void mixWindow(bool);
    void firstRow(bool);
    void lastRow(bool);
    // The manual in the language of the interface.
    void manual(bool);
    void stripMute(bool);
    void stripSolo(bool);
    void practicePanel(bool);
    // The practice commands; the receiving slot's name is the command.
    void loopSetA(bool);
    void loopSetB(bool);
    void loopClear(bool);
    void loopAEarlier(bool);
    void loopALater(bool);
    void loopBEarlier(bool);
    void loopBLater(bool);
    void slower(bool);
    void faster(bool);
    void plainTempo(bool);
    void pitchDown(bool);
    void pitchUp(bool);
    void clickOnOff(bool);
    void countInOnOff(bool);
    void tapTempo(bool);
    // The row the triggering entry was shown for (its data; -1: the loaded file).
    void practiseFile(bool);

private:
    // Built with the holder's parent; goes with the holder or the parent, whichever goes first.
    QPointer<ActionManager> m_manager;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(IZPAction::Places)

#endif
