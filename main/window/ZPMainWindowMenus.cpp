// The main window's options and help menus, its preferences and its tips.
#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPPhononBackend.h"
#include "ZPPreferences.h"

#include <QAction>
#include <QMenu>
#include <ZAudioFilePlayer.h>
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
    menu->addAction(m_action->getAction(IZPAction::Preferences));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::Quit));
    popUpMenu(ui->optionButton, menu);
}

void ZPMainWindow::showPreferences()
{
    ZPPreferences preferences(m_params, ZPPhononBackend::outputDevices(),
                              ZAudioFilePlayer::outputDevices(), this);
    connect(&preferences, &ZPPreferences::applied, this, &ZPMainWindow::applyPreferences);
    connect(&preferences, &ZPPreferences::failed, this, &ZPMainWindow::showError);
    preferences.exec();
}

void ZPMainWindow::applyPreferences()
{
    m_phonon->setOutputDevice(m_params->getOutputDevice(PlayerParams::Output::Ordinary));
    ZPlaybackOptions options = m_audioFilePlayer->outputOptions();
    options.deviceName = m_params->getOutputDevice(PlayerParams::Output::Multitrack);
    m_audioFilePlayer->setOutputOptions(options);
}

void ZPMainWindow::showTips()
{
    m_action->showTips();
}
