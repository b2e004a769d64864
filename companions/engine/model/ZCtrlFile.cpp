#include "ZCtrlFile.h"

#include "ZSong.h"

#include <algorithm>
#include <utility>

namespace {
// What is practised takes the song's beat, from the manifest or from a kept mix.
void takeBeat(const ZBeat& beat, ZPractice* practice)
{
    practice->bpm = beat.bpm;
    practice->beatsPerBar = beat.beatsPerBar;
    practice->beatUnit = beat.beatUnit;
}
} // namespace

ZCtrlFile::ZCtrlFile() = default;
ZCtrlFile::~ZCtrlFile() = default;

void ZCtrlFile::setElementMuted(const QString& name, bool muted)
{
    if (!song() || !canMixTracks() || song()->manifest().indexOf(name) < 0)
        return;
    takeMutesToThisOpen();
    QSet<QString> set = m_muted;
    // A change by hand during a solo outlasts it.
    for (QSet<QString>* mutes : {&set, &m_ownMutes}) {
        if (muted)
            mutes->insert(name);
        else
            mutes->remove(name);
    }
    setMutes(set);
}

void ZCtrlFile::setElementSoloed(const QString& name, bool soloed)
{
    if (!song() || !canMixTracks() || song()->manifest().indexOf(name) < 0)
        return;
    takeMutesToThisOpen();
    QStringList solos = m_soloed;
    if (soloed == solos.contains(name))
        return;
    if (soloed)
        solos.append(name);
    else
        solos.removeAll(name);
    setSolos(solos);
}

void ZCtrlFile::soloElement(const QString& name)
{
    if (!song() || !canMixTracks() || song()->manifest().indexOf(name) < 0)
        return;
    takeMutesToThisOpen();
    setSolos({name});
}

void ZCtrlFile::unmuteAll()
{
    if (!song() || !canMixTracks())
        return;
    takeMutesToThisOpen();
    const QStringList solos = std::exchange(m_soloed, {});
    m_ownMutes.clear();
    setMutes({});
    if (!solos.isEmpty())
        emit soloChanged(solos);
}

void ZCtrlFile::takeMutesToThisOpen()
{
    if (mutesCurrent())
        return;
    m_muted.clear();
    m_soloed.clear();
    m_ownMutes.clear();
    m_mutedSerial = openSerial();
}

void ZCtrlFile::setSolos(const QStringList& solos)
{
    if (m_soloed.isEmpty())
        m_ownMutes = m_muted;
    QStringList changed;
    for (const ZElement& element : song()->manifest().elements) {
        if (m_soloed.contains(element.name) != solos.contains(element.name))
            changed.append(element.name);
    }
    m_soloed = solos;
    setMutes(solos.isEmpty() ? m_ownMutes : mutesHearing(solos, m_ownMutes));
    if (!changed.isEmpty())
        emit soloChanged(changed);
}

QSet<QString> ZCtrlFile::mutesHearing(const QStringList& solos, QSet<QString> own) const
{
    const ZManifest& m = song()->manifest();
    QVector<int> indexes;
    for (const QString& name : solos) {
        const int solo = m.indexOf(name);
        indexes.append(solo);
        for (int i = m.elements.at(solo).parent; i >= 0; i = m.elements.at(i).parent)
            own.remove(m.elements.at(i).name);
    }
    for (int i = 0; i < m.elements.size(); ++i) {
        const bool heard =
            std::any_of(indexes.cbegin(), indexes.cend(), [&](int s) { return m.isWithin(i, s); });
        if (heard)
            own.remove(m.elements.at(i).name);
        else if (!m.elements.at(i).group)
            own.insert(m.elements.at(i).name);
    }
    return own;
}

void ZCtrlFile::setMutes(QSet<QString> muted)
{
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

ZMixState ZCtrlFile::mixState() const
{
    ZMixState state;
    if (!song())
        return state;
    state.mix = currentMix();
    for (const ZElement& element : song()->manifest().elements) {
        state.levels.append({element.name, getElementLevel(element.name)});
        if (isElementMuted(element.name))
            state.muted.append(element.name);
    }
    return state;
}

void ZCtrlFile::restoreMixState(const ZMixState& state)
{
    if (!song() || !canMixTracks())
        return;
    if (getMixNames().contains(state.mix))
        setCurrentMix(state.mix);
    for (const auto& level : state.levels)
        setElementLevel(level.first, level.second, 1);
    QSet<QString> muted;
    for (const QString& name : state.muted) {
        if (song()->manifest().indexOf(name) >= 0)
            muted.insert(name);
    }
    takeMutesToThisOpen();
    m_ownMutes = muted; // mutes given back are the listener's own, not a solo's
    setMutes(muted);
}

ZPractice ZCtrlFile::practice() const
{
    if (m_practiceSerial == openSerial() && m_practiceSerial != 0)
        return m_practice;
    ZPractice fresh;
    if (song() && song()->manifest().beat.isKnown())
        takeBeat(song()->manifest().beat, &fresh);
    return fresh;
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
    if (p.hasBeat())
        kept.beat = ZBeat{p.bpm, p.beatsPerBar, p.beatUnit};
    return kept;
}

void ZCtrlFile::mixChosen(const ZMixPractice& kept)
{
    ZPractice p = practice();
    if (kept.hasLoop()) {
        p.loopFrom = kept.loopFrom;
        p.loopTo = kept.loopTo;
    }
    if (kept.hasBeat())
        takeBeat(kept.beat, &p);
    setPractice(p);
}

bool ZCtrlFile::isElementMuted(const QString& name) const
{
    return mutesCurrent() && m_muted.contains(name);
}

bool ZCtrlFile::isElementSoloed(const QString& name) const
{
    return mutesCurrent() && m_soloed.contains(name);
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
