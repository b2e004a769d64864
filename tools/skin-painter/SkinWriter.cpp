/*
 * Paints the catalogue into image files and then writes the resource collection that lists them.
 * write() fetches the catalogue once, runs through it for each scale and finishes with the
 * collection, so a failed image leaves the old collection in place, though images already written
 * stay changed. Both steps take file names from relativePath(), which keeps the entries in step
 * with the files. On failure a method fills the caller's error string, which must not be null, and
 * returns false.
 */
#include "SkinWriter.h"

#include "IcoWriter.h"
#include "SkinCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Serves both as the file extension and as the format name given to QImageWriter.
QString suffix(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Bmp:
        return QStringLiteral("bmp");
    case ImageKind::Ico:
        return QStringLiteral("ico");
    case ImageKind::Png:
        break;
    }
    return QStringLiteral("png");
}

// "Design/Buttons/PlayOff" gives "/Design/Buttons"; a name without a slash gets the root prefix
// "/".
QString prefixOf(const QString& resource)
{
    const int slash = resource.lastIndexOf('/');
    return slash < 0 ? QStringLiteral("/") : "/" + resource.left(slash);
}

QString aliasOf(const QString& resource)
{
    // Without a slash lastIndexOf() returns -1, so mid(0) keeps the whole name.
    return resource.mid(resource.lastIndexOf('/') + 1);
}

} // namespace

SkinWriter::SkinWriter(const QString& resourceDir) : m_dir(resourceDir) {}

QString SkinWriter::relativePath(const SkinImage& image, int scale)
{
    QString path = image.resource;
    if (path.startsWith(QLatin1String("Design/")))
        path.remove(0, 7);
    if (scale == 1)
        return QStringLiteral("images/%1.%2").arg(path, suffix(image.kind));
    return QStringLiteral("images/%1@%2x.%3").arg(path).arg(scale).arg(suffix(twinKind(image)));
}

ImageKind SkinWriter::twinKind(const SkinImage& image)
{
    // Twins are only ever read by Qt, which needs no BMP: PNG keeps them small.
    return image.kind == ImageKind::Ico ? ImageKind::Ico : ImageKind::Png;
}

bool SkinWriter::write(QString* error) const
{
    const QVector<SkinImage> images = SkinCatalog::images();
    for (const int scale : scales) {
        // Must live through the inner loop: frames() takes no scale argument, so the painting can
        // learn the scale only from this object.
        const SkinCanvas::Scale paintScale(scale);
        for (const SkinImage& image : images) {
            if (!writeImage(image, scale, error))
                return false;
        }
    }
    return writeCollection(images, error);
}

bool SkinWriter::writeImage(const SkinImage& image, int scale, QString* error) const
{
    const QString path = QDir(m_dir).filePath(relativePath(image, scale));
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // A PNG or BMP entry must return at least one frame, since first() is called below without a
    // check.
    const QVector<QImage> frames = image.frames();
    if (image.kind == ImageKind::Ico)
        return IcoWriter::write(path, frames, error);

    // BMP has no alpha: flatten, so the file holds exactly the opaque colours painted; its twin
    // is flattened the same way.
    const QImage pixels = image.kind == ImageKind::Bmp
                              ? frames.first().convertToFormat(QImage::Format_RGB32)
                              : frames.first().convertToFormat(QImage::Format_ARGB32);
    // Has to agree with the extension chosen by relativePath(): the twin of a BMP is written as
    // PNG.
    const ImageKind kind = scale == 1 ? image.kind : twinKind(image);
    QImageWriter writer(path, suffix(kind).toLatin1());
    if (!writer.write(pixels)) {
        *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

bool SkinWriter::writeCollection(const QVector<SkinImage>& images, QString* error) const
{
    // QSaveFile collects the text in a temporary file and replaces the old collection only in
    // commit().
    QSaveFile file(QDir(m_dir).filePath(QStringLiteral("resources.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n"
        << "<!-- Written by zabu-skin-painter (tools/skin-painter/README.md): change the painter, "
           "not this "
           "file. -->\n"
        << "<RCC version=\"1.0\">\n"
        << "  <qresource prefix=\"/Design\">\n"
        << "    <file alias=\"Defines\">Defines.xml</file>\n"
        << "  </qresource>\n";
    // A list rather than a set, so the prefixes keep the catalogue's order and the output stays
    // the same from run to run.
    QStringList prefixes;
    for (const SkinImage& image : images) {
        if (!prefixes.contains(prefixOf(image.resource)))
            prefixes.append(prefixOf(image.resource));
    }
    for (const QString& prefix : prefixes) {
        out << "  <qresource prefix=\"" << prefix << "\">\n";
        for (const SkinImage& image : images) {
            if (prefixOf(image.resource) != prefix)
                continue;
            // Qt finds a twin by its resource name: the alias followed by "@2x".
            for (const int scale : scales)
                out << "    <file alias=\"" << aliasOf(image.resource)
                    << (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) << "\">"
                    << relativePath(image, scale) << "</file>\n";
        }
        out << "  </qresource>\n";
    }
    out << "</RCC>\n";
    // Empties the stream's own buffer into the file; without it commit() could miss the end of the
    // text.
    out.flush();
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
