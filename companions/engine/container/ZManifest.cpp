#include "ZManifest.h"

#include "ZEntryName.h"
#include "ZLevel.h"
#include "ZPractice.h"
#include "ZXmlGuard.h"

#include <QDomDocument>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QXmlStreamWriter>

namespace {
constexpr int MaxDepth = 32;
constexpr int MaxElements = 4096;

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool isColor(const QString& text)
{
    static const QRegularExpression re("^#[0-9A-Fa-f]{6}$");
    return re.match(text).hasMatch();
}

// Reads an optional integer attribute within the level range; false on a bad value.
bool readLevel(const QDomElement& node, const QString& attribute, int* value)
{
    if (!node.hasAttribute(attribute))
        return true;
    bool ok = false;
    const int v = node.attribute(attribute).toInt(&ok);
    if (!ok || v < ZLevel::Min || v > ZLevel::Max)
        return false;
    *value = v;
    return true;
}

// Reads <beat tempo="T" metre="M"/>: absent leaves no beat; false on a bad value.
bool readBeat(const QDomElement& node, ZBeat* beat)
{
    if (node.isNull())
        return true;
    return beat->readAttributes(node.attribute("tempo"),
                                node.hasAttribute("metre")
                                    ? std::optional<QString>(node.attribute("metre"))
                                    : std::nullopt);
}

QString versionText()
{
    return QString("%1.%2").arg(ZManifest::MajorVersion).arg(ZManifest::MinorVersion);
}
} // namespace

bool ZBeat::parseTempo(const QString& text, double* bpm)
{
    static const QRegularExpression re("^\\d{1,3}(\\.\\d{1,3})?$");
    if (!re.match(text).hasMatch())
        return false;
    const double value = text.toDouble();
    if (value < ZPractice::MinBpm || value > ZPractice::MaxBpm)
        return false;
    *bpm = value;
    return true;
}

bool ZBeat::parseMetre(const QString& text, int* beatsPerBar, int* beatUnit)
{
    static const QRegularExpression re("^(\\d{1,2})/(\\d{1,2})$");
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return false;
    const int beats = match.captured(1).toInt();
    const int unit = match.captured(2).toInt();
    // A unit is a power of two note value.
    if (beats < 1 || beats > 32 || unit < 1 || unit > 32 || (unit & (unit - 1)) != 0)
        return false;
    *beatsPerBar = beats;
    *beatUnit = unit;
    return true;
}

QString ZBeat::metreText() const
{
    return QString("%1/%2").arg(beatsPerBar).arg(beatUnit);
}

QString ZBeat::tempoText() const
{
    return QString::number(bpm, 'g', 6);
}

bool ZBeat::readAttributes(const QString& tempo, const std::optional<QString>& metre)
{
    ZBeat read;
    if (!parseTempo(tempo, &read.bpm) ||
        (metre && !parseMetre(*metre, &read.beatsPerBar, &read.beatUnit)))
        return false;
    *this = read;
    return true;
}

void ZBeat::write(QXmlStreamWriter& xml) const
{
    xml.writeEmptyElement("beat");
    xml.writeAttribute("tempo", tempoText());
    xml.writeAttribute("metre", metreText());
}

bool ZManifest::addElement(ZElement element, int parentIndex)
{
    if (element.name.isEmpty() || m_index.contains(element.name))
        return false;
    element.parent = parentIndex;
    const int index = elements.size();
    m_index.insert(element.name, index);
    elements.append(element);
    if (parentIndex < 0)
        top.append(index);
    else
        elements[parentIndex].children.append(index);
    if (!element.group)
        tracks.append(index);
    return true;
}

bool ZManifest::isWithin(int element, int ancestor) const
{
    for (int i = element; i >= 0; i = elements.at(i).parent) {
        if (i == ancestor)
            return true;
    }
    return false;
}

QVector<int> ZManifest::tracksUnder(int element) const
{
    QVector<int> found;
    for (int t = 0; t < tracks.size(); ++t) {
        if (isWithin(tracks.at(t), element))
            found.append(t);
    }
    return found;
}

bool ZManifest::isEntry(const QString& name) const
{
    return m_kind == Kind::Source ? !name.isEmpty() : ZEntryName::isSafe(name);
}

