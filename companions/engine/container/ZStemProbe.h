#ifndef ZSTEMPROBE_H
#define ZSTEMPROBE_H

#include <QByteArray>
#include <QString>

class QIODevice;

// Stem files are MP4 files whose stems' names and colours sit, as JSON, in a box "stem" under
// moov/udta. This finds that box by walking the box headers only (never the media data), so
// it is cheap on any file and safe on damaged ones.
namespace ZStemProbe {
// Larger stem boxes are refused: the JSON describes a handful of stems.
constexpr qint64 MaxStemBoxBytes = 1 << 20;

enum class Result
{
    Found,
    NoStemBox,
    NotMp4,
    Damaged
};

// The stem box's payload in json. Damaged: a box header runs past the end of the file or of
// its parent, or the stem box is too large; reason says which.
Result readStemBox(QIODevice* device, QByteArray* json, QString* reason);
Result readStemBox(const QString& path, QByteArray* json, QString* reason);
// ".stem.mp4" and ".stem.m4a" by name (any case); other ".mp4" and ".m4a" files by holding a
// stem box.
bool isStemFile(const QString& path);
} // namespace ZStemProbe

#endif
