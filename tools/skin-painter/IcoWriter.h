#ifndef ICOWRITER_H
#define ICOWRITER_H

#include <QImage>
#include <QString>
#include <QVector>

// Writes a Windows icon file holding several sizes (32-bit frames with alpha); Qt's own ICO
// writer stores a single size only.
class IcoWriter
{
public:
    static bool write(const QString& path, const QVector<QImage>& frames, QString* error);
    static QByteArray encode(const QVector<QImage>& frames);
};

#endif
