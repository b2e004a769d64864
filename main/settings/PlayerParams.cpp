#include "PlayerParams.h"

#include "ZPFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <ZObjFile.h>
#include <ZPathReason.h>
#include <ZSaveLock.h>
#include <ZToolsQT.h>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Plain words for a settings file QSettings could not write.
QString writeProblem(const QString& path, QSettings::Status status)
{
    if (status == QSettings::FormatError)
        return QObject::tr("the file is not a settings file");
    const QString reason = ZPathReason::forWriting(path);
    if (!reason.isEmpty())
        return reason;
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable()))
        return QObject::tr("permission denied");
    return QObject::tr("the disk may be full");
}

// Qt's INI reader trusts the counts inside "@Variant(...)" values and dies allocating a list
// that claims billions of entries. The player writes only strings, numbers, booleans and string
// lists, never such a value: a file holding one did not come from it. It is set aside, not read.
void setAsideIfForeign(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("@Variant("))
        return;
    file.close();
    const QString aside = path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    const bool moved = QFile::rename(path, aside);
    std::fprintf(stderr, "zabu-player: %s holds values this player never writes; %s\n",
                 qPrintable(QDir::toNativeSeparators(path)),
                 moved ? qPrintable(QStringLiteral("kept as ") + QDir::toNativeSeparators(aside) +
                                    QStringLiteral(", starting afresh"))
                       : "it could not be moved aside");
}

QSettings* openSettings()
{
    const auto make = [] {
        return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Zabu Media"), QStringLiteral("Zabu Player"));
    };
    // Before the store keeps the file's text: the values are decoded only when first read.
    setAsideIfForeign(std::unique_ptr<QSettings>(make())->fileName());
    return make();
}

const QString Prefix = QStringLiteral("PlayerParams/");
const QString DirGroup = QStringLiteral("Dir/");
const QString StatesGroup = QStringLiteral("States/");
const QString IdGroup = QStringLiteral("Id/");
const QString PlayListGroup = QStringLiteral("PlayList/");
const QString SitesGroup = QStringLiteral("Sites/");
const QString PreferencesGroup = QStringLiteral("Preferences/");
const QString KeptGroup = QStringLiteral("KeptMix/");

