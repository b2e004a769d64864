// zabu-skin-painter: draws the player's skin images into the resource folder and writes the
// resource collection; with --preview / --preview-mini it composes mock-ups of the windows
// from the files already written, to look at.
#include "PreviewComposer.h"
#include "SkinWriter.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "zabu-skin-painter: %s\n", qPrintable(message));
    return 1;
}

bool savePreview(const QImage& preview, const QString& path, const PreviewComposer& composer,
                 QString* error)
{
    if (!composer.missing().isEmpty()) {
        *error = "missing images: " + composer.missing().join(' ');
        return false;
    }
    if (!preview.save(path, "PNG")) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Painting text needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the Zabu Player skin images.");
    parser.addHelpOption();
    parser.addPositionalArgument("resources", "The resource folder (main/resources).");
    const QCommandLineOption preview("preview", "Write a mock-up of the main window.", "png");
    const QCommandLineOption previewMini("preview-mini", "Write a mock-up of the compact window.",
                                         "png");
    parser.addOption(preview);
    parser.addOption(previewMini);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return fail("give the resource folder, see --help");
    const QString dir = parser.positionalArguments().first();

    QString error;
    if (!parser.isSet(preview) && !parser.isSet(previewMini)) {
        if (!SkinWriter(dir).write(&error))
            return fail(error);
        return 0;
    }
    const PreviewComposer composer(dir);
    if (parser.isSet(preview) &&
        !savePreview(composer.mainWindow(), parser.value(preview), composer, &error))
        return fail(error);
    if (parser.isSet(previewMini) &&
        !savePreview(composer.miniWindow(), parser.value(previewMini), composer, &error))
        return fail(error);
    return 0;
}
