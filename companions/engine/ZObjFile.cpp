#include "ZObjFile.h"

// Interface only: the file formats and the mixing core come next.
ZObjFile::ZObjFile() = default;
ZObjFile::~ZObjFile() = default;

bool ZObjFile::loadZabuFile(const QString&)
{
    m_error = tr("multitrack files cannot be opened by this build");
    return false;
}
QString ZObjFile::errorString() const { return m_error; }
QString ZObjFile::getId() const { return QString(); }
QString ZObjFile::getZabumixFileId(const QString&) { return QString(); }
bool ZObjFile::loadZabumixFile(const QString&) { return false; }
QStringList ZObjFile::getMixNames() const { return {}; }
void ZObjFile::setCurrentMix(const QString&) {}
bool ZObjFile::saveCurrentMix(const QString&) { return false; }
bool ZObjFile::exportZabumixFile(const QString&, const QString&, bool) { return false; }
void ZObjFile::improvize() {}
bool ZObjFile::canMixTracks() const { return false; }
QString ZObjFile::getTopElement() const { return QString(); }
QStringList ZObjFile::getSubElt(const QString&) const { return {}; }
bool ZObjFile::isGroup(const QString&) const { return false; }
int ZObjFile::getElementLevel(const QString&) const { return MinLevel; }
void ZObjFile::setElementLevel(const QString&, int, int) {}
QString ZObjFile::getTitle() const { return QString(); }
QString ZObjFile::getAuthor() const { return QString(); }
QString ZObjFile::getAlbum() const { return QString(); }
QString ZObjFile::getStyle() const { return QString(); }
QString ZObjFile::getCopyright() const { return QString(); }
QString ZObjFile::getPath() const { return QString(); }
unsigned ZObjFile::getYear() const { return 0; }
QTime ZObjFile::getFileLength() const { return QTime(0, 0); }
QString ZObjFile::getMediaInfo(const QString&) const { return QString(); }
QStringList ZObjFile::getOtherMediaInfos() const { return {}; }
const void* ZObjFile::getZFile() const { return this; }
