#ifndef SKINWRITER_H
#define SKINWRITER_H

#include "SkinCatalog.h"

#include <QString>

// Writes the skin into the resource folder: every image under images/, each with its "@2x"
// twin painted at scale 2, and the resource collection that registers them (plus the design
// description) under their resource names.
class SkinWriter
{
public:
    explicit SkinWriter(const QString& resourceDir);

    bool write(QString* error) const;
    // The scales every image is painted at.
    static constexpr int scales[] = {1, 2};
    // The file of an image at a scale, relative to the resource folder.
    static QString relativePath(const SkinImage& image, int scale = 1);

private:
    static ImageKind twinKind(const SkinImage& image);
    bool writeImage(const SkinImage& image, int scale, QString* error) const;
    bool writeCollection(const QVector<SkinImage>& images, QString* error) const;

    QString m_dir;
};

#endif