const QString WantTipKey = Prefix + QStringLiteral("WantTip");
const QString LastFileKey = Prefix + DirGroup + QStringLiteral("LastFile");
const QString LastUrlsKey = Prefix + QStringLiteral("LastUrls");
const QString AddDirKey = Prefix + DirGroup + QStringLiteral("AddDir");
const QString LastFileDirKey = Prefix + DirGroup + QStringLiteral("LastFileDir");
const QString LastZabumixDirKey = Prefix + DirGroup + QStringLiteral("LastZabumixDir");
const QString LastPLDirKey = Prefix + DirGroup + QStringLiteral("LastPLDir");
const QString LastExportDirKey = Prefix + DirGroup + QStringLiteral("LastExportDir");
const QString LastVolKey = Prefix + StatesGroup + QStringLiteral("LastVol");
const QString LastMuteKey = Prefix + StatesGroup + QStringLiteral("LastMute");
const QString LastRepeatKey = Prefix + StatesGroup + QStringLiteral("LastRepeat");
const QString LastImproviseKey = Prefix + StatesGroup + QStringLiteral("LastImprovise");
const QString WindowXKey = Prefix + StatesGroup + QStringLiteral("WindowX");
const QString WindowYKey = Prefix + StatesGroup + QStringLiteral("WindowY");
const QString CompactXKey = Prefix + StatesGroup + QStringLiteral("CompactX");
const QString CompactYKey = Prefix + StatesGroup + QStringLiteral("CompactY");
const QString LastCompactKey = Prefix + StatesGroup + QStringLiteral("LastCompact");
const QString ResumeKey = Prefix + StatesGroup + QStringLiteral("Resume");
const QString ResumeFileKey = Prefix + StatesGroup + QStringLiteral("ResumeFile");
const QString ResumeMsKey = Prefix + StatesGroup + QStringLiteral("ResumeMs");
const QString LanguageKey = Prefix + PreferencesGroup + QStringLiteral("Language");
const QString GaplessKey = Prefix + PreferencesGroup + QStringLiteral("Gapless");
const QString OrdinaryOutputKey = Prefix + PreferencesGroup + QStringLiteral("OrdinaryOutput");
const QString MultitrackOutputKey = Prefix + PreferencesGroup + QStringLiteral("MultitrackOutput");
const QString KeepMixesKey = Prefix + PreferencesGroup + QStringLiteral("KeepMixes");
const QString KeptOrderKey = Prefix + QStringLiteral("KeptMixes");
// Under the group of one file's id.
const QString KeptNameKey = QStringLiteral("/Mix");
const QString KeptLevelsKey = QStringLiteral("/Levels");
const QString KeptMutedKey = QStringLiteral("/Muted");
const QString PlaylistGnlKey = Prefix + PlayListGroup + QStringLiteral("PlaylistGnl");
const QString PlaylistNameKey = Prefix + PlayListGroup + QStringLiteral("PlaylistName");
const QString PlaylistPathKey = Prefix + PlayListGroup + QStringLiteral("PlaylistPath");
const QString PlayListIndexKey = Prefix + PlayListGroup + QStringLiteral("PlayListIndex");
const QString PlayListIndexLastKey = Prefix + PlayListGroup + QStringLiteral("PlayListIndexLast");
const QString LastRandomKey = Prefix + PlayListGroup + QStringLiteral("LastRandom");
const QString LastRepeatPLKey = Prefix + PlayListGroup + QStringLiteral("LastRepeatPL");
const QString CurrentVersionKey = QStringLiteral("CurrentVersion");
const QString MakerSiteKey = Prefix + SitesGroup + QStringLiteral("Maker");
const QString ForumSiteKey = Prefix + SitesGroup + QStringLiteral("Forum");
const QString MusicSiteKey = Prefix + SitesGroup + QStringLiteral("Music");

const int DefaultVolume = 80;
const int MaxVolume = 100;
// Reserved example domains: the real addresses are the distributor's to set.
const QString DefaultMakerSite = QStringLiteral("http://www.zabu.example");
const QString DefaultForumSite = QStringLiteral("http://forum.zabu.example");
const QString DefaultMusicSite = QStringLiteral("http://www.zabumusic.example");

const QString TitleKey = QStringLiteral("TITLE");
const QString TimeKey = QStringLiteral("TIME");
const QString AuthorKey = QStringLiteral("AUTHOR");
const QString PathKey = QStringLiteral("PATH");

// The names clear() removes, in this order reversed.
const QStringList& keyList()
{
    static const QStringList keys = {Prefix,
                                     WantTipKey,
                                     Prefix + DirGroup,
                                     LastFileKey,
                                     LastUrlsKey,
                                     AddDirKey,
                                     LastFileDirKey,
                                     LastZabumixDirKey,
                                     LastPLDirKey,
                                     LastExportDirKey,
                                     Prefix + StatesGroup,
                                     LastVolKey,
                                     LastMuteKey,
                                     LastRepeatKey,
                                     LastImproviseKey,
                                     WindowXKey,
                                     WindowYKey,
                                     CompactXKey,
                                     CompactYKey,
                                     LastCompactKey,
                                     ResumeKey,
                                     ResumeFileKey,
                                     ResumeMsKey,
                                     Prefix + PreferencesGroup,
                                     LanguageKey,
                                     GaplessKey,
                                     OrdinaryOutputKey,
                                     MultitrackOutputKey,
                                     KeepMixesKey,
                                     Prefix + IdGroup,
                                     Prefix + KeptGroup,
                                     KeptOrderKey,
                                     Prefix + PlayListGroup,
                                     PlaylistGnlKey,
                                     PlaylistNameKey,
                                     PlaylistPathKey,
                                     PlayListIndexKey,
                                     PlayListIndexLastKey,
                                     LastRandomKey,
                                     LastRepeatPLKey,
                                     CurrentVersionKey};
    return keys;
}

