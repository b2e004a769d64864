// Fuzzes the playlist readers: the bytes are a playlist's text, parsed directly as M3U and read
// back from files of every suffix (Latin-1 fallback for ".m3u", UTF-8 only for ".m3u8"; PLS;
// XSPF, which may refuse the bytes but must not crash).
#include "FuzzSetup.h"
#include "ZPM3u.h"
#include "ZPPlaylistFile.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const QVector<ZPPlaylistEntry> parsed = ZPM3u::parse(text, dir.path());
    if (parsed.size() > text.count(QLatin1Char('\n')) + 1)
        __builtin_trap(); // at most one path per line

    QVector<ZPPlaylistEntry> pls;
    QVector<ZPPlaylistEntry> xspf;
    QVector<ZPPlaylistEntry> entries;
    QString error;
    // Text lists are read whatever they hold; XML may be refused with a reason.
    if (!ZPPlaylistFile::read(writeFile(dir.filePath(QStringLiteral("a.pls")), bytes), &pls,
                              &error))
        __builtin_trap();
    if (!ZPPlaylistFile::read(writeFile(dir.filePath(QStringLiteral("a.xspf")), bytes), &xspf,
                              &error) &&
        error.isEmpty())
        __builtin_trap();
    if (!ZPPlaylistFile::read(writeFile(dir.filePath(QStringLiteral("a.m3u")), bytes), &entries,
                              &error))
        __builtin_trap();
    if (!ZPPlaylistFile::read(writeFile(dir.filePath(QStringLiteral("a.m3u8")), bytes), &entries,
                              &error))
        __builtin_trap();
    // Clean UTF-8 without carriage returns or a byte-order mark reads as it parses.
    const bool plain = state.invalidChars == 0 && state.remainingChars == 0 &&
                       !bytes.contains('\r') && !text.startsWith(QChar(0xFEFF));
    if (plain && entries.size() != parsed.size())
        __builtin_trap();
    for (int i = 0; plain && i < parsed.size(); ++i)
        if (entries.at(i).path != parsed.at(i).path || entries.at(i).title != parsed.at(i).title)
            __builtin_trap();
    return 0;
}
