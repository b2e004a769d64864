#ifndef ZCTRLFILE_H
#define ZCTRLFILE_H

#include "ZObjFile.h"
#include "ZPractice.h"

#include <QSet>
#include <QStringList>
#include <QVector>

// The file object the player works with: ZObjFile plus the elements switched off in the track
// tree. A muted element is silent in the mix (with everything under it) while its level stays as
// it is, through mix changes too. GUI thread; the audio side reads the result through the
// player's atomic track gains.
class ZCtrlFile : public ZObjFile
{
    Q_OBJECT
public:
    ZCtrlFile();
    ~ZCtrlFile() override;

    // Ignored for unknown elements and while the artist blocks mixing.
    void setElementMuted(const QString& name, bool muted);
    bool isElementMuted(const QString& name) const;
    // Leaves only name audible: every track outside it muted; name, the groups above it and
    // everything under it on. Mutes of groups elsewhere stay as they are.
    void soloElement(const QString& name);
    void unmuteAll();
    // Linear gain of every track as the mix plays it: its level times its groups' levels, and 0
    // under a muted element. In the song's track order.
    QVector<float> playbackGainValues() const;
    // A stem file whose every element is at its default level and none muted: what sounds is
    // its master, which the stems would only come near.
    bool playsMaster() const;
    // The gains of what the player decodes: playbackGainValues(), and for a stem file its
    // master's after them (as ZSongReader::Tracks::WithMaster orders them): the master alone
    // while playsMaster(), else the stems alone. Every gain change is ramped over the mixing
    // core's 20 ms, which makes the switch a crossfade.
    QVector<float> outputGainValues() const;

    // The practice settings of the open file: plain playback after each open. A mix made
    // current brings the loop and the beat it keeps, if any; a mix saved keeps them.
    const ZPractice& practice() const;
    void setPractice(const ZPractice& practice);

signals:
    void muteChanged(QStringList names);
    void practiceChanged();

protected:
    ZMixPractice mixPractice() const override;
    void mixChosen(const ZMixPractice& kept) override;

private:
    // Makes muted the set of muted elements and tells which elements changed.
    void setMutes(QSet<QString> muted);
    bool mutesCurrent() const { return m_mutedSerial == openSerial() && m_mutedSerial != 0; }

    QSet<QString> m_muted;
    ZPractice m_practice;
    quint64 m_practiceSerial = 0; // the open the practice settings belong to
    quint64 m_mutedSerial = 0;    // the open the mutes belong to
};

#endif
