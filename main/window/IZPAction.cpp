#include "IZPAction.h"

#include "PlayerParams.h"
#include "ZPIcons.h"
#include "ZPLanguage.h"
#include "ZPMainWindow.h"
#include "ZPMessageText.h"

#include <ActionManager.h>
#include <DlgAbout.h>
#include <QAction>
#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <ZModal.h>
#include <ZPathReason.h>
#include <ZSkinPixmap.h>
#include <ZToolsQT.h>
#include <ZWinTips.h>

namespace {
ZPMainWindow* mainWindow()
{
    return ZPMainWindow::getInstance();
}

PlayerParams* settings()
{
    return mainWindow()->getParams();
}

struct ActionRow
{
    int id;
    const char* text;
    const char* slot;
    // The key, as QKeySequence::PortableText writes it; null for none.
    const char* shortcut;
    IZPAction::Places places;
};

constexpr IZPAction::Places nowhere = IZPAction::Nowhere;
constexpr IZPAction::Places mainOnly = IZPAction::InMainWindow;
constexpr IZPAction::Places bothWindows = IZPAction::InMainWindow | IZPAction::InCompactWindow;
constexpr IZPAction::Places everywhere = bothWindows | IZPAction::InMixWindows;

// The one table of the player's commands and their keys. The keys follow what users of other
// players know: Space plays and pauses, Z, V and B go back, stop and go on (as in qmmp and the
// skinned players), Ctrl+O, Ctrl+L and Ctrl+Q open, open an address and quit (as in Audacious),
// Ctrl+S and Ctrl+N save and begin a playlist (as in Strawberry); M and S mute and solo the
// focused strip, as in a mixing desk. For practice, - and + slow down and speed up and = goes
// back to the song's own speed (as in VLC), [ and ] set the loop's A and B (as in Transcribe!
// and the DAWs' loop brackets), with Ctrl and the arrows moving A (and with Shift B) by a hair;
// the pitch goes by semitones with Ctrl+Up and Ctrl+Down, T taps the beat, C and I switch the
// click and the count-in, Ctrl+P opens the panel.
const ActionRow actionTable[] = {
    {IZPAction::LoadAudioFile, QT_TRANSLATE_NOOP("IZPAction", "Load an audio file"),
     SLOT(playFile(bool)), nullptr, nowhere},
    {IZPAction::Forums, QT_TRANSLATE_NOOP("IZPAction", "Zabu Online Forum "), SLOT(forums(bool)),
     nullptr, nowhere},
    {IZPAction::HelpFrench, QT_TRANSLATE_NOOP("IZPAction", "French"), SLOT(helpFr(bool)), nullptr,
     nowhere},
    {IZPAction::HelpEnglish, QT_TRANSLATE_NOOP("IZPAction", "English"), SLOT(helpEn(bool)), nullptr,
     nowhere},
    {IZPAction::HelpOnline, QT_TRANSLATE_NOOP("IZPAction", "Online"), SLOT(helpOnline(bool)),
     nullptr, nowhere},
    {IZPAction::About, QT_TRANSLATE_NOOP("IZPAction", "About Zabu Player"), SLOT(about(bool)),
     nullptr, nowhere},
    {IZPAction::BugReport, QT_TRANSLATE_NOOP("IZPAction", "Bug Report"), SLOT(bugReport(bool)),
     nullptr, nowhere},
    {IZPAction::Quit, QT_TRANSLATE_NOOP("IZPAction", "Quit Zabu Player"), SLOT(quit(bool)),
     "Ctrl+Q", everywhere},
    {IZPAction::SaveMix, QT_TRANSLATE_NOOP("IZPAction", "Save your Zabumix"), SLOT(saveMix(bool)),
     nullptr, nowhere},
    {IZPAction::LoadMix, QT_TRANSLATE_NOOP("IZPAction", "Load an Zabumix"), SLOT(loadMix(bool)),
     nullptr, nowhere},
    {IZPAction::ExportMix, QT_TRANSLATE_NOOP("IZPAction", "Export this mix…"),
     SLOT(exportMix(bool)), nullptr, nowhere},
    {IZPAction::OpenPlayList, QT_TRANSLATE_NOOP("IZPAction", "Open a Playlist"), SLOT(openPL(bool)),
     "Ctrl+Shift+O", bothWindows},
    {IZPAction::SavePlayList, QT_TRANSLATE_NOOP("IZPAction", "Save your Playlist"),
     SLOT(savePL(bool)), "Ctrl+S", bothWindows},
    {IZPAction::NewPlayList, QT_TRANSLATE_NOOP("IZPAction", "New Playlist (clear)"),
     SLOT(newPL(bool)), "Ctrl+N", mainOnly},
    {IZPAction::AddFiles, QT_TRANSLATE_NOOP("IZPAction", "Add file(s)"), SLOT(addFile(bool)),
     "Ctrl+Shift+A", mainOnly},
    {IZPAction::AddFolder, QT_TRANSLATE_NOOP("IZPAction", "Add folder"), SLOT(addFolder(bool)),
     "Ctrl+Shift+D", mainOnly},
    {IZPAction::PlayFile, QT_TRANSLATE_NOOP("IZPAction", "Play file"), SLOT(playFile(bool)),
     "Ctrl+O", bothWindows},
    {IZPAction::PlayUrl, QT_TRANSLATE_NOOP("IZPAction", "Play url"), SLOT(addUrl(bool)), "Ctrl+L",
     bothWindows},
    {IZPAction::PlayFolder, QT_TRANSLATE_NOOP("IZPAction", "Play folder"), SLOT(playFolder(bool)),
     "Ctrl+D", bothWindows},
    {IZPAction::FileInfo, QT_TRANSLATE_NOOP("IZPAction", "View file info"), SLOT(fileInfo(bool)),
     "Ctrl+I", bothWindows},
    {IZPAction::RemoveItems, QT_TRANSLATE_NOOP("IZPAction", "Remove item(s)"),
     SLOT(removeFile(bool)), "Del", IZPAction::InPlayList},
    {IZPAction::PlayItem, QT_TRANSLATE_NOOP("IZPAction", "Play item"), SLOT(playItem(bool)),
     nullptr, nowhere},
    {IZPAction::SortTitle, QT_TRANSLATE_NOOP("IZPAction", "Sort list by title"),
     SLOT(sortFile(bool)), nullptr, nowhere},
    {IZPAction::SortPath, QT_TRANSLATE_NOOP("IZPAction", "Sort list by pathname"),
     SLOT(sortPath(bool)), nullptr, nowhere},
    {IZPAction::SortAuthor, QT_TRANSLATE_NOOP("IZPAction", "Sort list by artist"),
     SLOT(sortAuthor(bool)), nullptr, nowhere},
    {IZPAction::ResetParams, QT_TRANSLATE_NOOP("IZPAction", "Reset Params"),
     SLOT(clearParams(bool)), nullptr, nowhere},
    {IZPAction::ShowTips, QT_TRANSLATE_NOOP("IZPAction", "Show tips"), SLOT(showTips()), nullptr,
     nowhere},
    {IZPAction::ResumePlayback,
     QT_TRANSLATE_NOOP("IZPAction", "Resume the last file where it stopped"),
     SLOT(resumePlayback(bool)), nullptr, nowhere},
    {IZPAction::Preferences, QT_TRANSLATE_NOOP("IZPAction", "Preferences…"),
     SLOT(preferences(bool)), "Ctrl+,", bothWindows},
    {IZPAction::PlayPause, QT_TRANSLATE_NOOP("IZPAction", "Play / Pause"), SLOT(playPause(bool)),
     "Space", everywhere},
    {IZPAction::Stop, QT_TRANSLATE_NOOP("IZPAction", "Stop"), SLOT(stop(bool)), "V", everywhere},
    {IZPAction::Previous, QT_TRANSLATE_NOOP("IZPAction", "Previous"), SLOT(previous(bool)), "Z",
     everywhere},
    {IZPAction::Next, QT_TRANSLATE_NOOP("IZPAction", "Next"), SLOT(next(bool)), "B", everywhere},
    // The arrows of a fader are its own: no seeking from the mix windows.
    {IZPAction::SeekBack, QT_TRANSLATE_NOOP("IZPAction", "Back 5 seconds"), SLOT(seekBack(bool)),
     "Left", bothWindows},
    {IZPAction::SeekForward, QT_TRANSLATE_NOOP("IZPAction", "Forward 5 seconds"),
     SLOT(seekForward(bool)), "Right", bothWindows},
    {IZPAction::VolumeUp, QT_TRANSLATE_NOOP("IZPAction", "Volume up"), SLOT(volumeUp(bool)),
     "Ctrl++", everywhere},
    {IZPAction::VolumeDown, QT_TRANSLATE_NOOP("IZPAction", "Volume down"), SLOT(volumeDown(bool)),
     "Ctrl+-", everywhere},
    {IZPAction::Mute, QT_TRANSLATE_NOOP("IZPAction", "Mute"), SLOT(mute(bool)), "Ctrl+M",
     everywhere},
    {IZPAction::CompactWindow, QT_TRANSLATE_NOOP("IZPAction", "Compact window"),
     SLOT(compactWindow(bool)), "Ctrl+W", bothWindows},
    {IZPAction::MixWindow, QT_TRANSLATE_NOOP("IZPAction", "Mix window"), SLOT(mixWindow(bool)),
     "Ctrl+E", IZPAction::InMainWindow | IZPAction::InMixWindows},
    {IZPAction::FirstRow, QT_TRANSLATE_NOOP("IZPAction", "First row"), SLOT(firstRow(bool)), "Home",
     IZPAction::InPlayList},
    {IZPAction::LastRow, QT_TRANSLATE_NOOP("IZPAction", "Last row"), SLOT(lastRow(bool)), "End",
     IZPAction::InPlayList},
    {IZPAction::Manual, QT_TRANSLATE_NOOP("IZPAction", "Manual"), SLOT(manual(bool)), "F1",
     everywhere},
    {IZPAction::StripMute, QT_TRANSLATE_NOOP("IZPAction", "Mute the strip"), SLOT(stripMute(bool)),
     "M", IZPAction::InMixWindows},
    {IZPAction::StripSolo, QT_TRANSLATE_NOOP("IZPAction", "Solo the strip"), SLOT(stripSolo(bool)),
     "S", IZPAction::InMixWindows},
    {IZPAction::PracticePanel, QT_TRANSLATE_NOOP("IZPAction", "Practice panel"),
     SLOT(practicePanel(bool)), "Ctrl+P", everywhere},
    {IZPAction::LoopSetA, QT_TRANSLATE_NOOP("IZPAction", "Loop from here (A)"),
     SLOT(loopSetA(bool)), "[", everywhere},
    {IZPAction::LoopSetB, QT_TRANSLATE_NOOP("IZPAction", "Loop to here (B)"), SLOT(loopSetB(bool)),
     "]", everywhere},
    {IZPAction::LoopClear, QT_TRANSLATE_NOOP("IZPAction", "Clear the loop"), SLOT(loopClear(bool)),
     "\\", everywhere},
    // The arrows of a fader are its own: no moving of loop points from the mix windows.
    {IZPAction::LoopAEarlier, QT_TRANSLATE_NOOP("IZPAction", "Move A earlier"),
     SLOT(loopAEarlier(bool)), "Ctrl+Left", bothWindows},
    {IZPAction::LoopALater, QT_TRANSLATE_NOOP("IZPAction", "Move A later"), SLOT(loopALater(bool)),
     "Ctrl+Right", bothWindows},
    {IZPAction::LoopBEarlier, QT_TRANSLATE_NOOP("IZPAction", "Move B earlier"),
     SLOT(loopBEarlier(bool)), "Ctrl+Shift+Left", bothWindows},
    {IZPAction::LoopBLater, QT_TRANSLATE_NOOP("IZPAction", "Move B later"), SLOT(loopBLater(bool)),
     "Ctrl+Shift+Right", bothWindows},
    {IZPAction::Slower, QT_TRANSLATE_NOOP("IZPAction", "Slower"), SLOT(slower(bool)), "-",
     everywhere},
    {IZPAction::Faster, QT_TRANSLATE_NOOP("IZPAction", "Faster"), SLOT(faster(bool)), "+",
     everywhere},
    {IZPAction::PlainTempo, QT_TRANSLATE_NOOP("IZPAction", "The song's own tempo"),
     SLOT(plainTempo(bool)), "=", everywhere},
    {IZPAction::PitchDown, QT_TRANSLATE_NOOP("IZPAction", "Pitch a semitone down"),
     SLOT(pitchDown(bool)), "Ctrl+Down", bothWindows},
    {IZPAction::PitchUp, QT_TRANSLATE_NOOP("IZPAction", "Pitch a semitone up"), SLOT(pitchUp(bool)),
     "Ctrl+Up", bothWindows},
    {IZPAction::ClickOnOff, QT_TRANSLATE_NOOP("IZPAction", "Click on or off"),
     SLOT(clickOnOff(bool)), "C", everywhere},
    {IZPAction::CountInOnOff, QT_TRANSLATE_NOOP("IZPAction", "Count-in on or off"),
     SLOT(countInOnOff(bool)), "I", everywhere},
    {IZPAction::TapTempo, QT_TRANSLATE_NOOP("IZPAction", "Tap the beat"), SLOT(tapTempo(bool)), "T",
     everywhere},
    {IZPAction::PractiseFile, QT_TRANSLATE_NOOP("IZPAction", "Practise this file"),
     SLOT(practiseFile(bool)), nullptr, nowhere},
};

const ActionRow* rowOf(int id)
{
    for (const ActionRow& row : actionTable)
        if (row.id == id)
            return &row;
    return nullptr;
}
} // namespace

