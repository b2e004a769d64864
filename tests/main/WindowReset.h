#ifndef WINDOWRESET_H
#define WINDOWRESET_H

#include <QString>
#include <QStringList>
#include <QVariantMap>

class ZPMainWindow;

// The test functions of a program share its one main window, and none may find what the one
// before it left there. toStart() goes in init(): its first call records the toggles, the
// volume, the settings and the playlist file as initTestCase() left them; every call then
// closes menus and dialogs, stops, empties the playlist, lets go of the file and puts the
// recorded state back, through the window's buttons and public slots. Empty when all is back,
// else what is not.
class WindowReset
{
public:
    QString toStart(ZPMainWindow* window);

private:
    struct Toggles
    {
        bool repeat = false;
        bool repeatPlayList = false;
        bool shuffle = false;
        bool mute = false;
        bool improvise = false;
        QStringList differences(const Toggles& other) const;
    };
    static Toggles toggles(ZPMainWindow* window);
    static void setToggles(ZPMainWindow* window, const Toggles& wanted);
    static QVariantMap keys(const QString& path);
    static void restore(const QString& path, const QVariantMap& keys);

    bool m_recorded = false;
    Toggles m_toggles;
    int m_volume = 0;
    bool m_visible = false;
    QVariantMap m_settings;
    QVariantMap m_playlist;
    bool m_hadPlaylistFile = false;
};

#endif
