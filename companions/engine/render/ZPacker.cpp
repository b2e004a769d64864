#include "ZPacker.h"

#include "ZEntryName.h"
#include "ZPathReason.h"
#include "ZTempOutput.h"
#include "ZTrackDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QUuid>
#include <vector>
#include <zip.h>

bool ZPacker::checkAudio(const QString& what, const QString& path, int* rate)
{
    ZTrackDecoder decoder;
    QString reason;
    if (!decoder.openPath(path, &reason)) {
        m_error = QObject::tr("%1: %2").arg(what, reason);
        return false;
    }
    if (*rate != 0 && decoder.rate() != *rate) {
        m_error = QObject::tr("%1 is at %2 Hz, other tracks at %3 Hz")
                      .arg(what)
                      .arg(decoder.rate())
                      .arg(*rate);
        return false;
    }
    *rate = decoder.rate();
    std::vector<float> buffer(2 * ZTrackDecoder::ScratchFrames);
    // A damaged stream and one shorter than its header says both end early.
    while (decoder.position() < decoder.frames() &&
           decoder.read(buffer.data(), ZTrackDecoder::ScratchFrames) >= 0) {
    }
    if (decoder.endedEarly()) {
        m_error = QObject::tr("%1: %2 decodes %3 of %4 frames")
                      .arg(what, path)
                      .arg(decoder.frames())
                      .arg(decoder.declaredFrames());
        return false;
    }
    if (decoder.frames() == 0) {
        m_error = QObject::tr("%1: %2 holds no audio").arg(what, path);
        return false;
    }
    return true;
}

namespace {
// Adds a file entry, stored (audio must stay seekable inside the container).
bool addStored(zip_t* zip, const QString& entry, const QString& path)
{
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        return false;
    const zip_int64_t index =
        zip_file_add(zip, entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) == 0;
}
} // namespace

bool ZPacker::pack(const ZManifest& source, const QString& outPath)
{
    m_badInput = true;
    if (source.tracks.isEmpty()) {
        m_error = QObject::tr("there is no track to pack");
        return false;
    }
    ZManifest manifest = source;
    manifest.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<QPair<QString, QString>> files; // entry, source path
    int rate = 0;
    for (int i = 0; i < manifest.tracks.size(); ++i) {
        ZElement& track = manifest.elements[manifest.tracks.at(i)];
        const QString what = QObject::tr("track \"%1\"").arg(track.name);
        if (!checkAudio(what, track.entry, &rate))
            return false;
        const QString entry = ZEntryName::forTrack(i, track.name, QFileInfo(track.entry).suffix());
        files.append({entry, track.entry});
        track.entry = entry;
    }
    if (!manifest.masterEntry.isEmpty()) {
        if (!checkAudio(QObject::tr("the master mix"), manifest.masterEntry, &rate))
            return false;
        const QString entry = "master." + QFileInfo(manifest.masterEntry).suffix().toLower();
        files.append({entry, manifest.masterEntry});
        manifest.masterEntry = entry;
    }
    if (!manifest.coverEntry.isEmpty()) {
        if (!QFileInfo(manifest.coverEntry).isFile()) {
            m_error = QObject::tr("the cover %1 cannot be read").arg(manifest.coverEntry);
            return false;
        }
        const QString entry = "cover." + QFileInfo(manifest.coverEntry).suffix().toLower();
        files.append({entry, manifest.coverEntry});
        manifest.coverEntry = entry;
    }
    const QByteArray xml = manifest.toXml();
    ZManifest check;
    if (!check.parse(xml, &m_error)) // what we write must read back
        return false;

    const QString unusable = ZPathReason::forWriting(outPath);
    if (!unusable.isEmpty()) {
        m_error = QObject::tr("cannot create %1: %2").arg(outPath, unusable);
        return false;
    }
    m_badInput = false;
    // libzip writes to a temporary of its own and renames it into place when complete; in a
    // folder of ours, its leftovers from a killed run are recognised and removed.
    ZTempOutput temp(outPath, ZTempOutput::Kind::Folder);
    if (!temp.create(&m_error))
        return false;
    int code = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(temp.path()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        m_error = QObject::tr("cannot create %1").arg(outPath);
        return false;
    }
    bool ok = true;
    zip_source_t* manifestSource =
        zip_source_buffer(zip, xml.constData(), static_cast<zip_uint64_t>(xml.size()), 0);
    if (!manifestSource ||
        zip_file_add(zip, "manifest.xml", manifestSource, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(manifestSource);
        ok = false;
    }
    for (const auto& file : qAsConst(files))
        ok = ok && addStored(zip, file.first, file.second);
    if (!ok || zip_close(zip) != 0) {
        m_error = QObject::tr("cannot write %1: %2").arg(outPath, zip_strerror(zip));
        zip_discard(zip);
        return false;
    }
    if (!temp.commit(&m_error))
        return false;
    m_id = manifest.id;
    return true;
}
