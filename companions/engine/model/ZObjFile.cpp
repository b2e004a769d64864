#include "ZObjFile.h"

#include "ZImproviser.h"
#include "ZLevel.h"
#include "ZLevelGlide.h"
#include "ZMixFile.h"
#include "ZSong.h"

#include <QFile>
#include <algorithm>
#include <atomic>

namespace {
// Shared by every file object, so that a fresh object at a reused address gets a new number
// too; atomic because nothing ties file objects to one thread.
std::atomic<quint64> s_lastOpenSerial{0};
} // namespace

ZObjFile::ZObjFile() : m_improviser(std::make_unique<ZImproviser>())
{
    m_glide =
        new ZLevelGlide([this](const QHash<QString, int>& levels) { applyLevels(levels); }, this);
    connect(m_glide, &ZLevelGlide::finished, this, &ZObjFile::improvizeFinished);
}

ZObjFile::~ZObjFile() = default;

void ZObjFile::clear()
{
    m_glide->stop();
    const bool wasOpen = m_song != nullptr;
    m_song.reset();
    m_openSerial = 0;
    m_path.clear();
    m_levels.clear();
    m_mixes.clear();
    m_currentMix.clear();
    m_gains.resize(0);
    if (wasOpen)
        emit closed();
}

bool ZObjFile::loadZabuFile(const QString& path)
{
    clear();
    auto song = std::make_unique<ZSong>();
    if (!song->loadPath(path, &m_error))
        return false;
    adopt(std::move(song), path);
    return true;
}

bool ZObjFile::loadAudioFile(const QString& path)
{
    clear();
    auto song = std::make_unique<ZSong>();
    if (!song->loadAudioFile(path, &m_error))
        return false;
    adopt(std::move(song), path);
    return true;
}

bool ZObjFile::loadZabuBuffer(const QByteArray& bytes)
{
    clear();
    auto song = std::make_unique<ZSong>();
    if (!song->loadBuffer(bytes, &m_error))
        return false;
    adopt(std::move(song), QString());
    return true;
}

void ZObjFile::adopt(std::unique_ptr<ZSong> song, const QString& path)
{
    m_song = std::move(song);
    m_openSerial = ++s_lastOpenSerial;
    m_path = path;
    m_error.clear();
    const ZManifest& m = m_song->manifest();
    m_mixes = m.mixes;
    if (m_mixes.isEmpty())
        m_mixes.append({tr("Default"), {}});
    m_gains.resize(m.tracks.size());
    for (const ZElement& e : m.elements)
        m_levels.insert(e.name, ZLevel::Min - 1); // so that the first mix reports every element
    setCurrentMix(m_mixes.first().name);
    emit opened();
}

QString ZObjFile::errorString() const
{
    return m_error;
}

const ZManifest* ZObjFile::manifest() const
{
    return m_song ? &m_song->manifest() : nullptr;
}

QString ZObjFile::getId() const
{
    return m_song ? m_song->manifest().id : QString();
}

QString ZObjFile::getZabumixFileId(const QString& mixPath)
{
    return ZMixFile::readFileId(mixPath);
}

bool ZObjFile::loadZabumixFile(const QString& mixPath)
{
    if (!m_song) {
        m_error = tr("no multitrack file is open");
        return false;
    }
    ZMixFile mixFile;
    if (!mixFile.read(mixPath, &m_error))
        return false;
    if (mixFile.fileId != getId()) {
        m_error = tr("the mix belongs to another multitrack file");
        return false;
    }
    ZMix mix{mixFile.name, {}, mixFile.practice};
    for (const auto& level : qAsConst(mixFile.levels)) {
        if (m_levels.contains(level.first))
            mix.levels.append(level);
    }
    storeMix(mix);
    return true;
}

void ZObjFile::storeMix(const ZMix& mix)
{
    for (ZMix& existing : m_mixes) {
        if (existing.name == mix.name) {
            existing = mix;
            return;
        }
    }
    m_mixes.append(mix);
}

QStringList ZObjFile::getMixNames() const
{
    QStringList names;
    for (const ZMix& mix : m_mixes)
        names.append(mix.name);
    return names;
}

void ZObjFile::setCurrentMix(const QString& name)
{
    for (const ZMix& mix : qAsConst(m_mixes)) {
        if (mix.name != name)
            continue;
        m_glide->stop();
        m_currentMix = name;
        const ZMixPractice kept = mix.practice; // listeners may change the mixes
        applyLevels(mixLevels(mix));
        mixChosen(kept);
        return;
    }
}

QHash<QString, int> ZObjFile::mixLevels(const ZMix& mix) const
{
    QHash<QString, int> levels;
    for (const ZElement& e : manifest()->elements)
        levels.insert(e.name, e.level);
    for (const auto& level : mix.levels)
        levels.insert(level.first, level.second);
    return levels;
}

int ZObjFile::getMixLevel(const QString& name) const
{
    for (const ZMix& mix : m_mixes) {
        if (mix.name == m_currentMix)
            return ZLevel::clamp(mixLevels(mix).value(name, MinLevel));
    }
    return MinLevel;
}

