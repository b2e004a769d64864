#include "RenderCommand.h"

#include "MixOptions.h"
#include "ZCtrlFile.h"
#include "ZPathReason.h"
#include "ZRenderer.h"
#include "ZSong.h"
#include "ZabuCli.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

using namespace ZabuCli;

namespace {
const char Command[] = "render";
const char Usage[] =
    R"(Usage: zabu render FILE [--mix NAME | --mixfile F] [--level ELEMENT=VALUE]... -o OUT.wav|.flac|.ogg
Mixes a multitrack file (or a stem file) down offline: the default mix unless --mix names one
of the file's mixes or --mixfile a mix file of it; each --level then sets one element (tenths
of a dB, -240 silent .. 60). A mix in which every track is silent is refused.
  --master       the file's master mix instead of a mix of its tracks
  --tempo T      the song's speed, 0.5 .. 1.5, its pitch kept (1)
  --pitch S      its pitch in semitones, -12 .. 12 (cents as the fraction), its
                 tempo kept (0)
  --bits 16|24   sample size of a WAV or FLAC output (24)
  --float        float samples in a WAV output
  --quality Q    Ogg Vorbis quality, 0 (smallest) .. 1 (best) (0.5)
  --threads N    decoding and mixing threads (one per core, at most 16; one
                 when every track is uncompressed PCM)
  --block FRAMES frames mixed at a time, at most (16384)
  --from T       render from this time of the song on (M:SS.S or seconds)
  --to T         render up to this time (the song's end, or a mix file's loop)
A mix file's loop, when it keeps one, is the part rendered unless --from or --to is given.)";
// The part of the song --from and --to name, as a loop rendered once; -1 when fine, else the
// exit code.
int setSpan(const QCommandLineParser& parser, const QCommandLineOption& from,
            const QCommandLineOption& to, const ZSong& song, ZPractice* practice)
{
    if (!parser.isSet(from) && !parser.isSet(to))
        return -1;
    const double length = static_cast<double>(song.frames()) / song.rate();
    double start = 0.0;
    double end = length;
    if (parser.isSet(from) && !parseTime(parser.value(from), &start))
        return fail(Command, "--from needs a time such as 1:02.5 or 62.5");
    if (parser.isSet(to) && !parseTime(parser.value(to), &end))
        return fail(Command, "--to needs a time such as 1:10 or 70");
    if (start >= end || start >= length)
        return fail(
            Command,
            QString("--from must come before --to, within the song's %1 s").arg(length, 0, 'f', 3));
    practice->loopFrom = start;
    practice->loopTo = std::min(end, length);
    return -1;
}
} // namespace

int RenderCommand::run(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption out({"o", "output"}, "Output file.", "OUT");
    const QCommandLineOption bits("bits", "Sample size.", "16|24", "24");
    const QCommandLineOption floats("float", "Float samples.");
    const QCommandLineOption quality("quality", "Ogg Vorbis quality.", "Q", "0.5");
    const QCommandLineOption threads("threads", "Decoding and mixing threads.", "N", "0");
    const QCommandLineOption block("block", "Frames per block.", "FRAMES", "16384");
    const QCommandLineOption master("master", "The master mix.");
    const QCommandLineOption tempo("tempo", "Speed, the pitch kept.", "T", "1");
    const QCommandLineOption pitch("pitch", "Pitch in semitones, the tempo kept.", "S", "0");
    const QCommandLineOption from("from", "Start of the part rendered.", "T");
    const QCommandLineOption to("to", "End of the part rendered.", "T");
    const MixOptions mixOptions;
    mixOptions.addTo(parser);
    parser.addOptions({out, bits, floats, quality, threads, block, master, tempo, pitch, from, to});
    const int parsed = parse(parser, Command, args, Usage);
    if (parsed >= 0)
        return parsed;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(out))
        return fail(Command, QString("FILE and -o OUT are needed\n") + Usage);
    ZRenderer::Options options;
    bool ok = false;
    const int bitCount = parser.value(bits).toInt(&ok);
    if (!ok || (bitCount != 16 && bitCount != 24))
        return fail(Command, "--bits must be 16 or 24");
    if (parser.isSet(floats) && parser.isSet(bits))
        return fail(Command, "--float and --bits exclude each other");
    options.sample = parser.isSet(floats) ? ZRenderer::Sample::Float
                     : bitCount == 16     ? ZRenderer::Sample::Int16
                                          : ZRenderer::Sample::Int24;
    options.vorbisQuality = parser.value(quality).toDouble(&ok);
    if (!ok || options.vorbisQuality < 0.0 || options.vorbisQuality > 1.0)
        return fail(Command, "--quality needs a number from 0 to 1");
    options.threads = parser.value(threads).toInt(&ok);
    if (!ok || options.threads < 0)
        return fail(Command, "--threads needs a number");
    options.master = parser.isSet(master);
    options.blockFrames = parser.value(block).toInt(&ok);
    if (!ok || options.blockFrames < 64 || options.blockFrames > (1 << 20))
        return fail(Command, "--block needs a number of frames from 64 to 1048576");
    options.practice.tempo = parser.value(tempo).toDouble(&ok);
    if (!ok || options.practice.tempo < ZPractice::MinTempo ||
        options.practice.tempo > ZPractice::MaxTempo)
        return fail(Command, "--tempo needs a number from 0.5 to 1.5");
    options.practice.pitch = parser.value(pitch).toDouble(&ok);
    if (!ok || options.practice.pitch < ZPractice::MinPitch ||
        options.practice.pitch > ZPractice::MaxPitch)
        return fail(Command, "--pitch needs a number of semitones from -12 to 12");

    const QString refused = ZRenderer::formatProblem(parser.value(out), options.sample);
    if (!refused.isEmpty())
        return fail(Command, refused);
    const QString unusable = ZPathReason::forWriting(parser.value(out));
    if (!unusable.isEmpty())
        return fail(Command, "cannot write " + parser.value(out) + ": " + unusable);
    ZCtrlFile file;
    const int mixed = mixOptions.open(parser, file, Command);
    if (mixed >= 0)
        return mixed;
    const QVector<float> gains = file.trackGainValues();
    if (!options.master &&
        std::all_of(gains.begin(), gains.end(), [](float g) { return g <= 0.0f; }))
        return fail(Command, "every track is silent in this mix: nothing to render");

    // A mix file's loop, unless --from or --to give the part.
    const ZPractice kept = file.practice();
    options.practice.loopFrom = kept.loopFrom;
    options.practice.loopTo = kept.loopTo;
    const int spanned = setSpan(parser, from, to, *file.song(), &options.practice);
    if (spanned >= 0)
        return spanned;

    ZRenderer renderer;
    renderer.setOptions(options);
    QElapsedTimer timer;
    timer.start();
    if (!renderer.renderFile(*file.song(), gains, parser.value(out)))
        return fail(Command, renderer.errorString(), Failed);
    const double peakDb = renderer.peak() > 0 ? 20.0 * std::log10(renderer.peak()) : -INFINITY;
    print(QString("%1: %2 s, peak %3 dBFS, %4 s to render")
              .arg(parser.value(out))
              .arg(static_cast<double>(renderer.frames()) / file.song()->rate(), 0, 'f', 3)
              .arg(peakDb, 0, 'f', 1)
              .arg(timer.elapsed() / 1000.0, 0, 'f', 2));
    return Ok;
}
