#include "ZSong.h"

#include "ZEntryName.h"
#include "ZTrackDecoder.h"

#include <QObject>

namespace {
const char ManifestEntry[] = "manifest.xml";
constexpr int64_t MaxCoverBytes = 16 << 20;
} // namespace

bool ZSong::loadFile(const QString& path, QString* error)
{
    if (!m_zip.openFile(path)) {
        *error = m_zip.errorString();
        return false;
    }
    return finishLoad(error);
}

bool ZSong::loadBuffer(const QByteArray& bytes, QString* error)
{
    if (!m_zip.openBuffer(bytes)) {
        *error = m_zip.errorString();
        return false;
    }
    return finishLoad(error);
}

bool ZSong::finishLoad(QString* error)
{
    m_infos.clear();
    m_rate = 0;
    m_frames = 0;
    const QStringList names = m_zip.entryNames();
    for (const QString& name : names) {
        if (!ZEntryName::isSafe(name) &&
            !(name.endsWith('/') && ZEntryName::isSafe(name.chopped(1)))) {
            *error = QObject::tr("the container holds an unsafe entry name \"%1\"").arg(name);
            return false;
        }
    }
    QByteArray xml;
    if (!m_zip.readEntry(ManifestEntry, ZManifest::MaxBytes, &xml)) {
        *error = m_zip.errorString();
        return false;
    }
    if (!m_manifest.parse(xml, error))
        return false;
    for (int index : qAsConst(m_manifest.tracks)) {
        const ZElement& track = m_manifest.elements.at(index);
        ZTrackDecoder decoder;
        QString reason;
        if (!decoder.openEntry(m_zip, track.entry, &reason)) {
            *error = QObject::tr("track \"%1\": %2").arg(track.name, reason);
            return false;
        }
        if (m_rate != 0 && decoder.rate() != m_rate) {
            *error = QObject::tr("track \"%1\" is at %2 Hz, other tracks at %3 Hz")
                         .arg(track.name)
                         .arg(decoder.rate())
                         .arg(m_rate);
            return false;
        }
        m_rate = decoder.rate();
        m_frames = std::max(m_frames, decoder.frames());
        m_infos.append(
            {decoder.channels(), decoder.frames(), decoder.formatName(), decoder.isUncompressed()});
    }
    if (!m_manifest.masterEntry.isEmpty() && m_zip.indexOf(m_manifest.masterEntry) < 0) {
        *error = QObject::tr("the master entry \"%1\" is missing").arg(m_manifest.masterEntry);
        return false;
    }
    return true;
}

QByteArray ZSong::coverImage()
{
    QByteArray bytes;
    if (m_manifest.coverEntry.isEmpty() ||
        !m_zip.readEntry(m_manifest.coverEntry, MaxCoverBytes, &bytes))
        return QByteArray();
    return bytes;
}
