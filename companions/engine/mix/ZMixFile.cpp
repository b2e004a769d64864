#include "ZMixFile.h"

#include "ZFileFlush.h"
#include "ZLevel.h"
#include "ZPathReason.h"
#include "ZSaveLock.h"
#include "ZXmlGuard.h"

#include <QFile>
#include <QLocale>
#include <QObject>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace {
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Positions the reader on the root element; false unless it is a mix root of a known major.
bool readRoot(QXmlStreamReader& xml, QString* error)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return fail(error, QObject::tr("the mix file holds a document type declaration"));
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    if (xml.hasError() || !xml.isStartElement())
        return fail(error, QObject::tr("the mix file is not XML: %1").arg(xml.errorString()));
    if (xml.name() != QLatin1String("zabumix"))
        return fail(error, QObject::tr("the mix file root is not <zabumix>"));
    const QString version = xml.attributes().value("version").toString();
    bool ok = false;
    const int major = version.section('.', 0, 0).toInt(&ok);
    if (!ok || major < 1)
        return fail(error, QObject::tr("the mix file has no valid format version"));
    if (major > ZMixFile::MajorVersion)
        return fail(
            error,
            QObject::tr("mix file version %1 is newer than this program reads").arg(version));
    return true;
}
// <loop from="S" to="S"/>: seconds of the song, 0 <= from < to.
bool readLoop(const QXmlStreamAttributes& attributes, ZMixPractice* practice)
{
    bool fromOk = false;
    bool toOk = false;
    const double from = attributes.value("from").toDouble(&fromOk);
    const double to = attributes.value("to").toDouble(&toOk);
    if (!fromOk || !toOk || !std::isfinite(from) || !std::isfinite(to) || from < 0.0 || from >= to)
        return false;
    practice->loopFrom = from;
    practice->loopTo = to;
    return true;
}

// <beat tempo="BPM" metre="N/U"/>, as the manifest gives a song's beat; 4/4 without a metre.
bool readBeat(const QXmlStreamAttributes& attributes, ZMixPractice* practice)
{
    return practice->beat.readAttributes(
        attributes.value("tempo").toString(),
        attributes.hasAttribute("metre")
            ? std::optional<QString>(attributes.value("metre").toString())
            : std::nullopt);
}

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

bool ZMixFile::parse(const QByteArray& bytes, QString* error)
{
    *this = ZMixFile();
    if (bytes.size() > MaxBytes)
        return fail(error, QObject::tr("the mix file is too large"));
    const QString unsafe = ZXmlGuard::check(bytes, QObject::tr("the mix file"));
    if (!unsafe.isEmpty())
        return fail(error, unsafe);
    QXmlStreamReader xml(bytes);
    if (!readRoot(xml, error))
        return false;
    fileId = xml.attributes().value("file").toString();
    name = xml.attributes().value("name").toString();
    if (fileId.isEmpty() || name.isEmpty())
        return fail(error, QObject::tr("the mix file names no multitrack file or no mix"));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("level")) {
            bool ok = false;
            const int value = xml.attributes().value("value").toInt(&ok);
            const QString element = xml.attributes().value("element").toString();
            if (!ok || value < ZLevel::Min || value > ZLevel::Max || element.isEmpty())
                return fail(error, QObject::tr("the mix file holds a bad level"));
            levels.append({element, value});
        } else if (xml.name() == QLatin1String("loop")) {
            if (!readLoop(xml.attributes(), &practice))
                return fail(error, QObject::tr("the mix file holds a bad loop"));
        } else if (xml.name() == QLatin1String("beat")) {
            if (!readBeat(xml.attributes(), &practice))
                return fail(error, QObject::tr("the mix file holds a bad beat"));
        }
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        return fail(error, QObject::tr("the mix file is not XML: %1").arg(xml.errorString()));
    return true;
}

QByteArray ZMixFile::toXml() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("zabumix");
    xml.writeAttribute("version", QString("%1.%2").arg(MajorVersion).arg(MinorVersion));
    xml.writeAttribute("file", fileId);
    xml.writeAttribute("name", name);
    ZManifest::writeLevels(xml, levels);
    if (practice.hasLoop()) {
        xml.writeEmptyElement("loop");
        xml.writeAttribute("from", number(practice.loopFrom));
        xml.writeAttribute("to", number(practice.loopTo));
    }
    if (practice.hasBeat())
        practice.beat.write(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool ZMixFile::read(const QString& path, QString* error)
{
    const QString unusable = ZPathReason::forReadingRegular(path);
    if (!unusable.isEmpty())
        return fail(error, QObject::tr("cannot read %1: %2").arg(path, unusable));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QObject::tr("cannot read %1: %2").arg(path, file.errorString()));
    // One byte over the limit tells a file that is too large, whatever size() claims.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return fail(error, QObject::tr("the mix file is too large"));
    return parse(bytes, error);
}

bool ZMixFile::write(const QString& path, QString* error) const
{
    const QByteArray xml = toXml();
    // Escapes can make the file larger than the manifest its names come from; readers would
    // refuse it, so the mix would be lost.
    if (xml.size() > MaxBytes)
        return fail(error, QObject::tr("cannot write %1: the mix file would be larger than %2 "
                                       "bytes, which readers refuse")
                               .arg(path)
                               .arg(MaxBytes));
    const ZSaveLock lock(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QObject::tr("cannot write %1: %2").arg(path, file.errorString()));
    // Qt 5.15's commit() renames even when its own final flush fails (a full disk), which
    // would put a cut file in place of the old one: every byte is checked to be out first.
    if (file.write(xml) != xml.size() || !ZFileFlush::flushAll(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return fail(error, QObject::tr("cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return fail(error, QObject::tr("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

QString ZMixFile::readFileId(const QString& path)
{
    if (!ZPathReason::forReadingRegular(path).isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    if (!readRoot(xml, nullptr))
        return QString();
    return xml.attributes().value("file").toString();
}
