#include "ZCtrlFile.h"

#include "ZSong.h"

ZCtrlFile::ZCtrlFile() = default;
ZCtrlFile::~ZCtrlFile() = default;

void ZCtrlFile::setElementMuted(const QString& name, bool muted)
{
    if (!song() || !canMixTracks() || song()->manifest().indexOf(name) < 0)
        return;
    QSet<QString> set = mutesCurrent() ? m_muted : QSet<QString>();
    if (muted)
        set.insert(name);
    else
        set.remove(name);
    setMutes(set);
}

void ZCtrlFile::soloElement(const QString& name)
{
    const int solo = song() ? song()->manifest().indexOf(name) : -1;
    if (solo < 0 || !canMixTracks())
        return;
    const ZManifest& m = song()->manifest();
    QSet<QString> set = mutesCurrent() ? m_muted : QSet<QString>();
    for (int i = m.elements.at(solo).parent; i >= 0; i = m.elements.at(i).parent)
        set.remove(m.elements.at(i).name);
    for (int i = 0; i < m.elements.size(); ++i) {
        if (m.isWithin(i, solo))
            set.remove(m.elements.at(i).name);
        else if (!m.elements.at(i).group)
            set.insert(m.elements.at(i).name);
    }
    setMutes(set);
}

void ZCtrlFile::unmuteAll()
{
    if (song() && canMixTracks())
        setMutes({});
}

void ZCtrlFile::setMutes(QSet<QString> muted)
{
    if (!mutesCurrent()) {
        m_muted.clear(); // a file opened again starts with every element on
        m_mutedSerial = openSerial();
    }
    QStringList changed;
    for (const ZElement& element : song()->manifest().elements) {
        if (m_muted.contains(element.name) != muted.contains(element.name))
            changed.append(element.name);
    }
    if (changed.isEmpty())
        return;
    m_muted = std::move(muted);
    emit muteChanged(changed);
}

const ZPractice& ZCtrlFile::practice() const
{
    static const ZPractice plain;
    return m_practiceSerial == openSerial() && m_practiceSerial != 0 ? m_practice : plain;
}

void ZCtrlFile::setPractice(const ZPractice& practice)
{
    if (!song() || practice == this->practice())
        return;
    m_practice = practice;
    m_practiceSerial = openSerial();
    emit practiceChanged();
}

ZMixPractice ZCtrlFile::mixPractice() const
{
    const ZPractice& p = practice();
    ZMixPractice kept;
    if (p.hasLoop()) {
        kept.loopFrom = p.loopFrom;
        kept.loopTo = p.loopTo;
    }
    if (p.hasBeat()) {
        kept.bpm = p.bpm;
        kept.beatsPerBar = p.beatsPerBar;
        kept.beatUnit = p.beatUnit;
    }
    return kept;
}

void ZCtrlFile::mixChosen(const ZMixPractice& kept)
{
    ZPractice p = practice();
    if (kept.hasLoop()) {
        p.loopFrom = kept.loopFrom;
        p.loopTo = kept.loopTo;
    }
    if (kept.hasBeat()) {
        p.bpm = kept.bpm;
        p.beatsPerBar = kept.beatsPerBar;
        p.beatUnit = kept.beatUnit;
    }
    setPractice(p);
}

bool ZCtrlFile::isElementMuted(const QString& name) const
{
    return mutesCurrent() && m_muted.contains(name);
}

bool ZCtrlFile::playsMaster() const
{
    if (!song() || !song()->isStemFile() || (mutesCurrent() && !m_muted.isEmpty()))
        return false;
    for (const ZElement& element : song()->manifest().elements) {
        if (getElementLevel(element.name) != element.level)
            return false;
    }
    return true;
}

QVector<float> ZCtrlFile::outputGainValues() const
{
    QVector<float> gains = playbackGainValues();
    if (!song() || !song()->isStemFile())
        return gains;
    const bool master = playsMaster();
    if (master)
        gains.fill(0.0f);
    gains.append(master ? 1.0f : 0.0f);
    return gains;
}

QVector<float> ZCtrlFile::playbackGainValues() const
{
    QVector<float> gains = trackGainValues();
    if (!mutesCurrent() || m_muted.isEmpty())
        return gains;
    const ZManifest& m = song()->manifest();
    for (int t = 0; t < gains.size() && t < m.tracks.size(); ++t) {
        for (int i = m.tracks.at(t); i >= 0; i = m.elements.at(i).parent) {
            if (m_muted.contains(m.elements.at(i).name)) {
                gains[t] = 0.0f;
                break;
            }
        }
    }
    return gains;
}