bool ZManifest::parseElement(const QDomElement& node, int parentIndex, int depth, QString* error)
{
    if (depth > MaxDepth)
        return fail(error, QObject::tr("the element tree is nested too deeply"));
    if (elements.size() >= MaxElements)
        return fail(error, QObject::tr("the element tree has too many elements"));
    ZElement element;
    element.group = node.tagName() == "group";
    element.name = node.attribute("name");
    if (element.name.isEmpty())
        return fail(error, QObject::tr("an element has no name"));
    if (indexOf(element.name) >= 0)
        return fail(error, QObject::tr("the element name \"%1\" is used twice").arg(element.name));
    element.color = node.attribute("color");
    if (!element.color.isEmpty() && !isColor(element.color))
        return fail(error, QObject::tr("element \"%1\": colour \"%2\" is not #RRGGBB")
                               .arg(element.name, element.color));
    if (!readLevel(node, "level", &element.level) ||
        !readLevel(node, "improviseMin", &element.improviseMin) ||
        !readLevel(node, "improviseMax", &element.improviseMax) ||
        element.improviseMin > element.improviseMax)
        return fail(error,
                    QObject::tr("element \"%1\": a level is out of range").arg(element.name));
    if (!element.group) {
        element.entry = node.attribute("entry");
        if (!isEntry(element.entry))
            return fail(error, QObject::tr("track \"%1\": unsafe or missing entry name \"%2\"")
                                   .arg(element.name, element.entry));
    }
    addElement(element, parentIndex);
    if (!element.group)
        return true;
    const int index = elements.size() - 1;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if ((child.tagName() == "group" || child.tagName() == "track") &&
            !parseElement(child, index, depth + 1, error))
            return false;
    }
    return true;
}

bool ZManifest::parse(const QByteArray& xml, QString* error, Kind kind)
{
    *this = ZManifest();
    m_kind = kind;
    if (xml.size() > MaxBytes)
        return fail(error, QObject::tr("the manifest is larger than %1 bytes").arg(MaxBytes));
    // Entity declarations are never needed and could expand without bound.
    const QString unsafe = ZXmlGuard::check(xml, QObject::tr("the manifest"));
    if (!unsafe.isEmpty())
        return fail(error, unsafe);
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(xml, &message, &line))
        return fail(error,
                    QObject::tr("the manifest is not XML (line %1: %2)").arg(line).arg(message));
    const QDomElement root = doc.documentElement();
    if (root.tagName() != "zabu")
        return fail(error, QObject::tr("the manifest root is not <zabu>"));
    static const QRegularExpression versionRe("^(\\d{1,4})\\.(\\d{1,4})$");
    const QRegularExpressionMatch versionMatch = versionRe.match(root.attribute("version"));
    if (!versionMatch.hasMatch())
        return fail(error, QObject::tr("the manifest has no valid format version"));
    const int major = versionMatch.captured(1).toInt();
    if (major > MajorVersion)
        return fail(error, QObject::tr("format version %1 is newer than this program reads (%2)")
                               .arg(root.attribute("version"), versionText()));
    if (major < 1)
        return fail(error, QObject::tr("unknown format version %1").arg(root.attribute("version")));
    version = root.attribute("version");
    id = root.attribute("id");
    if (kind == Kind::Container && (QUuid::fromString(id).isNull() || id.startsWith('{')))
        return fail(error, QObject::tr("the file id \"%1\" is not a UUID").arg(id));
    canMixTracks = root.attribute("canMixTracks", "true") != "false";

    const QDomElement tags = root.firstChildElement("tags");
    title = tags.firstChildElement("title").text();
    author = tags.firstChildElement("author").text();
    album = tags.firstChildElement("album").text();
    style = tags.firstChildElement("style").text();
    copyright = tags.firstChildElement("copyright").text();
    year = tags.firstChildElement("year").text().toUInt();

    for (QDomElement info = root.firstChildElement("info"); !info.isNull();
         info = info.nextSiblingElement("info")) {
        if (!info.attribute("key").isEmpty())
            infos.append({info.attribute("key"), info.text()});
    }
    coverEntry = root.firstChildElement("cover").attribute("entry");
    masterEntry = root.firstChildElement("master").attribute("entry");
    if ((!coverEntry.isEmpty() && !isEntry(coverEntry)) ||
        (!masterEntry.isEmpty() && !isEntry(masterEntry)))
        return fail(error, QObject::tr("the cover or master entry name is unsafe"));

    // A beat written by a newer writer in a form this one does not know leaves the song
    // without one; a pack is told.
    if (!readBeat(root.firstChildElement("beat"), &beat) && kind == Kind::Source)
        return fail(error, QObject::tr("the beat needs a tempo of %1-%2 bpm and a metre such as "
                                       "4/4 or 6/8")
                               .arg(ZPractice::MinBpm)
                               .arg(ZPractice::MaxBpm));

    const QDomElement tree = root.firstChildElement("tree");
    for (QDomElement node = tree.firstChildElement(); !node.isNull();
         node = node.nextSiblingElement()) {
        if ((node.tagName() == "group" || node.tagName() == "track") &&
            !parseElement(node, -1, 0, error))
            return false;
    }
    if (tracks.isEmpty())
        return fail(error, QObject::tr("the element tree holds no track"));

    QSet<QString> mixNames;
    for (QDomElement node = root.firstChildElement("mix"); !node.isNull();
         node = node.nextSiblingElement("mix")) {
        ZMix mix;
        mix.name = node.attribute("name");
        if (mix.name.isEmpty())
            return fail(error, QObject::tr("a mix has no name"));
        if (mixNames.contains(mix.name))
            return fail(error, QObject::tr("the mix name \"%1\" is used twice").arg(mix.name));
        mixNames.insert(mix.name);
        for (QDomElement level = node.firstChildElement("level"); !level.isNull();
             level = level.nextSiblingElement("level")) {
            int value = 0;
            if (!level.hasAttribute("value") || !readLevel(level, "value", &value))
                return fail(error,
                            QObject::tr("mix \"%1\": a level is out of range").arg(mix.name));
            if (indexOf(level.attribute("element")) >= 0)
                mix.levels.append({level.attribute("element"), value});
            else if (kind == Kind::Source)
                return fail(error, QObject::tr("mix \"%1\": no element named \"%2\"")
                                       .arg(mix.name, level.attribute("element")));
        }
        mixes.append(mix);
    }
    return true;
}

