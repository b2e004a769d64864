#include "ZImproviser.h"

#include "ZLevel.h"
#include "ZManifest.h"

namespace {
bool audible(const ZManifest& manifest, const QHash<QString, int>& levels, int index)
{
    for (int i = index; i >= 0; i = manifest.elements.at(i).parent) {
        if (levels.value(manifest.elements.at(i).name) <= ZLevel::Min)
            return false;
    }
    return true;
}
} // namespace

QHash<QString, int> ZImproviser::pick(const ZManifest& manifest)
{
    QHash<QString, int> levels;
    for (const ZElement& e : manifest.elements)
        levels.insert(e.name, m_random.bounded(e.improviseMin, e.improviseMax + 1));
    for (int index : manifest.tracks) {
        if (audible(manifest, levels, index))
            return levels;
    }
    // Nothing audible: lift one random track and the groups above it to their loudest allowed
    // level (0 dB where the range allows only silence).
    const int chosen = manifest.tracks.at(m_random.bounded(manifest.tracks.size()));
    for (int i = chosen; i >= 0; i = manifest.elements.at(i).parent) {
        const ZElement& e = manifest.elements.at(i);
        levels[e.name] = e.improviseMax > ZLevel::Min ? e.improviseMax : 0;
    }
    return levels;
}