bool ZObjFile::saveCurrentMix(const QString& name)
{
    if (!m_song || name.isEmpty()) {
        m_error = m_song ? tr("a mix needs a name") : tr("no multitrack file is open");
        return false;
    }
    ZMix mix{name, {}, mixPractice()};
    for (const ZElement& e : manifest()->elements)
        mix.levels.append({e.name, m_levels.value(e.name)});
    storeMix(mix);
    m_currentMix = name;
    return true;
}

bool ZObjFile::exportZabumixFile(const QString& name, const QString& path, bool overwrite)
{
    for (const ZMix& mix : qAsConst(m_mixes)) {
        if (mix.name != name)
            continue;
        if (!overwrite && QFile::exists(path)) {
            m_error = tr("%1 exists already").arg(path);
            return false;
        }
        ZMixFile file{getId(), name, mix.levels, mix.practice};
        return file.write(path, &m_error);
    }
    m_error = tr("there is no mix named \"%1\"").arg(name);
    return false;
}

void ZObjFile::improvize()
{
    if (!m_song || !canMixTracks())
        return;
    m_glide->start(m_levels, m_improviser->pick(*manifest()), m_improvizeMs);
}

void ZObjFile::setRandomSeed(quint32 seed)
{
    m_improviser->seed(seed);
}

bool ZObjFile::canMixTracks() const
{
    return m_song && m_song->manifest().canMixTracks;
}

QStringList ZObjFile::getTopElement() const
{
    QStringList names;
    if (const ZManifest* m = manifest()) {
        for (int index : m->top)
            names.append(m->elements.at(index).name);
    }
    return names;
}

QStringList ZObjFile::getSubElt(const QString& group) const
{
    QStringList names;
    const ZManifest* m = manifest();
    const int index = m ? m->indexOf(group) : -1;
    if (index >= 0) {
        for (int child : m->elements.at(index).children)
            names.append(m->elements.at(child).name);
    }
    return names;
}

bool ZObjFile::isGroup(const QString& name) const
{
    const ZManifest* m = manifest();
    const int index = m ? m->indexOf(name) : -1;
    return index >= 0 && m->elements.at(index).group;
}

int ZObjFile::getElementLevel(const QString& name) const
{
    return m_levels.value(name, MinLevel);
}

QString ZObjFile::getElementColor(const QString& name) const
{
    const ZManifest* m = manifest();
    const int index = m ? m->indexOf(name) : -1;
    return index >= 0 ? m->elements.at(index).color : QString();
}

void ZObjFile::setElementLevel(const QString& name, int level, int)
{
    if (!canMixTracks() || !m_levels.contains(name))
        return;
    m_glide->release(name);
    applyLevels({{name, level}});
}

void ZObjFile::applyLevels(const QHash<QString, int>& levels)
{
    QStringList changed;
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it) {
        auto current = m_levels.find(it.key());
        const int level = ZLevel::clamp(it.value());
        if (current != m_levels.end() && current.value() != level) {
            current.value() = level;
            changed.append(it.key());
        }
    }
    if (changed.isEmpty())
        return;
    const QVector<float> gains = trackGainValues();
    for (int i = 0; i < gains.size(); ++i)
        m_gains.set(i, gains.at(i));
    emit levelChanged(changed);
}

QVector<float> ZObjFile::trackGainValues() const
{
    QVector<float> gains;
    const ZManifest* m = manifest();
    if (!m)
        return gains;
    for (int track : m->tracks) {
        float gain = 1.0f;
        for (int i = track; i >= 0; i = m->elements.at(i).parent)
            gain *= ZLevel::toGain(m_levels.value(m->elements.at(i).name));
        gains.append(gain);
    }
    return gains;
}

QString ZObjFile::getTitle() const
{
    return m_song ? manifest()->title : QString();
}
QString ZObjFile::getAuthor() const
{
    return m_song ? manifest()->author : QString();
}
QString ZObjFile::getAlbum() const
{
    return m_song ? manifest()->album : QString();
}
QString ZObjFile::getStyle() const
{
    return m_song ? manifest()->style : QString();
}
QString ZObjFile::getCopyright() const
{
    return m_song ? manifest()->copyright : QString();
}
QString ZObjFile::getPath() const
{
    return m_path;
}
unsigned ZObjFile::getYear() const
{
    return m_song ? manifest()->year : 0;
}

QTime ZObjFile::getFileLength() const
{
    if (!m_song || m_song->rate() <= 0)
        return QTime(0, 0);
    // In two steps: frames * 1000 overflows for lengths near the 64-bit limit.
    constexpr qint64 MaxMs = 86399999;
    const qint64 frames = m_song->frames();
    const qint64 rate = m_song->rate();
    const qint64 seconds = std::min<qint64>(frames / rate, MaxMs / 1000 + 1);
    const qint64 ms = seconds * 1000 + frames % rate * 1000 / rate;
    return QTime(0, 0).addMSecs(static_cast<int>(std::min<qint64>(ms, MaxMs)));
}

QString ZObjFile::getMediaInfo(const QString& key) const
{
    if (const ZManifest* m = manifest()) {
        for (const auto& info : m->infos) {
            if (info.first == key)
                return info.second;
        }
    }
    return QString();
}

QStringList ZObjFile::getOtherMediaInfos() const
{
    QStringList lines;
    if (const ZManifest* m = manifest()) {
        for (const auto& info : m->infos)
            lines.append(info.first + ": " + info.second);
    }
    return lines;
}

const void* ZObjFile::getZFile() const
{
    return m_song.get();
}
