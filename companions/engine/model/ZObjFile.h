#ifndef ZOBJFILE_H
#define ZOBJFILE_H

#include "ZManifest.h"
#include "ZTrackGains.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <memory>

class ZImproviser;
class ZLevelGlide;
class ZSong;

// One multitrack file: its element tree (tracks and groups named by strings), its mixes and
// its tags. Levels are tenths of a dB from -240 (silent) to 60; a track's gain is its level times
// the levels of every group above it. GUI thread, except trackGains(), which the mixing thread
// reads while the GUI thread changes levels.
class ZObjFile : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinLevel = -240;
    static constexpr int MaxLevel = 60;
    static constexpr int ImprovizeMilliseconds = 2000;

    ZObjFile();
    ~ZObjFile() override;

    // Opens a ".zabu"/".zbx" file, or a stem file (see ZStemProbe::isStemFile). False keeps the
    // reason in errorString() and leaves the object as if never opened.
    bool loadZabuFile(const QString& path);
    // An ordinary audio file (MP3, FLAC, Ogg, WAV, M4A...) as a song of one track, to practise
    // with what the engine does (see ZSong::loadAudioFile); false as loadZabuFile().
    bool loadAudioFile(const QString& path);
    // The same from a container in memory (tests, fuzzing).
    bool loadZabuBuffer(const QByteArray& bytes);
    QString errorString() const;

    QString getId() const;
    // Id of the multitrack file a mix file belongs to; empty when the file is no mix file.
    static QString getZabumixFileId(const QString& mixPath);

    // Adds (or replaces, by name) the mix of a mix file of this multitrack file, with the loop
    // and beat it keeps; the current levels do not change.
    bool loadZabumixFile(const QString& mixPath);
    QStringList getMixNames() const;
    void setCurrentMix(const QString& name);
    QString currentMix() const { return m_currentMix; }
    // The level the current mix gives the element, whatever it was changed to since; MinLevel
    // for an unknown element.
    int getMixLevel(const QString& name) const;
    // Keeps the current levels, and the loop and beat being practised, as the mix name.
    bool saveCurrentMix(const QString& name);
    bool exportZabumixFile(const QString& name, const QString& path, bool overwrite);
    // Glides to a random mix within the improvise ranges over ImprovizeMilliseconds.
    void improvize();
    void setRandomSeed(quint32 seed);
    void setImprovizeDuration(int milliseconds) { m_improvizeMs = milliseconds; }
    bool canMixTracks() const;

    // The top-level elements of the tree.
    QStringList getTopElement() const;
    QStringList getSubElt(const QString& group) const;
    bool isGroup(const QString& name) const;
    int getElementLevel(const QString& name) const;
    QString getElementColor(const QString& name) const;
    // solver: how the level is applied; 1 is the only kind (a plain level). Ignored while the
    // artist blocks mixing.
    void setElementLevel(const QString& name, int level, int solver);

    QString getTitle() const;
    QString getAuthor() const;
    QString getAlbum() const;
    QString getStyle() const;
    QString getCopyright() const;
    QString getPath() const;
    unsigned getYear() const;
    QTime getFileLength() const;
    QString getMediaInfo(const QString& key) const;
    // The free media information as "Key: value" lines.
    QStringList getOtherMediaInfos() const;
    // The opened song's address, for debug output only: the allocator hands the same address to
    // the next song at once, so it cannot tell two opens apart. openSerial() can.
    const void* getZFile() const;
    // Unique to one open in the process (0 while nothing is open): a new value is a new song,
    // even in the same object or at the same address.
    quint64 openSerial() const { return m_openSerial; }

    const ZSong* song() const { return m_song.get(); }
    // Linear gain of every track, in the song's track order.
    QVector<float> trackGainValues() const;
    const ZTrackGains& trackGains() const { return m_gains; }

signals:
    void levelChanged(QStringList names);
    void improvizeFinished();
    // After a successful open, once the first mix's levels are reported.
    void opened();
    // The open song was let go: at the start of the next open, whether that one works or not.
    void closed();

protected:
    // The loop and beat a mix saved now keeps (none here).
    virtual ZMixPractice mixPractice() const { return {}; }
    // A mix was made current: what it keeps besides its levels (nothing done here).
    virtual void mixChosen(const ZMixPractice& practice) { Q_UNUSED(practice); }

private:
    void clear();
    void adopt(std::unique_ptr<ZSong> song, const QString& path);
    void storeMix(const ZMix& mix);
    // Every element's level in mix: the manifest's default unless the mix names it.
    QHash<QString, int> mixLevels(const ZMix& mix) const;
    void applyLevels(const QHash<QString, int>& levels);
    const ZManifest* manifest() const;

    std::unique_ptr<ZSong> m_song;
    quint64 m_openSerial = 0;
    QString m_path;
    QString m_error;
    QHash<QString, int> m_levels;
    QList<ZMix> m_mixes;
    QString m_currentMix;
    ZTrackGains m_gains;
    std::unique_ptr<ZImproviser> m_improviser;
    ZLevelGlide* m_glide = nullptr;
    int m_improvizeMs = ImprovizeMilliseconds;
};

#endif
