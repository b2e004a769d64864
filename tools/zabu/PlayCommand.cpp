/*
 * Plays a file on the audio device under a Qt event loop. run checks the numeric options before it
 * opens the file, starts the player, then sits in exec until the player stops or fails, or until a
 * timer sees the time limit or the interrupt flag. After the loop, the exit status comes from the
 * player's state.
 */
#include "PlayCommand.h"

#include "MixOptions.h"
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZSong.h"
#include "ZabuCli.h"

#include <QCoreApplication>
#include <QTime>
#include <QTimer>
#include <csignal>
#include <cstdio>

using namespace ZabuCli;

namespace {
const char Command[] = "play";
const char Usage[] =
    R"(Usage: zabu play FILE [--mix NAME | --mixfile F] [--level ELEMENT=VALUE]... [--seconds N]
Plays a multitrack file in real time through the audio device (SDL; SDL_AUDIODRIVER=disk writes
the output to SDL_DISKAUDIOFILE), printing the position once a second, until the end, until N
seconds of audio have been played, or until Ctrl-C. The mix is chosen as for "zabu render".
A track whose data ends before its header says plays to where it ends; the command then names
it and exits with status 1, as "zabu render" does.
  --repeat       loop the file (stop it with --seconds or Ctrl-C)
  --volume V     output volume from 0 to 1 (1)
  --rate HZ      open the device at this rate rather than its own)";

// A signal can arrive in the middle of any code, so the handler just sets this flag; the timer in
// run reads it and ends the event loop.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int)
{
    interrupted = 1;
}

// Cuts off instead of rounding: 75.48 s become 754 tenths and show as "1:15.4".
QString clock(double seconds)
{
    const int tenths = static_cast<int>(seconds * 10.0);
    return QString("%1:%2.%3")
        .arg(tenths / 600)
        .arg(tenths / 10 % 60, 2, 10, QChar('0'))
        .arg(tenths % 10);
}
} // namespace

int PlayCommand::run(const QStringList& args)
{
    QCommandLineParser parser;
    MixOptions mixOptions;
    mixOptions.addTo(parser);
    const QCommandLineOption seconds("seconds", "Seconds to play.", "N");
    const QCommandLineOption repeat("repeat", "Loop the file.");
    const QCommandLineOption volume("volume", "Output volume.", "V", "1");
    const QCommandLineOption rate("rate", "Device rate.", "HZ", "0");
    parser.addOptions({seconds, repeat, volume, rate});
    const int parsed = parse(parser, Command, args, Usage);
    if (parsed >= 0)
        return parsed;
    if (parser.positionalArguments().size() != 1)
        return fail(Command, QString("one FILE is needed\n") + Usage);
    bool ok = true;
    // Without --seconds the limit is -1, which the timer takes as no limit, and ok stays true from
    // above.
    const double limit = parser.isSet(seconds) ? parser.value(seconds).toDouble(&ok) : -1.0;
    if (!ok || (parser.isSet(seconds) && limit <= 0.0))
        return fail(Command, "--seconds needs a number above 0");
    const double gain = parser.value(volume).toDouble(&ok);
    if (!ok || gain < 0.0 || gain > 1.0)
        return fail(Command, "--volume needs a number from 0 to 1");
    ZPlaybackOptions output;
    output.rate = parser.value(rate).toInt(&ok);
    if (!ok || output.rate < 0)
        return fail(Command, "--rate needs a number of Hz");

    ZCtrlFile file;
    const int mixed = mixOptions.open(parser, file, Command);
    if (mixed >= 0)
        return mixed;

    // The player works on file, which is declared earlier and so is destroyed after it.
    ZAudioFilePlayer player(&file, nullptr);
    player.setOutputOptions(output);
    player.setVolume(gain);
    player.setRepeat(parser.isSet(repeat));
    player.play();
    // A failed start is seen in the state; going on would enter the event loop with nothing
    // playing.
    if (player.getState() != ZAPPlaying)
        return fail(Command, player.errorString(), Failed);
    const double length = QTime(0, 0).msecsTo(file.getFileLength()) / 1000.0;
    const int songRate = file.song()->rate();
    int printed = -1;
    // Updates within the same whole second are dropped. The test is for a change, not an increase,
    // so a repeat that jumps back to 0 prints again.
    QObject::connect(&player, &ZAudioFilePlayer::refreshDate, [&](double at) {
        if (static_cast<int>(at) == printed)
            return;
        printed = static_cast<int>(at);
        print(QString("%1 / %2").arg(clock(at), clock(length)));
        std::fflush(stdout);
    });
    QObject::connect(&player, &ZAudioFilePlayer::stopped, qApp, &QCoreApplication::quit);
    QObject::connect(&player, &ZAudioFilePlayer::failed, qApp, &QCoreApplication::quit);
    std::signal(SIGINT, onInterrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const double played = static_cast<double>(player.playbackStats().outputFrames) / songRate;
        if (interrupted || (limit > 0.0 && played >= limit))
            QCoreApplication::quit();
    });
    watch.start(10);
    QCoreApplication::exec();
    // From here a further Ctrl-C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
    // Statistics and state are taken before stop, so the report and the choice of exit status do
    // not depend on what stop changes.
    const ZPlaybackStats stats = player.playbackStats();
    const bool failed = player.getState() == ZAPError;
    player.stop();
    print(QString("played %1 s of audio at %2 Hz, %3 under-runs")
              .arg(static_cast<double>(stats.outputFrames) / songRate, 0, 'f', 1)
              .arg(stats.deviceRate)
              .arg(stats.underruns));
    return failed ? fail(Command, player.errorString(), Failed) : Ok;
}
