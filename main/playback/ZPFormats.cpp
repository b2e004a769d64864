#include "ZPFormats.h"

#include <QFileInfo>
#include <ZPPlaylistFormats.h>
#include <ZStemProbe.h>
#include <ZStemStream.h>

const QList<ZPFormats::Format>& ZPFormats::table()
{
    // No "cda": Linux has no such files (Windows shows stubs of that name for audio CD tracks).
    // No "ape": GStreamer decodes Monkey's Audio, but Debian has no encoder to make the test
    // file that would show it playing.
    static const QList<Format> formats = {
        {QStringLiteral("zabu"), Kind::Multitrack, QStringLiteral("application/x-zabu")},
        {QStringLiteral("zbx"), Kind::Multitrack, QStringLiteral("application/x-zabu")},
        {QStringLiteral("mp3"), Kind::Audio, QStringLiteral("audio/mpeg")},
        {QStringLiteral("wma"), Kind::Audio, QStringLiteral("audio/x-ms-wma")},
        {QStringLiteral("wav"), Kind::Audio, QStringLiteral("audio/x-wav")},
        {QStringLiteral("ogg"), Kind::Audio, QStringLiteral("audio/x-vorbis+ogg")},
        {QStringLiteral("aiff"), Kind::Audio, QStringLiteral("audio/x-aiff")},
        {QStringLiteral("aif"), Kind::Audio, QStringLiteral("audio/x-aiff")},
        {QStringLiteral("flac"), Kind::Audio, QStringLiteral("audio/flac")},
        {QStringLiteral("m4a"), Kind::MaybeStems, QStringLiteral("audio/mp4")},
        {QStringLiteral("mp4"), Kind::MaybeStems, QStringLiteral("audio/mp4")},
        {QStringLiteral("au"), Kind::Audio, QStringLiteral("audio/basic")},
        {QStringLiteral("opus"), Kind::Audio, QStringLiteral("audio/x-opus+ogg")},
        // Any Ogg audio, FLAC most often.
        {QStringLiteral("oga"), Kind::Audio, QStringLiteral("audio/ogg")},
        {QStringLiteral("aac"), Kind::Audio, QStringLiteral("audio/aac")},
        {QStringLiteral("wv"), Kind::Audio, QStringLiteral("audio/x-wavpack")},
        {QStringLiteral("mka"), Kind::Audio, QStringLiteral("audio/x-matroska")},
        {QStringLiteral("mpc"), Kind::Audio, QStringLiteral("audio/x-musepack")}};
    return formats;
}

QStringList ZPFormats::suffixes()
{
    QStringList list;
    for (const Format& format : table())
        list << format.suffix;
    return list;
}

QStringList ZPFormats::suffixes(Kind kind)
{
    QStringList list;
    for (const Format& format : table())
        if (format.kind == kind)
            list << format.suffix;
    return list;
}

const ZPFormats::Format* ZPFormats::find(const QString& suffix)
{
    for (const Format& format : table())
        if (format.suffix.compare(suffix, Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

bool ZPFormats::isSupported(const QString& suffix)
{
    return find(suffix) != nullptr;
}

bool ZPFormats::isDiscTrack(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cda"), Qt::CaseInsensitive) == 0;
}

bool ZPFormats::isStreamAddress(const QString& path)
{
    const QUrl url(path);
    return url.scheme().size() > 1 && !url.isLocalFile();
}

QUrl ZPFormats::playbackUrl(const QString& path)
{
    if (isStreamAddress(path))
        return QUrl(path);
    QUrl url = QUrl::fromLocalFile(path);
    const Format* format = find(QFileInfo(path).suffix());
    if (format && format->mimeType == QLatin1String("audio/x-aiff"))
        // GStreamer 1.22's decodebin may link aiffparse's pad after the parser, pulling the
        // file from a thread of its own, pushed its first buffer: the start stalls with no
        // error. Read through pushfile://, the file reaches it in the thread that links it.
        url.setScheme(QStringLiteral("pushfile"));
    return url;
}

bool ZPFormats::isMultitrackFile(const QString& path)
{
    if (isStreamAddress(path))
        return false;
    const Format* format = find(QFileInfo(path).suffix());
    return format && (format->kind == Kind::Multitrack ||
                      (format->kind == Kind::MaybeStems && ZStemProbe::isStemFile(path)));
}

QString ZPFormats::displayName(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    // "x.stem.mp4" is x's stem file.
    if (name.endsWith(QLatin1String(".stem"), Qt::CaseInsensitive) &&
        suffixes(Kind::MaybeStems).contains(info.suffix(), Qt::CaseInsensitive))
        return name.chopped(5);
    return name;
}

QString ZPFormats::patterns()
{
    QStringList list;
    for (const Format& format : table())
        list << QStringLiteral("*.") + format.suffix;
    return list.join(QLatin1Char(' '));
}

const QStringList& ZPFormats::mixSuffixes()
{
    static const QStringList suffixes = {QStringLiteral("zabumix"), QStringLiteral("zmx")};
    return suffixes;
}

bool ZPFormats::isMixFile(const QString& path)
{
    return mixSuffixes().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QString ZPFormats::mixPatterns()
{
    QStringList list;
    for (const QString& suffix : mixSuffixes())
        list << QStringLiteral("*.") + suffix;
    return list.join(QLatin1Char(' '));
}

QStringList ZPFormats::mimeTypes()
{
    QStringList list;
    for (const Format& format : table())
        if (!list.contains(format.mimeType))
            list << format.mimeType;
    return list << QStringLiteral("application/x-zabumix") << ZPPlaylistFormats::mimeTypes();
}

bool ZPFormats::canPractise(const QString& path)
{
    return !path.isEmpty() && !isStreamAddress(path) && QFileInfo(path).isFile() &&
           ZStemStream::fileSuffixes().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive) &&
           !isMultitrackFile(path);
}
