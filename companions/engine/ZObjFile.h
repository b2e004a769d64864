#ifndef ZOBJFILE_H
#define ZOBJFILE_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

// One multitrack file: its element tree (tracks and groups named by strings), its mixes and
// its tags. Levels are tenths of a dB from -240 (silent) to 60. GUI thread unless stated.
class ZObjFile : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinLevel = -240;
    static constexpr int MaxLevel = 60;

    ZObjFile();
    ~ZObjFile() override;

    // Opens a ".zabu"/".zbx" file. False keeps the reason in errorString() and leaves the
    // object as if never opened.
    bool loadZabuFile(const QString& path);
    QString errorString() const;

    QString getId() const;
    // Id of the multitrack file a mix file belongs to; empty when the file is no mix file.
    static QString getZabumixFileId(const QString& mixPath);

    bool loadZabumixFile(const QString& mixPath);
    QStringList getMixNames() const;
    void setCurrentMix(const QString& name);
    bool saveCurrentMix(const QString& name);
    bool exportZabumixFile(const QString& name, const QString& path, bool overwrite);
    void improvize();
    bool canMixTracks() const;

    QString getTopElement() const;
    QStringList getSubElt(const QString& group) const;
    bool isGroup(const QString& name) const;
    int getElementLevel(const QString& name) const;
    // solver: how the level is applied; 1 is the only kind (a plain level).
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
    QStringList getOtherMediaInfos() const;
    const void* getZFile() const;

signals:
    void levelChanged(QStringList names);

private:
    QString m_error;
};

#endif
