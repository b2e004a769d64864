#include "ZPEntryProbe.h"

#include "ZPFormats.h"
#include "ZPTagReader.h"
#include "ZPTimeText.h"

#include <QFileInfo>
#include <QUrl>
#include <ZCtrlFile.h>
#include <ZPathReason.h>

namespace {
// A web address or a CD track; a drive letter is no scheme.
bool isStream(const QString& path)
{
    if (ZPFormats::isDiscTrack(path))
        return true;
    return ZPFormats::isStreamAddress(path);
}
} // namespace

QString ZPEntryInfo::listTitle(const QString& path) const
{
    return title.isEmpty() ? ZPFormats::displayName(path) : title;
}

ZPEntryProbe::ZPEntryProbe() = default;

ZPEntryProbe::~ZPEntryProbe() = default;

bool ZPEntryProbe::isMultitrack(const QString& path)
{
    return ZPFormats::isMultitrackFile(path);
}

ZPEntryInfo ZPEntryProbe::probe(const QString& path)
{
    ZPEntryInfo info;
    if (isMultitrack(path)) {
        if (!m_engine)
            m_engine = std::make_unique<ZCtrlFile>();
        if (!m_engine->loadZabuFile(path)) {
            info.reason = m_engine->errorString();
            return info;
        }
        info.kind = ZPEntryInfo::Kind::Multitrack;
        info.title = m_engine->getTitle();
        info.author = m_engine->getAuthor();
        info.seconds = int(ZPTimeText::secondsOf(m_engine->getFileLength()));
        return info;
    }
    if (isStream(path)) {
        info.kind = ZPEntryInfo::Kind::Stream;
        // An address without a file name in it ("http://radio.example:8000/") is its own name.
        if (QFileInfo(path).baseName().isEmpty())
            info.title = path;
        return info;
    }
    const QUrl url(path);
    const QString file = url.isLocalFile() ? url.toLocalFile() : path;
    info.reason = ZPathReason::forReading(file);
    // TagLib reads more kinds than the player plays: the formats table decides, in any case of
    // letters, as the file dialogs list them ("LOUD.Mp3").
    if (info.reason.isEmpty() && !ZPFormats::isSupported(QFileInfo(file).suffix()))
        info.reason = tr("not a kind of file the player plays");
    if (!info.reason.isEmpty())
        return info;
    const ZPFileTags tags = ZPTagReader::read(file);
    if (!tags.readable) {
        info.reason = tr("no audio the player can read was found in it");
        return info;
    }
    info.kind = ZPEntryInfo::Kind::Ordinary;
    info.title = tags.title;
    info.author = tags.artist;
    info.seconds = tags.seconds;
    return info;
}
