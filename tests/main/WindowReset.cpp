#include "WindowReset.h"

#include <PlayerParams.h>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QWidget>
#include <ZButton.h>
#include <ZPMainWindow.h>

QStringList WindowReset::Toggles::differences(const Toggles& other) const
{
    QStringList names;
    if (repeat != other.repeat)
        names << "repeat";
    if (repeatPlayList != other.repeatPlayList)
        names << "repeat playlist";
    if (shuffle != other.shuffle)
        names << "shuffle";
    if (mute != other.mute)
        names << "mute";
    if (improvise != other.improvise)
        names << "improvise";
    return names;
}

WindowReset::Toggles WindowReset::toggles(ZPMainWindow* window)
{
    Toggles now;
    now.repeat = window->isRepeat();
    now.repeatPlayList = window->isRepeatPlayList();
    now.shuffle = window->isShuffle();
    now.mute = window->findChild<ZButton*>("muteButton")->isChecked();
    now.improvise = window->findChild<ZButton*>("improviseButton")->isChecked();
    return now;
}

void WindowReset::setToggles(ZPMainWindow* window, const Toggles& wanted)
{
    const auto named = [window](const char* name) { return window->findChild<ZButton*>(name); };
    const auto clickUntil = [window](ZButton* button, bool Toggles::*state, bool value) {
        // A second click where a test set the state past the button (the playlist's own
        // setter), so that the button's check and the state differed.
        for (int i = 0; i < 2 && toggles(window).*state != value; ++i)
            button->click();
    };
    clickUntil(named("repeatButton"), &Toggles::repeat, wanted.repeat);
    clickUntil(named("repeatPLButton"), &Toggles::repeatPlayList, wanted.repeatPlayList);
    clickUntil(named("rdmButton"), &Toggles::shuffle, wanted.shuffle);
    clickUntil(named("muteButton"), &Toggles::mute, wanted.mute);
    // Its state is the button's own, and the button takes no click without a file loaded.
    window->findChild<ZButton*>("improviseButton")->setChecked(wanted.improvise);
}

// Through QSettings, which shares one copy of a file among the process's objects: the window's
// own store sees the change at once.
QVariantMap WindowReset::keys(const QString& path)
{
    QSettings store(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString& key : store.allKeys())
        values.insert(key, store.value(key));
    return values;
}

void WindowReset::restore(const QString& path, const QVariantMap& keys)
{
    QSettings store(path, QSettings::IniFormat);
    store.clear();
    for (auto it = keys.begin(); it != keys.end(); ++it)
        store.setValue(it.key(), it.value());
    store.sync();
}

QString WindowReset::toStart(ZPMainWindow* window)
{
    PlayerParams* params = window->getParams();
    if (!m_recorded) {
        m_recorded = true;
        m_toggles = toggles(window);
        m_volume = window->volume();
        m_visible = window->isVisible();
        m_settings = keys(params->settingsPath());
        m_hadPlaylistFile = QFile::exists(params->getPLPath());
        m_playlist = keys(params->getPLPath());
    }
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    while (QWidget* dialog = QApplication::activeModalWidget())
        if (!dialog->close())
            break;
    // First, while a file is loaded: some of these buttons do nothing without one.
    setToggles(window, m_toggles);
    window->findChild<ZButton*>("stopButton")->click();
    if (window->playListRows() > 0)
        window->newZPL();
    // As the program starts with no playlist: the playlist face, nothing loaded.
    window->load(QStringLiteral("NoFile"), false, false);
    window->resetForNextTest();
    window->setVolume(m_volume);
    // Shown again after a close: a window hidden once shown keeps a stale frame, and a drag
    // of it goes astray.
    if (!window->isVisible() && (m_visible || window->windowHandle()))
        window->show();
    restore(params->settingsPath(), m_settings);
    restore(params->getPLPath(), m_playlist);
    if (!m_hadPlaylistFile)
        QFile::remove(params->getPLPath());

    QStringList left;
    const QStringList toggled = toggles(window).differences(m_toggles);
    if (!toggled.isEmpty())
        left << "toggled: " + toggled.join(", ");
    if (window->playListRows() > 0)
        left << "playlist rows";
    if (window->isPlaying())
        left << "playback";
    return left.join(", ");
}