IZPAction::IZPAction(QObject* parent) : QObject(parent), m_manager(new ActionManager(this, parent))
{
    for (const ActionRow& row : actionTable)
        m_manager->addAction(
            row.id, tr(row.text), row.slot, QIcon(),
            QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
    // Checked as the setting stands when a menu shows it (the window that holds the settings
    // may still be in the making here).
    getAction(ResumePlayback)->setCheckable(true);
    getAction(PractiseFile)->setCheckable(true);
}

IZPAction::~IZPAction()
{
    // Its actions would trigger nothing once the receiver is gone.
    delete m_manager.data();
}

QList<int> IZPAction::ids()
{
    QList<int> all;
    for (const ActionRow& row : actionTable)
        all << row.id;
    return all;
}

IZPAction::Places IZPAction::placesOf(int id)
{
    const ActionRow* row = rowOf(id);
    return row ? row->places : Nowhere;
}

void IZPAction::addShortcuts(QWidget* widget, Place place)
{
    for (const ActionRow& row : actionTable) {
        if (!row.places.testFlag(place))
            continue;
        QAction* action = getAction(row.id);
        action->setShortcutContext(place == InPlayList ? Qt::WidgetWithChildrenShortcut
                                                       : Qt::WindowShortcut);
        widget->addAction(action);
    }
}

QAction* IZPAction::getAction(const int& id)
{
    return m_manager ? m_manager->getAction(id) : nullptr;
}

void IZPAction::addPlayListActions(QMenu* menu)
{
    QMenu* sort = menu->addMenu(tr("Sort"));
    for (int id : {SortTitle, SortPath, SortAuthor})
        sort->addAction(getAction(id));
    for (int id : {OpenPlayList, SavePlayList, NewPlayList}) {
        menu->addSeparator();
        menu->addAction(getAction(id));
    }
}

void IZPAction::load(bool)
{
    mainWindow()->load(QString(), true, true);
}

void IZPAction::quit(bool)
{
    mainWindow()->close();
}

void IZPAction::forums(bool)
{
    ZToolsQT::openDoc(settings()->getForumSite(), false);
}

namespace {
QColor designColour(const QString& key)
{
    return QColor(ZPMainWindow::public_design(key).toString());
}

void openHelpDocument(const QString& name)
{
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources/") + name;
    const auto failed = [path](const QString& reason) {
        mainWindow()->showError(IZPAction::tr("Cannot open the help document"),
                                QDir::toNativeSeparators(path), reason);
    };
    if (!ZToolsQT::openPdf(path, mainWindow(), failed))
        failed(ZPathReason::forReading(path));
}
} // namespace

void IZPAction::helpFr(bool)
{
    openHelpDocument(QStringLiteral("player_doc_fr.pdf"));
}

void IZPAction::helpEn(bool)
{
    openHelpDocument(QStringLiteral("player_doc_en.pdf"));
}

void IZPAction::helpOnline(bool)
{
    ZToolsQT::openDoc(
        settings()->getMakerSite() + QStringLiteral("/beta/doc/player/ZabuPlayerDoc.htm"), false);
}

void IZPAction::about(bool)
{
    DlgAbout::open(mainWindow(), QStringLiteral(":/Design/Windows/About"),
                   QStringLiteral("Zabu Player"), settings()->getCurrentVersion(),
                   settings()->getVersion(), QStringLiteral(":/Logo"),
                   ZPLanguage::inUse().toUpper(), QStringLiteral(":/Icon"),
                   designColour(QStringLiteral("Design/Windows/About/ColorText/hexa")));
}

void IZPAction::bugReport(bool)
{
    ZToolsQT::openDoc(
        settings()->getMakerSite() + QStringLiteral("/beta/bug_report.php?software=") +
            QStringLiteral("ZabuPlayer_Win") + QStringLiteral(".") + settings()->getVersion(),
        false);
}

// The mix files have a part of their own; their slots are reached by name.
void IZPAction::saveMix(bool)
{
    QMetaObject::invokeMethod(mainWindow(), "saveZabumix");
}

void IZPAction::loadMix(bool)
{
    QMetaObject::invokeMethod(mainWindow(), "loadZabumix");
}

void IZPAction::exportMix(bool)
{
    QMetaObject::invokeMethod(mainWindow(), "exportMix");
}

void IZPAction::openPL(bool)
{
    mainWindow()->openZPL();
}

void IZPAction::savePL(bool)
{
    mainWindow()->saveZPL();
}

void IZPAction::newPL(bool)
{
    mainWindow()->newZPL();
}

void IZPAction::addFile(bool)
{
    mainWindow()->addFilesFolder(true);
}

void IZPAction::addFolder(bool)
{
    mainWindow()->addFilesFolder(false);
}

void IZPAction::playFile(bool)
{
    mainWindow()->setPlayMode(true);
    mainWindow()->addFilesFolder(true);
    mainWindow()->setPlayMode(false);
}

void IZPAction::playFolder(bool)
{
    mainWindow()->setPlayMode(true);
    mainWindow()->addFilesFolder(false);
    mainWindow()->setPlayMode(false);
}

void IZPAction::addUrl(bool)
{
    mainWindow()->addURL();
}

void IZPAction::fileInfo(bool)
{
    mainWindow()->viewInfos();
}

void IZPAction::removeFile(bool)
{
    mainWindow()->removePL();
}

void IZPAction::playItem(bool)
{
    mainWindow()->playFile();
}

void IZPAction::sortFile(bool)
{
    mainWindow()->sortPlayList(0, Qt::AscendingOrder);
}

// Pathname sorts by the Path column and artist by the Author column, as their names say.
void IZPAction::sortPath(bool)
{
    mainWindow()->sortPlayList(3, Qt::AscendingOrder);
}

void IZPAction::sortAuthor(bool)
{
    mainWindow()->sortPlayList(2, Qt::AscendingOrder);
}

void IZPAction::showTips()
{
    ZPMainWindow* window = mainWindow();
    const QUrl address(settings()->getMakerSite() +
                       QStringLiteral("/help_system/soft_window.php?page=player"));
    auto* tips = new ZWinTips(address, QPixmap(QStringLiteral(":/DefaultViewer")), window,
                              Qt::FramelessWindowHint);
    // Not modal and nobody keeps it: it goes when the user closes it.
    tips->setAttribute(Qt::WA_DeleteOnClose);
    tips->setScrollStyle(window->getScrollStyle());
    tips->setFixedSize(406, 306);
    const QString background = QStringLiteral(":/Design/Windows/tipsBackground");
    QPalette palette = tips->palette();
    palette.setBrush(tips->backgroundRole(), QBrush(ZSkinPixmap::load(background)));
    palette.setColor(QPalette::WindowText,
                     designColour(QStringLiteral("Design/Windows/Tips/ColorText/hexa")));
    tips->setPalette(palette);
    tips->setMask(ZSkinPixmap::mask(background));
    tips->setCloseButtonIcons(
        ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/CloseTipsOff")),
        ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/CloseTipsOver")));
    settings()->setWantTips(true);
    connect(tips, SIGNAL(stateChanged(int)), this, SLOT(changeState(int)));
    tips->show();
}

void IZPAction::changeState(int state)
{
    settings()->setWantTips(state != Qt::Checked);
}

void IZPAction::resumePlayback(bool on)
{
    settings()->setResume(on);
}

void IZPAction::preferences(bool)
{
    mainWindow()->showPreferences();
}

void IZPAction::clearParams(bool)
{
    settings()->clear();
}

namespace {
constexpr qint64 SeekStepMs = 5000;
constexpr int VolumeStep = 5;
} // namespace

void IZPAction::playPause(bool)
{
    mainWindow()->perform(ZPMainWindow::Control::PlayPause);
}

void IZPAction::stop(bool)
{
    mainWindow()->perform(ZPMainWindow::Control::Stop);
}

void IZPAction::previous(bool)
{
    mainWindow()->perform(ZPMainWindow::Control::Previous);
}

void IZPAction::next(bool)
{
    mainWindow()->perform(ZPMainWindow::Control::Next);
}

void IZPAction::seekBack(bool)
{
    mainWindow()->seekTo(qMax<qint64>(0, mainWindow()->positionMs() - SeekStepMs));
}

void IZPAction::seekForward(bool)
{
    mainWindow()->seekTo(mainWindow()->positionMs() + SeekStepMs);
}

void IZPAction::volumeUp(bool)
{
    mainWindow()->setVolume(mainWindow()->volume() + VolumeStep);
}

void IZPAction::volumeDown(bool)
{
    mainWindow()->setVolume(mainWindow()->volume() - VolumeStep);
}

void IZPAction::mute(bool)
{
    mainWindow()->perform(ZPMainWindow::Control::Mute);
}

void IZPAction::compactWindow(bool)
{
    mainWindow()->switchWindows();
}

void IZPAction::mixWindow(bool)
{
    mainWindow()->switchMixWindow();
}

void IZPAction::firstRow(bool)
{
    mainWindow()->selectRow(ZPMainWindow::Row::First);
}

void IZPAction::lastRow(bool)
{
    mainWindow()->selectRow(ZPMainWindow::Row::Last);
}

void IZPAction::manual(bool)
{
    if (ZPLanguage::inUse() == QLatin1String("fr"))
        helpFr(true);
    else
        helpEn(true);
}

void IZPAction::stripMute(bool)
{
    mainWindow()->changeFocusedStrip(ZPMainWindow::StripChange::Mute);
}

void IZPAction::stripSolo(bool)
{
    mainWindow()->changeFocusedStrip(ZPMainWindow::StripChange::Solo);
}

void IZPAction::practicePanel(bool)
{
    mainWindow()->switchPracticePanel();
}

namespace {
void practise(ZPMainWindow::Practice change)
{
    mainWindow()->practise(change);
}
} // namespace

void IZPAction::loopSetA(bool)
{
    practise(ZPMainWindow::Practice::SetA);
}

void IZPAction::loopSetB(bool)
{
    practise(ZPMainWindow::Practice::SetB);
}

void IZPAction::loopClear(bool)
{
    practise(ZPMainWindow::Practice::ClearLoop);
}

void IZPAction::loopAEarlier(bool)
{
    practise(ZPMainWindow::Practice::AEarlier);
}

void IZPAction::loopALater(bool)
{
    practise(ZPMainWindow::Practice::ALater);
}

void IZPAction::loopBEarlier(bool)
{
    practise(ZPMainWindow::Practice::BEarlier);
}

void IZPAction::loopBLater(bool)
{
    practise(ZPMainWindow::Practice::BLater);
}

void IZPAction::slower(bool)
{
    practise(ZPMainWindow::Practice::Slower);
}

void IZPAction::faster(bool)
{
    practise(ZPMainWindow::Practice::Faster);
}

void IZPAction::plainTempo(bool)
{
    practise(ZPMainWindow::Practice::PlainTempo);
}

void IZPAction::pitchDown(bool)
{
    practise(ZPMainWindow::Practice::PitchDown);
}

void IZPAction::pitchUp(bool)
{
    practise(ZPMainWindow::Practice::PitchUp);
}

void IZPAction::clickOnOff(bool)
{
    practise(ZPMainWindow::Practice::Click);
}

void IZPAction::countInOnOff(bool)
{
    practise(ZPMainWindow::Practice::CountIn);
}

void IZPAction::tapTempo(bool)
{
    practise(ZPMainWindow::Practice::Tap);
}

void IZPAction::practiseFile(bool)
{
    const auto* entry = qobject_cast<const QAction*>(sender());
    mainWindow()->practiseFile(entry && entry->data().isValid() ? entry->data().toInt() : -1);
}
