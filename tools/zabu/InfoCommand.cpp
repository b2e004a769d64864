#include "InfoCommand.h"

#include "ZEntryChecksum.h"
#include "ZSong.h"
#include "ZTrackDecoder.h"
#include "ZabuCli.h"

#include <vector>

using namespace ZabuCli;

namespace {
const char Command[] = "info";
const char Usage[] = R"(Usage: zabu info FILE [--check]
Prints the tags, media information, element tree, mixes and tracks of a multitrack file or
of a stem file (".stem.mp4": a master and stems, read as a multitrack file).
  --check   verify the checksum of every entry, decode every track (and the master mix)
            to its end and report problems; the exit status is 1 when an entry is damaged or
            a track does not decode, 2 when the file is refused)";

// Divides by at least 1, so a rate of 0 cannot divide by zero. 66150 frames at 44100 Hz give
// "1.500 s".
QString seconds(int64_t frames, int rate)
{
    return QString::number(static_cast<double>(frames) / std::max(1, rate), 'f', 3) + " s";
}

// Prints one line and then recurses into the children, so a parent comes before its members. index
// is a position in m.elements, not a track number; depth 0 indents by 2 spaces, depth 1 by 4.
void printElement(const ZSong& song, int index, int depth)
{
    const ZManifest& m = song.manifest();
    const ZElement& e = m.elements.at(index);
    QString line = QString(2 * depth + 2, ' ') + (e.group ? "group " : "track ") + e.name;
    line += QString("  level %1").arg(e.level);
    if (!e.color.isEmpty())
        line += "  colour " + e.color;
    if (e.improviseMin != -240 || e.improviseMax != 60)
        line += QString("  improvise %1..%2").arg(e.improviseMin).arg(e.improviseMax);
    if (!e.group) {
        // m.tracks lists the element indexes of the tracks, and trackInfos follows the order of
        // that list. With m.tracks holding 1 and 3, element 3 is track 1.
        const ZTrackInfo& info = song.trackInfos().at(m.tracks.indexOf(index));

        // Stream 1 of a stem file is the master, so stems start at stream 2: track 1 is shown as
        // audio stream 3.
        const int track = m.tracks.indexOf(index);
        line += QString("  [%1, %2, %3 ch, %4]")
                    .arg(song.isStemFile() ? QString("audio stream %1").arg(track + 2) : e.entry,
                         info.format)
                    .arg(info.channels)
                    .arg(seconds(info.frames, song.rate()));
    }
    print(line);
    for (int child : e.children)
        printElement(song, child, depth + 1);
}

void printSong(const QString& path, const ZSong& song)
{
    const ZManifest& m = song.manifest();
    print("File: " + path);
    print("Format version: " + m.version);
    print("Id: " + m.id);
    print("Title: " + m.title);
    print("Author: " + m.author);
    print("Album: " + m.album);
    print("Year: " + (m.year ? QString::number(m.year) : QString()));
    print("Style: " + m.style);
    print("Copyright: " + m.copyright);
    for (const auto& info : m.infos)
        print(info.first + ": " + info.second);
    print(QString("Mixing: ") + (m.canMixTracks ? "allowed" : "blocked by the artist"));
    print("Beat: " +
          (m.beat.isKnown() ? m.beat.tempoText() + " bpm, " + m.beat.metreText() : QString()));
    print(QString("Sample rate: %1 Hz").arg(song.rate()));
    print(QString("Length: %1 (%2 frames)")
              .arg(seconds(song.frames(), song.rate()))
              .arg(song.frames()));
    print("Elements:");
    for (int index : m.top)
        printElement(song, index, 0);
    print("Mixes:");
    for (const ZMix& mix : m.mixes) {
        QStringList levels;
        for (const auto& level : mix.levels)
            levels.append(QString("%1=%2").arg(level.first).arg(level.second));
        print("  " + mix.name + ": " + levels.join(", "));
    }
    if (!m.masterEntry.isEmpty())
        print("Master mix: " + m.masterEntry);
    if (song.isStemFile())
        print("Master mix: audio stream 1");
    if (!m.coverEntry.isEmpty())
        print("Cover: " + m.coverEntry);
}

