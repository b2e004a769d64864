#ifndef ZMANIFEST_H
#define ZMANIFEST_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

class QDomElement;
class QXmlStreamWriter;

// One track or group of the element tree. Tracks name the container entry holding their audio.
struct ZElement
{
    QString name;
    bool group = false;
    QString color; // "#RRGGBB", may be empty
    int level = 0;
    int improviseMin = -240;
    int improviseMax = 60;
    QString entry;   // tracks only
    int parent = -1; // index in ZManifest::elements, -1 for top-level elements
    QVector<int> children;
};

using ZLevelList = QList<QPair<QString, int>>;

// The song's beat as its author gives it: a tempo in beats per minute and a metre (3/4: three
// beats of a quarter to the bar). bpm 0: the file gives none.
struct ZBeat
{
    double bpm = 0.0;
    int beatsPerBar = 4;
    int beatUnit = 4;

    bool isKnown() const { return bpm > 0.0; }
    // "96" or "92.5" within the tempo range; false on anything else.
    static bool parseTempo(const QString& text, double* bpm);
    // "4/4", "6/8": 1-32 beats of a whole, half, quarter... note down to a 32nd.
    static bool parseMetre(const QString& text, int* beatsPerBar, int* beatUnit);
    QString metreText() const;
    QString tempoText() const;
    // The attributes of <beat tempo="T" metre="M"/>, as manifests and mix files hold them: no
    // metre is 4/4. False on a bad value, the beat left as it was.
    bool readAttributes(const QString& tempo, const std::optional<QString>& metre);
    // Writes the element <beat tempo="T" metre="M"/>.
    void write(QXmlStreamWriter& xml) const;
};

// What a musician keeps with a mix besides its levels: a loop, in seconds of the song (on when
// 0 <= loopFrom < loopTo), and the song's beat (bpm 0: none).
struct ZMixPractice
{
    double loopFrom = -1.0;
    double loopTo = -1.0;
    ZBeat beat{};

    bool hasLoop() const { return loopFrom >= 0.0 && loopFrom < loopTo; }
    bool hasBeat() const { return beat.isKnown(); }
};

struct ZMix
{
    QString name;
    ZLevelList levels;
    ZMixPractice practice{};
};

// The manifest of a multitrack file, as read from or written to "manifest.xml".
struct ZManifest
{
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 1;
    static constexpr int MaxBytes = 1 << 20;

    QString version; // as read; written as the current version
    QString id;
    QString title, author, album, style, copyright;
    unsigned year = 0;
    QList<QPair<QString, QString>> infos; // free media information, in file order
    bool canMixTracks = true;
    QVector<ZElement> elements;
    QVector<int> top;
    QVector<int> tracks; // element indexes of the tracks, in tree order
    QList<ZMix> mixes;
    QString coverEntry;
    QString masterEntry;
    ZBeat beat;

    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    // Whether element is ancestor or lies somewhere under it (indexes in elements).
    bool isWithin(int element, int ancestor) const;
    // Positions in tracks of the tracks under element, or of the track itself, in that order.
    QVector<int> tracksUnder(int element) const;
    // Adds an element under parent (-1: top level); false when the name is taken or empty.
    bool addElement(ZElement element, int parent);

    // Container: the manifest of a packed file. Source: the input of a pack, without an id,
    // whose entries are paths of the audio files to pack.
    enum class Kind
    {
        Container,
        Source
    };

    // Parses and checks the document; false keeps the reason in error.
    bool parse(const QByteArray& xml, QString* error, Kind kind = Kind::Container);
    QByteArray toXml() const;
    // <level element="E" value="V"/> for each level, as manifests and mix files write them.
    static void writeLevels(QXmlStreamWriter& xml, const ZLevelList& levels);

private:
    bool parseElement(const QDomElement& node, int parent, int depth, QString* error);
    bool isEntry(const QString& name) const;
    QHash<QString, int> m_index;
    Kind m_kind = Kind::Container;
};

#endif
