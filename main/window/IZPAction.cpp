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
};

const ActionRow actionTable[] = {
    {IZPAction::LoadAudioFile, QT_TRANSLATE_NOOP("IZPAction", "Load an audio file"),
     SLOT(playFile(bool))},
    {IZPAction::Forums, QT_TRANSLATE_NOOP("IZPAction", "Zabu Online Forum "), SLOT(forums(bool))},
    {IZPAction::HelpFrench, QT_TRANSLATE_NOOP("IZPAction", "French"), SLOT(helpFr(bool))},
    {IZPAction::HelpEnglish, QT_TRANSLATE_NOOP("IZPAction", "English"), SLOT(helpEn(bool))},
    {IZPAction::HelpOnline, QT_TRANSLATE_NOOP("IZPAction", "Online"), SLOT(helpOnline(bool))},
    {IZPAction::About, QT_TRANSLATE_NOOP("IZPAction", "About Zabu Player"), SLOT(about(bool))},
    {IZPAction::BugReport, QT_TRANSLATE_NOOP("IZPAction", "Bug Report"), SLOT(bugReport(bool))},
    {IZPAction::Quit, QT_TRANSLATE_NOOP("IZPAction", "Quit Zabu Player"), SLOT(quit(bool))},
    {IZPAction::SaveMix, QT_TRANSLATE_NOOP("IZPAction", "Save your Zabumix"), SLOT(saveMix(bool))},
    {IZPAction::LoadMix, QT_TRANSLATE_NOOP("IZPAction", "Load an Zabumix"), SLOT(loadMix(bool))},
    {IZPAction::ExportMix, QT_TRANSLATE_NOOP("IZPAction", "Export this mix…"),
     SLOT(exportMix(bool))},
    {IZPAction::OpenPlayList, QT_TRANSLATE_NOOP("IZPAction", "Open a Playlist"),
     SLOT(openPL(bool))},
    {IZPAction::SavePlayList, QT_TRANSLATE_NOOP("IZPAction", "Save your Playlist"),
     SLOT(savePL(bool))},
    {IZPAction::NewPlayList, QT_TRANSLATE_NOOP("IZPAction", "New Playlist (clear)"),
     SLOT(newPL(bool))},
    {IZPAction::AddFiles, QT_TRANSLATE_NOOP("IZPAction", "Add file(s)"), SLOT(addFile(bool))},
    {IZPAction::AddFolder, QT_TRANSLATE_NOOP("IZPAction", "Add folder"), SLOT(addFolder(bool))},
    {IZPAction::PlayFile, QT_TRANSLATE_NOOP("IZPAction", "Play file"), SLOT(playFile(bool))},
    {IZPAction::PlayUrl, QT_TRANSLATE_NOOP("IZPAction", "Play url"), SLOT(addUrl(bool))},
    {IZPAction::PlayFolder, QT_TRANSLATE_NOOP("IZPAction", "Play folder"), SLOT(playFolder(bool))},
    {IZPAction::FileInfo, QT_TRANSLATE_NOOP("IZPAction", "View file info"), SLOT(fileInfo(bool))},
    {IZPAction::RemoveItems, QT_TRANSLATE_NOOP("IZPAction", "Remove item(s)"),
     SLOT(removeFile(bool))},
    {IZPAction::PlayItem, QT_TRANSLATE_NOOP("IZPAction", "Play item"), SLOT(playItem(bool))},
    {IZPAction::SortTitle, QT_TRANSLATE_NOOP("IZPAction", "Sort list by title"),
     SLOT(sortFile(bool))},
    {IZPAction::SortPath, QT_TRANSLATE_NOOP("IZPAction", "Sort list by pathname"),
     SLOT(sortPath(bool))},
    {IZPAction::SortAuthor, QT_TRANSLATE_NOOP("IZPAction", "Sort list by artist"),
     SLOT(sortAuthor(bool))},
    {IZPAction::ResetParams, QT_TRANSLATE_NOOP("IZPAction", "Reset Params"),
     SLOT(clearParams(bool))},
    {IZPAction::ShowTips, QT_TRANSLATE_NOOP("IZPAction", "Show tips"), SLOT(showTips())},
    {IZPAction::ResumePlayback,
     QT_TRANSLATE_NOOP("IZPAction", "Resume the last file where it stopped"),
     SLOT(resumePlayback(bool))},
    {IZPAction::Preferences, QT_TRANSLATE_NOOP("IZPAction", "Preferences…"),
     SLOT(preferences(bool))},
};
} // namespace

IZPAction::IZPAction(QObject* parent) : QObject(parent), m_manager(new ActionManager(this, parent))
{
    for (const ActionRow& row : actionTable)
        m_manager->addAction(row.id, tr(row.text), row.slot, QIcon(), QKeySequence());
    // Checked as the setting stands when a menu shows it (the window that holds the settings
    // may still be in the making here).
    getAction(ResumePlayback)->setCheckable(true);
}

IZPAction::~IZPAction()
{
    // Its actions would trigger nothing once the receiver is gone.
    delete m_manager.data();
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
