// Fuzzes the M3U reader: the bytes are a playlist's text, parsed directly and read back from
// files of both suffixes (Latin-1 fallback for ".m3u", UTF-8 only for ".m3u8").
#include "ZPM3u.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        __builtin_trap(); // the temporary folder must take the input
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const QStringList parsed = ZPM3u::parse(text, dir.path());
    if (parsed.size() > text.count(QLatin1Char('\n')) + 1)
        __builtin_trap(); // at most one path per line

    QStringList paths;
    QString error;
    if (!ZPM3u::read(writeFile(dir.filePath(QStringLiteral("a.m3u")), bytes), &paths, &error))
        __builtin_trap();
    if (!ZPM3u::read(writeFile(dir.filePath(QStringLiteral("a.m3u8")), bytes), &paths, &error))
        __builtin_trap();
    // Clean UTF-8 without carriage returns or a byte-order mark reads as it parses.
    const bool plain = state.invalidChars == 0 && state.remainingChars == 0 &&
                       !bytes.contains('\r') && !text.startsWith(QChar(0xFEFF));
    if (plain && paths != parsed)
        __builtin_trap();
    return 0;
}
