#ifndef ZPEXPORTFORMATS_H
#define ZPEXPORTFORMATS_H

#include <QString>
#include <ZRenderer.h>

// The files a mix can be exported to, as the save dialog offers them: one filter each, WAV
// twice (16-bit and float samples).
class ZPExportFormats
{
public:
    struct Format
    {
        const char* filter; // as the dialog shows it, "Label (*.suffix)"
        const char* suffix;
        ZRenderer::Sample sample;
    };

    // The dialog's filters, separated by ";;".
    static QString filters();
    // The format of a path the dialog gave: its suffix decides, the chosen filter tells apart the
    // formats of one suffix; a path without a known suffix gets the chosen filter's, appended.
    static const Format& resolve(QString* path, const QString& chosenFilter);
};

#endif
