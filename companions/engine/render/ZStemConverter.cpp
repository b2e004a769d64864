#include "ZStemConverter.h"

#include "ZPacker.h"
#include "ZRenderer.h"
#include "ZSong.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

bool ZStemConverter::convert(const QString& stemPath, const QString& outPath)
{
    m_badInput = true;
    ZSong song;
    if (!song.loadStemFile(stemPath, &m_error))
        return false;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        m_badInput = false;
        m_error = QObject::tr("no temporary folder: %1").arg(dir.errorString());
        return false;
    }
    ZManifest source = song.manifest();
    source.id.clear();
    const int tracks = source.tracks.size();
    ZRenderer::Options options;
    options.sample = ZRenderer::Sample::Int24;
    for (int i = 0; i <= tracks; ++i) {
        const bool master = i == tracks;
        const QString file = dir.filePath(master ? "master.flac" : QString("%1.flac").arg(i));
        QVector<float> gains(tracks, 0.0f);
        if (!master)
            gains[i] = 1.0f;
        options.master = master;
        ZRenderer renderer;
        renderer.setOptions(options);
        if (!renderer.renderFile(song, gains, file)) {
            m_error = master ? QObject::tr("the master: %1").arg(renderer.errorString())
                             : QObject::tr("stem \"%1\": %2")
                                   .arg(source.elements.at(source.tracks.at(i)).name,
                                        renderer.errorString());
            return false;
        }
        if (master)
            source.masterEntry = file;
        else
            source.elements[source.tracks.at(i)].entry = file;
    }
    const QByteArray cover = song.coverImage();
    if (!cover.isEmpty()) {
        const QString file = dir.filePath(cover.startsWith("\x89PNG") ? "cover.png" : "cover.jpg");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(cover) != cover.size() || !out.flush()) {
            m_badInput = false;
            m_error = QObject::tr("the cover cannot be written: %1").arg(out.errorString());
            return false;
        }
        source.coverEntry = file;
    }
    ZPacker packer;
    if (!packer.pack(source, outPath)) {
        m_badInput = packer.badInput();
        m_error = packer.errorString();
        return false;
    }
    m_id = packer.id();
    return true;
}