QString zabumixKey(const QString& id)
{
    return Prefix + IdGroup + id;
}

// An id is the file's own text: a slash in it would open groups of its own.
QString keptKey(const QString& id)
{
    return Prefix + KeptGroup + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace

PlayerParams::Locations PlayerParams::defaultLocations()
{
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString PlayerParams::baseFolder(const Locations& locations)
{
    // An installed program keeps the user's files in the data folder even where it could
    // write beside itself (run as root, /usr/local/bin is writable); only a copy that was not
    // installed, or says it is portable, keeps them in its own folder.
    const QFileInfo program(locations.programDir);
    const QDir dir(locations.programDir);
    const bool installed = QFileInfo::exists(dir.filePath(QLatin1String(InstalledMarker)));
    const bool marked = QFileInfo::exists(dir.filePath(QLatin1String(PortableMarker)));
    const bool portable = program.isDir() && program.isWritable() && (marked || !installed);
    return portable || locations.dataDir.isEmpty() ? locations.programDir : locations.dataDir;
}

PlayerParams::PlayerParams(QObject* parent) : PlayerParams(defaultLocations(), parent) {}

PlayerParams::PlayerParams(const Locations& locations, QObject* parent)
    : QObject(parent), m_baseFolder(baseFolder(locations)), m_settings(openSettings())
{
    m_version = ZToolsQT::getVersion(QStringLiteral("3"), QStringLiteral("Oct 31 2008"));
    if (m_settings->value(CurrentVersionKey, QVariant()).toString().isEmpty())
        m_settings->setValue(CurrentVersionKey, getVersion());
    // Nobody installs the default folders into the data folder: make them, so that saving a
    // mix or a playlist there works on the first try.
    if (m_baseFolder != locations.programDir) {
        QDir().mkpath(getDefaultZabumixDirectory());
        QDir().mkpath(getDefaultPLDirectory());
    }
    registerDefaultMixes();
}

PlayerParams::~PlayerParams()
{
    delete m_settings;
}

void PlayerParams::registerDefaultMixes()
{
    const QString folder = getDefaultZabumixDirectory();
    const QStringList names =
        QDir(folder).entryList(ZPFormats::mixPatterns().split(QLatin1Char(' ')), QDir::Files);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const QString id = ZObjFile::getZabumixFileId(path);
        QStringList list = getZabumix(id);
        if (!list.contains(path))
            list.append(path);
        m_settings->setValue(zabumixKey(id), list);
    }
}

QString PlayerParams::getVersion() const
{
    return m_version;
}

QString PlayerParams::getCurrentVersion() const
{
    return m_settings->value(CurrentVersionKey, getVersion()).toString();
}

bool PlayerParams::wantTips() const
{
    return m_settings->value(WantTipKey, true).toBool();
}
bool PlayerParams::tipsAtStart() const
{
    return m_settings->contains(WantTipKey) && wantTips();
}
void PlayerParams::setWantTips(bool want)
{
    m_settings->setValue(WantTipKey, want);
}

QString PlayerParams::getLastFile() const
{
    return m_settings->value(LastFileKey).toString();
}
void PlayerParams::setLastFile(const QString& path)
{
    m_settings->setValue(LastFileKey, path);
}

QString PlayerParams::getLastFileDirectory() const
{
    return m_settings->value(LastFileDirKey).toString();
}
void PlayerParams::setLastFileDirectory(const QString& dir)
{
    m_settings->setValue(LastFileDirKey, dir);
}

QString PlayerParams::getLastZabumixDirectory() const
{
    return m_settings->value(LastZabumixDirKey).toString();
}
void PlayerParams::setLastZabumixDirectory(const QString& dir)
{
    m_settings->setValue(LastZabumixDirKey, dir);
}

QString PlayerParams::getLastExportDirectory() const
{
    return m_settings->value(LastExportDirKey).toString();
}
void PlayerParams::setLastExportDirectory(const QString& dir)
{
    m_settings->setValue(LastExportDirKey, dir);
}

QString PlayerParams::getLastPLDirectory() const
{
    return m_settings->value(LastPLDirKey).toString();
}
void PlayerParams::setLastPLDirectory(const QString& dir)
{
    m_settings->setValue(LastPLDirKey, dir);
}

QString PlayerParams::getAddDir() const
{
    return m_settings->value(AddDirKey).toString();
}
void PlayerParams::setAddDir(const QString& dir)
{
    m_settings->setValue(AddDirKey, dir);
}

int PlayerParams::getLastVolume() const
{
    // A value this player never wrote (a word, beyond the slider) gives way to the default.
    bool ok = false;
    const int volume = m_settings->value(LastVolKey, DefaultVolume).toInt(&ok);
    return ok && volume >= 0 && volume <= MaxVolume ? volume : DefaultVolume;
}
void PlayerParams::setLastVolume(int volume)
{
    m_settings->setValue(LastVolKey, volume);
}

bool PlayerParams::getLastMute() const
{
    return m_settings->value(LastMuteKey, false).toBool();
}
bool PlayerParams::getLastRepeat() const
{
    return m_settings->value(LastRepeatKey, false).toBool();
}
bool PlayerParams::getLastImprovise() const
{
    return m_settings->value(LastImproviseKey, false).toBool();
}
bool PlayerParams::getLastRandom() const
{
    return m_settings->value(LastRandomKey, false).toBool();
}
bool PlayerParams::getLastRepeatPL() const
{
    return m_settings->value(LastRepeatPLKey, false).toBool();
}
void PlayerParams::setLastMute(bool mute)
{
    m_settings->setValue(LastMuteKey, mute);
}
void PlayerParams::setLastRepeat(bool repeat)
{
    m_settings->setValue(LastRepeatKey, repeat);
}
void PlayerParams::setLastImprovise(bool improvise)
{
    m_settings->setValue(LastImproviseKey, improvise);
}
void PlayerParams::setLastRandom(bool random)
{
    m_settings->setValue(LastRandomKey, random);
}
void PlayerParams::setLastRepeatPL(bool repeat)
{
    m_settings->setValue(LastRepeatPLKey, repeat);
}

namespace {
// The two keys of a window's position; a position is stored as two numbers, never as a
// variant of Qt's own (see setAsideIfForeign).
std::pair<QString, QString> positionKeys(PlayerParams::Window window)
{
    return window == PlayerParams::Window::Main ? std::make_pair(WindowXKey, WindowYKey)
                                                : std::make_pair(CompactXKey, CompactYKey);
}
} // namespace

std::optional<QPoint> PlayerParams::getWindowPosition(Window window) const
{
    const auto [xKey, yKey] = positionKeys(window);
    bool xOk = false;
    bool yOk = false;
    const int x = m_settings->value(xKey).toInt(&xOk);
    const int y = m_settings->value(yKey).toInt(&yOk);
    if (!xOk || !yOk)
        return std::nullopt;
    return QPoint(x, y);
}
void PlayerParams::setWindowPosition(Window window, const QPoint& at)
{
    const auto [xKey, yKey] = positionKeys(window);
    m_settings->setValue(xKey, at.x());
    m_settings->setValue(yKey, at.y());
}

bool PlayerParams::getLastCompact() const
{
    return m_settings->value(LastCompactKey, false).toBool();
}
void PlayerParams::setLastCompact(bool compact)
{
    m_settings->setValue(LastCompactKey, compact);
}

bool PlayerParams::getResume() const
{
    return m_settings->value(ResumeKey, true).toBool();
}
void PlayerParams::setResume(bool resume)
{
    m_settings->setValue(ResumeKey, resume);
}

PlayerParams::ResumePoint PlayerParams::getResumePoint() const
{
    bool ok = false;
    const qint64 ms = m_settings->value(ResumeMsKey, 0).toLongLong(&ok);
    return {m_settings->value(ResumeFileKey).toString(), ok ? qMax<qint64>(0, ms) : 0};
}
void PlayerParams::setResumePoint(const ResumePoint& point)
{
    m_settings->setValue(ResumeFileKey, point.path);
    m_settings->setValue(ResumeMsKey, point.positionMs);
}

QString PlayerParams::getLanguage() const
{
    return m_settings->value(LanguageKey).toString();
}
void PlayerParams::setLanguage(const QString& code)
{
    m_settings->setValue(LanguageKey, code);
}

bool PlayerParams::getGapless() const
{
    return m_settings->value(GaplessKey, true).toBool();
}
void PlayerParams::setGapless(bool gapless)
{
    m_settings->setValue(GaplessKey, gapless);
}

namespace {
const QString& outputKey(PlayerParams::Output output)
{
    return output == PlayerParams::Output::Ordinary ? OrdinaryOutputKey : MultitrackOutputKey;
}
} // namespace

QString PlayerParams::getOutputDevice(Output output) const
{
    return m_settings->value(outputKey(output)).toString();
}
void PlayerParams::setOutputDevice(Output output, const QString& name)
{
    m_settings->setValue(outputKey(output), name);
}

bool PlayerParams::getKeepMixes() const
{
    return m_settings->value(KeepMixesKey, true).toBool();
}
void PlayerParams::setKeepMixes(bool keep)
{
    m_settings->setValue(KeepMixesKey, keep);
}

std::optional<ZMixState> PlayerParams::getKeptMix(const QString& id) const
{
    const QString key = keptKey(id);
    if (!m_settings->contains(key + KeptNameKey))
        return std::nullopt;
    ZMixState state;
    state.mix = m_settings->value(key + KeptNameKey).toString();
    // "name=level", the name maybe holding '=' itself.
    for (const QString& entry : m_settings->value(key + KeptLevelsKey).toStringList()) {
        const int at = entry.lastIndexOf(QLatin1Char('='));
        bool ok = false;
        const int level = entry.mid(at + 1).toInt(&ok);
        if (at > 0 && ok)
            state.levels.append({entry.left(at), level});
    }
    state.muted = m_settings->value(key + KeptMutedKey).toStringList();
    return state;
}

void PlayerParams::setKeptMix(const QString& id, const ZMixState& state)
{
    const QString key = keptKey(id);
    QStringList levels;
    for (const auto& level : state.levels)
        levels.append(level.first + QLatin1Char('=') + QString::number(level.second));
    m_settings->setValue(key + KeptNameKey, state.mix);
    m_settings->setValue(key + KeptLevelsKey, levels);
    m_settings->setValue(key + KeptMutedKey, state.muted);
    QStringList order = m_settings->value(KeptOrderKey).toStringList();
    order.removeAll(id);
    order.prepend(id);
    while (order.size() > KeptMixLimit)
        m_settings->remove(keptKey(order.takeLast()));
    m_settings->setValue(KeptOrderKey, order);
}

QString PlayerParams::getPlayListGnl() const
{
    return m_settings->value(PlaylistGnlKey).toString();
}
void PlayerParams::setPlayListGnl(QString text)
{
    m_settings->setValue(PlaylistGnlKey, text);
}

QStringList PlayerParams::getPlayListName() const
{
    return m_settings->value(PlaylistNameKey, QStringList()).toStringList();
}
void PlayerParams::setPlayListName(QStringList names)
{
    m_settings->setValue(PlaylistNameKey, names);
}

QStringList PlayerParams::getPlayListPath() const
{
    return m_settings->value(PlaylistPathKey, QStringList()).toStringList();
}
void PlayerParams::setPlayListPath(QStringList paths)
{
    m_settings->setValue(PlaylistPathKey, paths);
}

int PlayerParams::getPlayListIndex() const
{
    return qMax(0, m_settings->value(PlayListIndexKey, 0).toInt());
}
void PlayerParams::setPlayListIndex(int index)
{
    m_settings->setValue(PlayListIndexKey, index);
}

int PlayerParams::getPlayListIndexLast() const
{
    return m_settings->value(PlayListIndexLastKey, 0).toInt();
}
void PlayerParams::setPlayListIndexLast(int index)
{
    m_settings->setValue(PlayListIndexLastKey, index);
}

QStringList PlayerParams::getLastUrls() const
{
    return m_settings->value(LastUrlsKey, QStringList()).toStringList();
}

void PlayerParams::setLastUrl(const QString& url)
{
    QStringList urls = getLastUrls();
    urls.removeAll(url);
    urls.prepend(url);
    m_settings->setValue(LastUrlsKey, urls);
}

QStringList PlayerParams::getZabumix(const QString& id) const
{
    return m_settings->value(zabumixKey(id), QStringList()).toStringList();
}

void PlayerParams::setZabumix(const QString& mixPath, const QString& id)
{
    QStringList list = getZabumix(id);
    if (!list.contains(mixPath))
        list.append(mixPath);
    m_settings->setValue(zabumixKey(id), list);
}

void PlayerParams::removeZabumix(const QString& mixPath, const QString& id)
{
    QStringList list = getZabumix(id);
    list.removeAll(mixPath);
    m_settings->setValue(zabumixKey(id), list);
}

QString PlayerParams::getMakerSite() const
{
    return m_settings->value(MakerSiteKey, DefaultMakerSite).toString();
}
QString PlayerParams::getForumSite() const
{
    return m_settings->value(ForumSiteKey, DefaultForumSite).toString();
}
QString PlayerParams::getMusicSite() const
{
    return m_settings->value(MusicSiteKey, DefaultMusicSite).toString();
}

QString PlayerParams::inBase(const QString& name) const
{
    return QDir::toNativeSeparators(m_baseFolder + QLatin1Char('/') + name);
}

QString PlayerParams::getPLPath() const
{
    return inBase(QStringLiteral("playlist.ini"));
}
QString PlayerParams::getDefaultZabumixDirectory() const
{
    return inBase(QStringLiteral("Mix"));
}
QString PlayerParams::getDefaultPLDirectory() const
{
    return inBase(QStringLiteral("PlayList"));
}

bool PlayerParams::setPL(const QStringList& titles, const QStringList& times,
                         const QStringList& authors, const QStringList& paths)
{
    QSettings file(getPLPath(), QSettings::IniFormat);
    // Written to a temporary file and renamed over the old one: a crash mid-write keeps it.
    file.setAtomicSyncRequired(true);
    file.setValue(TitleKey, titles);
    file.setValue(TimeKey, times);
    file.setValue(AuthorKey, authors);
    file.setValue(PathKey, paths);
    {
        const ZSaveLock lock(file.fileName());
        file.sync();
    }
    if (file.status() == QSettings::NoError)
        return true;
    m_writeError = writeProblem(getPLPath(), file.status());
    return false;
}

bool PlayerParams::sync()
{
    // A QSettings keeps its first error for good, also that of a write it made by itself in
    // the background: a new one on the same file tells whether this write goes through. Made
    // before the old one goes, so that Qt's shared copy of the file, which holds the unsaved
    // values, stays alive.
    if (m_settings->status() != QSettings::NoError) {
        QSettings* fresh = openSettings();
        delete m_settings;
        m_settings = fresh;
    }
    {
        const ZSaveLock lock(m_settings->fileName());
        m_settings->sync();
    }
    if (m_settings->status() == QSettings::NoError)
        return true;
    m_writeError = writeProblem(settingsPath(), m_settings->status());
    return false;
}

QString PlayerParams::settingsPath() const
{
    return m_settings->fileName();
}

QList<QStringList> PlayerParams::getPL() const
{
    setAsideIfForeign(getPLPath());
    if (!QFileInfo::exists(getPLPath()))
        return {};
    const QSettings file(getPLPath(), QSettings::IniFormat);
    return {file.value(TitleKey).toStringList(), file.value(TimeKey).toStringList(),
            file.value(AuthorKey).toStringList(), file.value(PathKey).toStringList()};
}

void PlayerParams::clear()
{
    const QStringList& keys = keyList();
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        m_settings->remove(*key);
    m_settings->clear();
    m_settings->sync();
}
