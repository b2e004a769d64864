#ifndef SKINWRITER_H
#define SKINWRITER_H

#include "SkinCatalog.h"

#include <QString>

// Writes the skin into the resource folder: every image under images/, and the resource
// collection that registers them (plus the design description) under their resource names.
class SkinWriter
{
public:
    explicit SkinWriter(const QString& resourceDir);

    bool write(QString* error) const;
    // The file of an image, relative to the resource folder.
    static QString relativePath(const SkinImage& image);

private:
    bool writeImage(const SkinImage& image, QString* error) const;
    bool writeCollection(const QVector<SkinImage>& images, QString* error) const;

    QString m_dir;
};

#endif