// Decodes an open track to its end; empty when it is sound, else the problem.
QString checkDecoder(ZTrackDecoder& decoder)
{
    const int64_t declared = decoder.frames();
    std::vector<float> buffer(2 * ZTrackDecoder::ScratchFrames);
    int64_t decoded = 0;
    while (decoded < declared) {
        const int got = decoder.read(buffer.data(), ZTrackDecoder::ScratchFrames);
        // Without this stop a track that ends early would loop forever. If 1000 frames are
        // declared and 600 arrive, the result is "decodes 600 of 1000 frames".
        if (got <= 0)
            break;
        decoded += got;
    }
    if (decoded < declared)
        return QString("decodes %1 of %2 frames").arg(decoded).arg(declared);
    return QString();
}

// Returns the first problem found. The checksum is compared before decoding, so a damaged entry is
// reported as such rather than by the decoder error it may cause.
QString checkEntry(const ZSong& song, const QString& entry)
{
    const QString crc = ZEntryChecksum::verify(song.container(), entry);
    if (!crc.isEmpty())
        return crc;
    ZTrackDecoder decoder;
    QString reason;
    if (!decoder.openEntry(song.container(), entry, &reason))
        return reason;
    return checkDecoder(decoder);
}

// A stem file has no entries: each stream is decoded.
int checkStems(const QString& path, const ZSong& song)
{
    const ZManifest& m = song.manifest();
    int problems = 0;
    print("Check:");
    // One step past the last track stands for the master: with 4 stems, i runs from 0 to 4 and 4
    // is the master.
    for (int i = 0; i <= m.tracks.size(); ++i) {
        const bool master = i == m.tracks.size();
        const QString what =
            master ? QString("master mix") : "track \"" + m.elements.at(m.tracks.at(i)).name + "\"";
        ZTrackDecoder decoder;
        QString problem;
        // A failed open leaves its reason in problem; after a successful one the result of
        // decoding replaces problem.
        if (master ? song.openMaster(&decoder, &problem) : song.openTrack(i, &decoder, &problem))
            problem = checkDecoder(decoder);
        print("  " + what + ": " + (problem.isEmpty() ? "ok" : problem));
        if (!problem.isEmpty()) {
            // Called for its message on standard error; the returned code is dropped so that the
            // remaining streams are still checked.
            fail(Command, path + ": " + what + ": " + problem);
            ++problems;
        }
    }
    return problems ? Failed : Ok;
}
} // namespace

int InfoCommand::run(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption check("check", "Decodes every track.");
    parser.addOption(check);
    // A value of 0 or more is an exit status that ends the command; a negative one means go on.
    const int parsed = parse(parser, Command, args, Usage);
    if (parsed >= 0)
        return parsed;
    if (parser.positionalArguments().size() != 1)
        return fail(Command, QString("one FILE is needed\n") + Usage);
    const QString path = parser.positionalArguments().first();
    ZSong song;
    QString error;
    if (!song.loadPath(path, &error))
        return fail(Command, "cannot open " + path + ": " + error);
    printSong(path, song);
    if (!parser.isSet(check))
        return Ok;
    if (song.isStemFile())
        return checkStems(path, song);
    const ZManifest& m = song.manifest();
    QList<QPair<QString, QString>> entries;
    for (int index : m.tracks)
        entries.append({"track \"" + m.elements.at(index).name + "\"", m.elements.at(index).entry});
    if (!m.masterEntry.isEmpty())
        entries.append({"master mix", m.masterEntry});
    QStringList audio;
    for (const auto& entry : qAsConst(entries))
        audio.append(entry.second);
    QList<QPair<QString, QString>> others; // the checksum is all there is to check
    // Names ending in a slash are skipped, and audio entries are already in the first list.
    for (const QString& name : song.container().entryNames()) {
        if (!name.endsWith('/') && !audio.contains(name))
            others.append({"entry \"" + name + "\"", name});
    }
    int problems = 0;
    print("Check:");
    const QList<QPair<QString, QString>> all = entries + others;
    for (const auto& entry : all) {
        const QString problem = audio.contains(entry.second)
                                    ? checkEntry(song, entry.second)
                                    : ZEntryChecksum::verify(song.container(), entry.second);
        print("  " + entry.first + ": " + (problem.isEmpty() ? "ok" : problem));
        if (!problem.isEmpty()) {
            fail(Command, path + ": " + entry.first + ": " + problem);
            ++problems;
        }
    }
    return problems ? Failed : Ok;
}
