#include "ZPFormats.h"

const QList<ZPFormats::Format>& ZPFormats::table()
{
    // No "cda": Linux has no such files (Windows shows stubs of that name for audio CD tracks).
    static const QList<Format> formats = {
        {QStringLiteral("zabu"), Kind::Multitrack}, {QStringLiteral("zbx"), Kind::Multitrack},
        {QStringLiteral("mp3"), Kind::Audio},       {QStringLiteral("wma"), Kind::Audio},
        {QStringLiteral("wav"), Kind::Audio},       {QStringLiteral("ogg"), Kind::Audio},
        {QStringLiteral("aiff"), Kind::Audio},      {QStringLiteral("aif"), Kind::Audio},
        {QStringLiteral("flac"), Kind::Audio},      {QStringLiteral("au"), Kind::Audio}};
    return formats;
}

QStringList ZPFormats::suffixes()
{
    QStringList list;
    for (const Format& format : table())
        list << format.suffix;
    return list;
}

// Kind::Multitrack, for instance, gives "zabu" and "zbx".
QStringList ZPFormats::suffixes(Kind kind)
{
    QStringList list;
    for (const Format& format : table())
        if (format.kind == kind)
            list << format.suffix;
    return list;
}

// Expects the bare suffix: "mp3" matches, ".mp3" or a whole path does not.
bool ZPFormats::isSupported(const QString& suffix)
{
    for (const Format& format : table())
        if (format.suffix == suffix)
            return true;
    return false;
}

// False covers both an audio suffix and an unknown one; isSupported() tells these two apart.
bool ZPFormats::isMultitrack(const QString& suffix)
{
    for (const Format& format : table())
        if (format.suffix == suffix)
            return format.kind == Kind::Multitrack;
    return false;
}

QString ZPFormats::patterns()
{
    QStringList list;
    for (const Format& format : table())
        list << QStringLiteral("*.") + format.suffix;
    return list.join(QLatin1Char(' '));
}
