/*
 * Picks the sub-command from the first argument and passes it the rest; its return value becomes
 * the exit status of the process. Help and version requests are answered here, and anything else
 * is bad input.
 */
#include "InfoCommand.h"
#include "PackCommand.h"
#include "PlayCommand.h"
#include "RenderCommand.h"
#include "ZabuCli.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const char Usage[] = R"(Usage: zabu COMMAND [options]
Makes, checks and renders multitrack files (.zabu, .zbx).

Commands:
  pack     pack audio tracks, groups and mixes into a multitrack file
  info     show what a multitrack file holds; --check decodes every track
  render   mix a multitrack file down to a WAV or FLAC file
  play     play a multitrack file in real time through the audio device

"zabu COMMAND --help" describes each command; "zabu --version" prints the version. Levels are tenths of a dB from -240
(silent) to 60. Exit status: 0 done, 1 failed, 2 bad input.)";
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // takeFirst also removes the name, so a sub-command sees only its own arguments. With no
    // arguments the command stays empty and matches none of the tests below.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == "pack")
        return PackCommand::run(args);
    if (command == "info")
        return InfoCommand::run(args);
    if (command == "render")
        return RenderCommand::run(args);
    if (command == "play")
        return PlayCommand::run(args);
    if (command == "--help" || command == "-h" || command == "help") {
        ZabuCli::print(Usage);
        return ZabuCli::Ok;
    }
    if (command == "--version" || command == "-v" || command == "version") {
        // Two adjacent literals joined at compile time, so ZABU_VERSION must expand to a quoted
        // string.
        ZabuCli::print("zabu " ZABU_VERSION);
        return ZabuCli::Ok;
    }
    // Usage printed for a missing or unknown command goes to standard error with status 2, whereas
    // requested help goes to standard output with status 0.
    std::fprintf(stderr, "%s\n",
                 command.isEmpty()
                     ? Usage
                     : qPrintable("zabu: unknown command \"" + command + "\"\n" + Usage));
    return ZabuCli::BadInput;
}
