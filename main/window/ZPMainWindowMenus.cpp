// The main window's options and help menus, its preferences and its tips.
#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPPhononBackend.h"
#include "ZPPreferences.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <utility>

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
    menu->addAction(m_action->getAction(IZPAction::Preferences));
    menu->addSeparator();
    // After the entries that were there before it, which keep their places: the commands the keys
    // give, with their keys beside them.
    QMenu* playback = menu->addMenu(tr("Playback"));
    for (int id : {IZPAction::PlayPause, IZPAction::Stop, IZPAction::Previous, IZPAction::Next,
                   IZPAction::SeekBack, IZPAction::SeekForward, IZPAction::VolumeUp,
                   IZPAction::VolumeDown, IZPAction::Mute})
        playback->addAction(m_action->getAction(id));
    QAction* practise = m_action->getAction(IZPAction::PractiseFile);
    showPractiseAction(practise, -1);
    playback->addAction(practise);
    playback->addSeparator();
    playback->addAction(m_action->getAction(IZPAction::MixWindow));
    playback->addAction(m_action->getAction(IZPAction::PracticePanel));
    playback->addAction(m_action->getAction(IZPAction::CompactWindow));
    menu->addSeparator();
    menu->addAction(m_action->getAction(IZPAction::Quit));
    popUpMenu(ui->optionButton, menu);
}

void ZPMainWindow::showPreferences()
{
    ZPPreferences preferences(m_params, ZPPhononBackend::outputDevices(),
                              ZAudioFilePlayer::outputDevices(), this);
    const auto colour = [this](const char* name) {
        return designColor(QStringLiteral("Design/Windows/Preferences/") + QLatin1String(name) +
                           QStringLiteral("/hexa"));
    };
    QPalette skin = preferences.palette();
    for (const auto& [role, name] : {std::pair{QPalette::Window, "ColorWindow"},
                                     {QPalette::WindowText, "ColorText"},
                                     {QPalette::Base, "ColorField"},
                                     {QPalette::AlternateBase, "ColorWindow"},
                                     {QPalette::Text, "ColorText"},
                                     {QPalette::Button, "ColorButton"},
                                     {QPalette::ButtonText, "ColorText"},
                                     {QPalette::Highlight, "ColorChosen"},
                                     {QPalette::HighlightedText, "ColorChosenText"}})
        skin.setColor(role, colour(name));
    preferences.setPalette(skin);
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