namespace {
void writeElement(QXmlStreamWriter& xml, const ZManifest& manifest, int index)
{
    const ZElement& e = manifest.elements.at(index);
    xml.writeStartElement(e.group ? "group" : "track");
    xml.writeAttribute("name", e.name);
    if (!e.group)
        xml.writeAttribute("entry", e.entry);
    if (!e.color.isEmpty())
        xml.writeAttribute("color", e.color);
    xml.writeAttribute("level", QString::number(e.level));
    if (e.improviseMin != ZLevel::Min)
        xml.writeAttribute("improviseMin", QString::number(e.improviseMin));
    if (e.improviseMax != ZLevel::Max)
        xml.writeAttribute("improviseMax", QString::number(e.improviseMax));
    for (int child : e.children)
        writeElement(xml, manifest, child);
    xml.writeEndElement();
}
} // namespace

void ZManifest::writeLevels(QXmlStreamWriter& xml, const ZLevelList& levels)
{
    for (const auto& level : levels) {
        xml.writeStartElement("level");
        xml.writeAttribute("element", level.first);
        xml.writeAttribute("value", QString::number(level.second));
        xml.writeEndElement();
    }
}

QByteArray ZManifest::toXml() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("zabu");
    xml.writeAttribute("version", versionText());
    xml.writeAttribute("id", id);
    xml.writeAttribute("canMixTracks", canMixTracks ? "true" : "false");
    xml.writeStartElement("tags");
    xml.writeTextElement("title", title);
    xml.writeTextElement("author", author);
    xml.writeTextElement("album", album);
    xml.writeTextElement("year", year ? QString::number(year) : QString());
    xml.writeTextElement("style", style);
    xml.writeTextElement("copyright", copyright);
    xml.writeEndElement();
    for (const auto& info : infos) {
        xml.writeStartElement("info");
        xml.writeAttribute("key", info.first);
        xml.writeCharacters(info.second);
        xml.writeEndElement();
    }
    if (!coverEntry.isEmpty()) {
        xml.writeStartElement("cover");
        xml.writeAttribute("entry", coverEntry);
        xml.writeEndElement();
    }
    if (!masterEntry.isEmpty()) {
        xml.writeStartElement("master");
        xml.writeAttribute("entry", masterEntry);
        xml.writeEndElement();
    }
    if (beat.isKnown())
        beat.write(xml);
    xml.writeStartElement("tree");
    for (int index : top)
        writeElement(xml, *this, index);
    xml.writeEndElement();
    for (const ZMix& mix : mixes) {
        xml.writeStartElement("mix");
        xml.writeAttribute("name", mix.name);
        writeLevels(xml, mix.levels);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
