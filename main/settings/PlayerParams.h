#ifndef PLAYERPARAMS_H
#define PLAYERPARAMS_H

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <ZMixState.h>
#include <optional>

class QSettings;

// What the player keeps across restarts: the per-user settings (last file and folders,
// transport states, playlist keys, recent URLs, first-run version, the mix registry, the mix
// each multitrack file was left with) and the playlist file "playlist.ini". Every key name and
// default lives here. GUI thread only.
class PlayerParams : public QObject
{
    Q_OBJECT
public:
    // Where the program and the user's data folder are. The playlist file and the default
    // "Mix" and "PlayList" folders go to the program's folder for a portable copy: one whose
    // folder is writable and that is not installed (no InstalledMarker beside it) or carries a
    // PortableMarker file; otherwise to the data folder.
    static constexpr const char* InstalledMarker = "../share/applications/zabu-player.desktop";
    static constexpr const char* PortableMarker = "portable";
    struct Locations
    {
        QString programDir;
        QString dataDir;
    };
    // The program's folder and the per-user writable application data folder.
    static Locations defaultLocations();
    // The folder the playlist file and the default folders are built from.
    static QString baseFolder(const Locations& locations);

    explicit PlayerParams(QObject* parent);
    // For tests and tools: the same store built on other folders.
    PlayerParams(const Locations& locations, QObject* parent);
    ~PlayerParams() override;

    QString getVersion() const;
    QString getCurrentVersion() const;

    bool wantTips() const;
    void setWantTips(bool want);
    // Whether the tips open at start: only once the user asked for them (opened them, or
    // ticked them in the preferences) and has not said "Do not show again" since. A first
    // start stays quiet although wantTips() is true by default.
    bool tipsAtStart() const;

    QString getLastFile() const;
    void setLastFile(const QString& path);
    QString getLastFileDirectory() const;
    void setLastFileDirectory(const QString& dir);
    QString getLastZabumixDirectory() const;
    void setLastZabumixDirectory(const QString& dir);
    // Where "Export this mix" last wrote; empty before the first export.
    QString getLastExportDirectory() const;
    void setLastExportDirectory(const QString& dir);
    QString getLastPLDirectory() const;
    void setLastPLDirectory(const QString& dir);
    QString getAddDir() const;
    void setAddDir(const QString& dir);

    int getLastVolume() const;
    void setLastVolume(int volume);
    bool getLastMute() const;
    bool getLastRepeat() const;
    bool getLastImprovise() const;
    bool getLastRandom() const;
    bool getLastRepeatPL() const;
    void setLastMute(bool mute);
    void setLastRepeat(bool repeat);
    void setLastImprovise(bool improvise);
    void setLastRandom(bool random);
    void setLastRepeatPL(bool repeat);

    // Where each window stood at the last quit (its frame's top left, as QWidget::pos() gives
    // it), and whether the compact one was showing.
    enum class Window
    {
        Main,
        Compact
    };
    std::optional<QPoint> getWindowPosition(Window window) const;
    void setWindowPosition(Window window, const QPoint& at);
    bool getLastCompact() const;
    void setLastCompact(bool compact);

    // Whether the file that played at the last quit starts where it stood then; on unless the
    // user turns it off.
    bool getResume() const;
    void setResume(bool resume);
    // That file and where it stood; 0 when it is to start from its beginning.
    struct ResumePoint
    {
        QString path;
        qint64 positionMs = 0;
    };
    ResumePoint getResumePoint() const;
    void setResumePoint(const ResumePoint& point);

    // The preferences window's choices. The language is "" (follow the system), "en" or "fr",
    // read at start. Gapless playback queues the next entry before the end; on unless turned
    // off. An output device is named as its sound system lists it; "" is the system's default.
    QString getLanguage() const;
    void setLanguage(const QString& code);
    bool getGapless() const;
    void setGapless(bool gapless);
    enum class Output
    {
        Ordinary,
        Multitrack
    };
    QString getOutputDevice(Output output) const;
    void setOutputDevice(Output output, const QString& name);

    // Whether a multitrack file opened again comes back with the mix the listener left it with;
    // on unless turned off (then the mixes saved for it are only offered).
    bool getKeepMixes() const;
    void setKeepMixes(bool keep);
    // The mix each multitrack file was left with, by the file's engine id; only the files met
    // last are kept, the one stored last first.
    static constexpr int KeptMixLimit = 200;
    std::optional<ZMixState> getKeptMix(const QString& id) const;
    void setKeptMix(const QString& id, const ZMixState& state);

    QString getPlayListGnl() const;
    void setPlayListGnl(QString text);
    QStringList getPlayListName() const;
    void setPlayListName(QStringList names);
    QStringList getPlayListPath() const;
    void setPlayListPath(QStringList paths);
    int getPlayListIndex() const;
    void setPlayListIndex(int index);
    int getPlayListIndexLast() const;
    void setPlayListIndexLast(int index);

    // Most recent first, without duplicates and without a length limit.
    QStringList getLastUrls() const;
    void setLastUrl(const QString& url);

    // The mix registry: the mix files saved for the multitrack file of an engine id.
    QStringList getZabumix(const QString& id) const;
    void setZabumix(const QString& mixPath, const QString& id);
    void removeZabumix(const QString& mixPath, const QString& id);

    // Read-only settings: the addresses of the maker's web site, its forum and its music site
    // ("http://host", no trailing slash). Defaults stand in until the distributor sets them.
    QString getMakerSite() const;
    QString getForumSite() const;
    QString getMusicSite() const;

    QString getPLPath() const;
    QString getDefaultZabumixDirectory() const;
    QString getDefaultPLDirectory() const;

    // The playlist table, column by column: titles, times, authors, paths. getPL() is empty
    // when there is no playlist file, otherwise exactly four lists. setPL() is false, with the
    // old file kept and the reason in writeError(), when the file could not be written.
    bool setPL(const QStringList& titles, const QStringList& times, const QStringList& authors,
               const QStringList& paths);
    QList<QStringList> getPL() const;

    // Removes every setting; the playlist file stays.
    void clear();

    // Writes the settings that are still pending; false with the reason in writeError().
    bool sync();
    // The file the settings are kept in.
    QString settingsPath() const;
    // Why the last setPL() or sync() failed.
    QString writeError() const { return m_writeError; }

private:
    QString inBase(const QString& name) const;
    void registerDefaultMixes();

    QString m_version;
    QString m_baseFolder;
    QSettings* m_settings;
    QString m_writeError;
};

#endif
