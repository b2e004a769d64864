/*
 * Packs images into one icon file in memory and saves it. encode() writes the directory while
 * collecting the frame bodies, then appends the bodies in the same order, which the stored offsets
 * depend on.
 */
#include "IcoWriter.h"

#include <QDataStream>
#include <QSaveFile>

namespace {

// One frame as a DIB: header, bottom-up BGRA rows, then the 1-bit AND mask (all zero: the
// alpha channel decides), each mask row padded to 32 bits.
QByteArray dib(const QImage& frame)
{
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // Whole 32-bit words per row, in bytes: a width of 16 gives 4, a width of 48 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The height is doubled because it counts the colour rows and the mask rows together.
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(w * h * 4 + maskStride * h) << qint32(0) << qint32(0) << quint32(0)
        << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
    }
    data.append(QByteArray(maskStride * h, '\0'));
    return data;
}

} // namespace

QByteArray IcoWriter::encode(const QVector<QImage>& frames)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(frames.size());
    QVector<QByteArray> bodies;
    // The first body follows the 6-byte header and one 16-byte entry per frame: 54 for three
    // frames.
    quint32 offset = 6 + 16 * frames.size();
    for (const QImage& frame : frames) {
        bodies.append(dib(frame));
        // Sizes of 256 are written as 0.
        out << quint8(frame.width() & 0xFF) << quint8(frame.height() & 0xFF) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(bodies.last().size()) << offset;
        offset += bodies.last().size();
    }
    for (const QByteArray& body : bodies)
        file.append(body);
    return file;
}

bool IcoWriter::write(const QString& path, const QVector<QImage>& frames, QString* error)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
    // untouched. On failure error is written to, so it must not be null.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(frames)) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
