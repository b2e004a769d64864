// Build step: writes the desktop entry from its template with the MIME types of the formats
// table, so the file manager offers the player exactly what it opens.
#include <QFile>
#include <QSaveFile>
#include <ZPFormats.h>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    QByteArray text = in.readAll();
    text.replace("@MIME_TYPES@", ZPFormats::mimeTypes().join(QLatin1Char(';')).toUtf8() + ';');
    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
