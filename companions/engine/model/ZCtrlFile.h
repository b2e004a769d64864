#ifndef ZCTRLFILE_H
#define ZCTRLFILE_H

#include "ZMixState.h"
#include "ZObjFile.h"
#include "ZPractice.h"

#include <QSet>
#include <QStringList>
#include <QVector>

// The file object the player works with: ZObjFile plus the elements switched off in the track
// tree. A muted element is silent in the mix (with everything under it) while its level stays as
// it is, through mix changes too. Solos are told through the mutes, so the tree's check boxes
// show what a solo leaves heard. GUI thread; the audio side reads the result through the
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
    // Puts name in the solo set or takes it out. While the set holds elements, each change of
    // it leaves heard exactly their union: every track outside them muted; they, the groups
    // above them and everything under them on; mutes of groups elsewhere as they are. Taking the
    // last one out brings back the mutes from before the first solo, with the ones changed by
    // hand meanwhile as they were left.
    void setElementSoloed(const QString& name, bool soloed);
    bool isElementSoloed(const QString& name) const;
    // Makes name the only solo.
    void soloElement(const QString& name);
    // Every element on, no solo.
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

    // The mix as the listener left it, and the same given back to a later open of the file:
    // its mix if the file still has one of that name, then the levels and mutes of the
    // elements it still has. Ignored while nothing is open or the artist blocks mixing.
    ZMixState mixState() const;
    void restoreMixState(const ZMixState& state);

    // The practice settings of the open file: after each open plain playback on the beat the
    // file gives (if any). A mix made current brings the loop and the beat it keeps, if any; a
    // mix saved keeps them.
    ZPractice practice() const;
    void setPractice(const ZPractice& practice);

signals:
    void muteChanged(QStringList names);
    void soloChanged(QStringList names);
    void practiceChanged();

protected:
    ZMixPractice mixPractice() const override;
    void mixChosen(const ZMixPractice& kept) override;

private:
    // Mutes and solos left by an earlier open are dropped: a file opened again starts with every
    // element on.
    void takeMutesToThisOpen();
    // Makes muted the set of muted elements and tells which elements changed.
    void setMutes(QSet<QString> muted);
    void setSolos(const QStringList& solos);
    // The mutes that leave exactly the union of solos heard, other groups' mutes taken from own.
    QSet<QString> mutesHearing(const QStringList& solos, QSet<QString> own) const;
    bool mutesCurrent() const { return m_mutedSerial == openSerial() && m_mutedSerial != 0; }

    QSet<QString> m_muted;
    QStringList m_soloed;
    // While something is soloed: the mutes to come back when the last solo goes.
    QSet<QString> m_ownMutes;
    ZPractice m_practice;
    quint64 m_practiceSerial = 0; // the open the practice settings belong to
    quint64 m_mutedSerial = 0;    // the open the mutes belong to
};

#endif
