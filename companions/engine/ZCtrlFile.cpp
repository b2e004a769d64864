#include "ZCtrlFile.h"

#include "ZSong.h"

ZCtrlFile::ZCtrlFile() = default;
ZCtrlFile::~ZCtrlFile() = default;

void ZCtrlFile::setElementMuted(const QString& name, bool muted)
{
    if (!song() || !canMixTracks() || song()->manifest().indexOf(name) < 0)
        return;
    if (!mutesCurrent()) {
        m_muted.clear(); // a file opened again starts with every element on
        m_mutedSerial = openSerial();
    }
    if (m_muted.contains(name) == muted)
        return;
    if (muted)
        m_muted.insert(name);
    else
        m_muted.remove(name);
    emit muteChanged({name});
}

bool ZCtrlFile::isElementMuted(const QString& name) const
{
    return mutesCurrent() && m_muted.contains(name);
}

QVector<float> ZCtrlFile::playbackGainValues() const
{
    QVector<float> gains = trackGainValues();
    if (!mutesCurrent() || m_muted.isEmpty())
        return gains;
    const ZManifest& m = song()->manifest();
    for (int t = 0; t < gains.size() && t < m.tracks.size(); ++t) {
        // m.tracks holds element indexes, so the walk starts at the track itself and climbs to the
        // first muted ancestor.
        for (int i = m.tracks.at(t); i >= 0; i = m.elements.at(i).parent) {
            if (m_muted.contains(m.elements.at(i).name)) {
                gains[t] = 0.0f;
                break;
            }
        }
    }
    return gains;
}
