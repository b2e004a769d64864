#ifndef ZPMPRIS_H
#define ZPMPRIS_H

#include "ZPMprisArt.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class ZPMainWindow;

// The player on the session bus as the desktop's media keys and applets expect it (MPRIS 2:
// org.mpris.MediaPlayer2 and its Player interface on /org/mpris/MediaPlayer2), and the door a
// second start hands its command line through (org.zabu.Player.Open). Every call works the
// window's controls as its buttons would, and every state it shows is read from the window's
// state. Each change of what it shows goes out as PropertiesChanged. GUI thread.
class ZPMpris : public QObject
{
    Q_OBJECT
public:
    static const char* const ServiceName;
    static const char* const ObjectPath;

    enum class Claim
    {
        Owned,   // this process holds the name now
        Running, // another player holds it
        NoBus    // no session bus: the player runs without remote control
    };
    // Takes the bus name; reason says why when there is no bus.
    static Claim claimName(QString* reason);
    // Gives paths to the player that holds the name and asks it to the front; false keeps why.
    static bool handOver(const QStringList& paths, QString* reason);

    explicit ZPMpris(ZPMainWindow* window);
    // Puts the interfaces on the bus; false keeps why.
    bool publish(QString* reason);

    ZPMainWindow* window() const { return m_window; }
    // The Player interface's properties that change, as they are now.
    QVariantMap playerState() const;
    QString trackId() const;
    qint64 positionUs() const;
    // Tells the bus what changed since the last call.
    void refresh();
    void seekedTo(qint64 positionUs);

private:
    void scheduleRefresh();

    ZPMainWindow* m_window;
    mutable ZPMprisArt m_art;
    QVariantMap m_shown;
    QString m_trackPath; // the file m_trackSerial counts
    quint64 m_trackSerial = 0;
    bool m_refreshPending = false;
};

#endif
