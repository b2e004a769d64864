#include "ZPPlaylistFile.h"

#include "ZPM3u.h"
#include "ZPPlaylistFormats.h"
#include "ZPPls.h"
#include "ZPXspf.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTextCodec>

namespace {
// Plain M3U and PLS predate UTF-8 and are traditionally Latin-1: a text that is not valid UTF-8
// as a whole is taken as Latin-1, so one stray byte does not turn into a replacement character.
// A sequence cut off by the end counts as invalid too. M3U8 promises UTF-8.
QString decode(const QByteArray& bytes, ZPPlaylistFormats::Kind kind)
{
    QTextCodec::ConverterState state;
    QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const bool utf8 = state.invalidChars == 0 && state.remainingChars == 0;
    if (!utf8 && kind != ZPPlaylistFormats::Kind::M3u8)
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
} // namespace

bool ZPPlaylistFile::read(const QString& fileName, QVector<ZPPlaylistEntry>* entries,
                          QString* error)
{
    const ZPPlaylistFormats::Format* format = ZPPlaylistFormats::find(fileName);
    if (!format) {
        *error = QObject::tr("not a kind of playlist the player reads");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    if (bytes.size() > MaxBytes) {
        *error = QObject::tr("the file is larger than %1 MiB").arg(MaxBytes / (1024 * 1024));
        return false;
    }
    const QString folder = QFileInfo(fileName).absolutePath();
    switch (format->kind) {
    case ZPPlaylistFormats::Kind::M3u:
    case ZPPlaylistFormats::Kind::M3u8:
        *entries = ZPM3u::parse(decode(bytes, format->kind), folder);
        return true;
    case ZPPlaylistFormats::Kind::Pls:
        *entries = ZPPls::parse(decode(bytes, format->kind), folder);
        return true;
    case ZPPlaylistFormats::Kind::Xspf:
        entries->clear();
        return ZPXspf::parse(bytes, folder, entries, error);
    }
    return false;
}
