#include "ZPExportFormats.h"

#include <QFileInfo>
#include <QStringList>

namespace {
const ZPExportFormats::Format Formats[] = {
    {"WAV 16-bit (*.wav)", "wav", ZRenderer::Sample::Int16},
    {"WAV float (*.wav)", "wav", ZRenderer::Sample::Float},
    {"FLAC (*.flac)", "flac", ZRenderer::Sample::Int24},
    {"Ogg Vorbis (*.ogg)", "ogg", ZRenderer::Sample::Int24},
};
} // namespace

QString ZPExportFormats::filters()
{
    QStringList list;
    for (const Format& format : Formats)
        list << QLatin1String(format.filter);
    return list.join(QStringLiteral(";;"));
}

const ZPExportFormats::Format& ZPExportFormats::resolve(QString* path, const QString& chosenFilter)
{
    const Format* chosen = &Formats[0];
    for (const Format& format : Formats)
        if (chosenFilter == QLatin1String(format.filter))
            chosen = &format;
    const QString suffix = QFileInfo(*path).suffix().toLower();
    if (suffix == QLatin1String(chosen->suffix))
        return *chosen;
    for (const Format& format : Formats)
        if (suffix == QLatin1String(format.suffix))
            return format;
    *path += QLatin1Char('.') + QLatin1String(chosen->suffix);
    return *chosen;
}
