// The main window's options and help menus and its tips.
#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"

#include <QAction>
#include <QMenu>
#include <ZButton.h>

void ZPMainWindow::popUpMenu(ZButton* button, QMenu* menu)
{
    button->setMenu(menu);
    button->showMenu();
    button->setMenu(nullptr);
    delete menu;
}

void ZPMainWindow::help()
{
    auto* menu = new QMenu;
    QMenu* documents = menu->addMenu(tr("Zabu Help"));
    for (int id : {IZPAction::HelpEnglish, IZPAction::HelpFrench, IZPAction::HelpOnline})
        documents->addAction(m_action->getAction(id));
    menu->addAction(m_action->getAction(IZPAction::Forums));
    menu->addAction(m_action->getAction(IZPAction::BugReport));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::About));
    // Last, so that the entries before it keep their places.
    menu->addAction(m_action->getAction(IZPAction::Manual));
    popUpMenu(ui->helpButton, menu);
}

void ZPMainWindow::option()
{
    auto* menu = new QMenu;
    QMenu* open = menu->addMenu(tr("Open File(s) ..."));
    for (int id : {IZPAction::PlayFile, IZPAction::PlayUrl, IZPAction::PlayFolder})
        open->addAction(m_action->getAction(id));
    menu->addSeparator();
    QMenu* playList = menu->addMenu(tr("PlayList"));
    playList->addAction(m_action->getAction(IZPAction::OpenPlayList));
    playList->addAction(m_action->getAction(IZPAction::SavePlayList));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::FileInfo));
    menu->addSeparator();
    QMenu* parameters = menu->addMenu(tr("Parameters"));
    parameters->addAction(m_action->getAction(IZPAction::ShowTips));
    QAction* resume = m_action->getAction(IZPAction::ResumePlayback);
    resume->setChecked(m_params->getResume());
    parameters->addAction(resume);
    menu->addSeparator();
    // After the entries that were there before it, which keep their places: the commands the keys
    // give, with their keys beside them.
    QMenu* playback = menu->addMenu(tr("Playback"));
    for (int id : {IZPAction::PlayPause, IZPAction::Stop, IZPAction::Previous, IZPAction::Next,
                   IZPAction::SeekBack, IZPAction::SeekForward, IZPAction::VolumeUp,
                   IZPAction::VolumeDown, IZPAction::Mute})
        playback->addAction(m_action->getAction(id));
    playback->addSeparator();
    playback->addAction(m_action->getAction(IZPAction::MixWindow));
    playback->addAction(m_action->getAction(IZPAction::CompactWindow));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::Quit));
    popUpMenu(ui->optionButton, menu);
}

void ZPMainWindow::showTips()
{
    m_action->showTips();
}
