#include "PackCommand.h"

#include "ZLevel.h"
#include "ZPacker.h"
#include "ZPathReason.h"
#include "ZStemConverter.h"
#include "ZabuCli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace ZabuCli;

namespace {
const char Command[] = "pack";
const char Usage[] = R"(Usage:
  zabu pack -o OUT.zabu [--title T] [--author A] [--album X] [--year N] [--style S] [--copyright C]
            [--info KEY=VALUE]... [--no-mixing] [--group NAME[:PARENT]]...
            --track NAME=FILE[:GROUP]... [--color ELEMENT=#RRGGBB]... [--level ELEMENT=VALUE]...
            [--mix "NAME:ELEMENT=VALUE,ELEMENT=VALUE"]... [--master FILE]
            [--improvise ELEMENT=MIN:MAX]... [--cover IMAGE] [--tempo BPM [--metre N/U]]
  zabu pack --manifest M.xml -o OUT.zabu
  zabu pack --from-stems FILE.stem.mp4 -o OUT.zabu

Packs audio files (FLAC, Ogg Vorbis, Opus, WAV, MP3; mono or stereo; one sample rate) into a
multitrack file with a new id. Every track must decode to its end.
  --group NAME[:PARENT]   a group, inside PARENT when given (top level otherwise)
  --track NAME=FILE[:GROUP]  a track, inside GROUP when given; at the top level, groups
                          come first, then tracks, each in the order given
  --level ELEMENT=VALUE   the element's default level, tenths of a dB (-240 silent .. 60)
  --mix "NAME:E=V,..."    a named mix; the first is the default mix. Elements a mix does
                          not name keep their default level
  --improvise E=MIN:MAX   the range improvised mixes choose the element's level from
  --no-mixing             the artist does not allow listeners to change the levels
  --tempo BPM             the song's tempo in beats per minute (20-400; decimals allowed)
  --metre N/U             its metre, N beats of 1/U note to the bar (4/4 when not given)
  --manifest M.xml        the whole description as a manifest (see docs/zabu-format.md) whose
                          entry attributes are paths of the files, relative to M.xml)
  --from-stems FILE       converts a stem file: its stems as 24-bit FLAC tracks with their
                          names and colours, its master as the master mix, tags and cover)";

struct Options
{
    QCommandLineOption out{{"o", "output"}, "Output file.", "OUT"};
    QCommandLineOption manifest{"manifest", "Source manifest.", "M.xml"};
    QCommandLineOption title{"title", "Title.", "T"};
    QCommandLineOption author{"author", "Author.", "A"};
    QCommandLineOption album{"album", "Album.", "X"};
    QCommandLineOption year{"year", "Year.", "N"};
    QCommandLineOption style{"style", "Style.", "S"};
    QCommandLineOption copyright{"copyright", "Copyright.", "C"};
    QCommandLineOption info{"info", "Media information.", "KEY=VALUE"};
    QCommandLineOption noMixing{"no-mixing", "Mixing blocked."};
    QCommandLineOption group{"group", "Group.", "NAME[:PARENT]"};
    QCommandLineOption track{"track", "Track.", "NAME=FILE[:GROUP]"};
    QCommandLineOption color{"color", "Colour.", "ELEMENT=#RRGGBB"};
    QCommandLineOption level{"level", "Default level.", "ELEMENT=VALUE"};
    QCommandLineOption mix{"mix", "Mix.", "NAME:ELEMENT=VALUE,..."};
    QCommandLineOption master{"master", "Master mix.", "FILE"};
    QCommandLineOption improvise{"improvise", "Improvise range.", "ELEMENT=MIN:MAX"};
    QCommandLineOption cover{"cover", "Cover image.", "IMAGE"};
    QCommandLineOption fromStems{"from-stems", "Stem file to convert.", "FILE"};
    QCommandLineOption tempo{"tempo", "Tempo.", "BPM"};
    QCommandLineOption metre{"metre", "Metre.", "N/U"};
};

// Builds the manifest from the options; false leaves the reason in error.
class ManifestBuilder
{
public:
    // Keeps references, so the parser and the options must outlive the builder, and the parser
    // must have parsed its arguments before build is called.
    ManifestBuilder(const QCommandLineParser& parser, const Options& o) : m_parser(parser), m_o(o)
    {
    }
    bool build(ZManifest* m);
    QString error;

private:
    bool addGroups(ZManifest* m);
    bool addTracks(ZManifest* m);
    bool setAttributes(ZManifest* m);
    bool addMixes(ZManifest* m);
    bool setBeat(ZManifest* m);
    bool element(const ZManifest& m, const QString& name, int* index);
    bool bad(const QString& reason)
    {
        error = reason;
        return false;
    }

    const QCommandLineParser& m_parser;
    const Options& m_o;
};

// index is negative when the name is unknown and must be used only after a true result.
bool ManifestBuilder::element(const ZManifest& m, const QString& name, int* index)
{
    *index = m.indexOf(name);
    return *index >= 0 || bad(QString("no element named \"%1\"").arg(name));
}

bool ManifestBuilder::build(ZManifest* m)
{
    m->title = m_parser.value(m_o.title);
    m->author = m_parser.value(m_o.author);
    m->album = m_parser.value(m_o.album);
    m->style = m_parser.value(m_o.style);
    m->copyright = m_parser.value(m_o.copyright);
    if (m_parser.isSet(m_o.year)) {
        bool ok = false;
        m->year = m_parser.value(m_o.year).toUInt(&ok);
        if (!ok)
            return bad("--year needs a number");
    }
    for (const QString& text : m_parser.values(m_o.info)) {
        QPair<QString, QString> pair;
        if (!splitPair(text, &pair))
            return bad(QString("--info needs KEY=VALUE, not \"%1\"").arg(text));
        m->infos.append(pair);
    }
    m->canMixTracks = !m_parser.isSet(m_o.noMixing);
    m->masterEntry = m_parser.value(m_o.master);
    m->coverEntry = m_parser.value(m_o.cover);
    return addGroups(m) && addTracks(m) && setAttributes(m) && addMixes(m) && setBeat(m);
}

bool ManifestBuilder::setBeat(ZManifest* m)
{
    if (!m_parser.isSet(m_o.tempo))
        return !m_parser.isSet(m_o.metre) || bad("--metre needs --tempo");
    if (!ZBeat::parseTempo(m_parser.value(m_o.tempo), &m->beat.bpm))
        return bad(QString("--tempo needs beats per minute in 20-400, not \"%1\"")
                       .arg(m_parser.value(m_o.tempo)));
    if (m_parser.isSet(m_o.metre) &&
        !ZBeat::parseMetre(m_parser.value(m_o.metre), &m->beat.beatsPerBar, &m->beat.beatUnit))
        return bad(QString("--metre needs N/U such as 4/4 or 6/8, not \"%1\"")
                       .arg(m_parser.value(m_o.metre)));
    return true;
}

// Repeats passes over the groups still waiting for a parent. With --group Kick:Drums --group
// Drums, the first pass skips Kick and adds Drums, and the second adds Kick.
bool ManifestBuilder::addGroups(ZManifest* m)
{
    QList<QPair<QString, QString>> pending; // name, parent
    for (const QString& text : m_parser.values(m_o.group)) {
        // The first colon splits, so a group name cannot hold one: "A:B:C" is group A inside a
        // parent named "B:C".
        const int colon = text.indexOf(':');
        pending.append(
            {colon < 0 ? text : text.left(colon), colon < 0 ? QString() : text.mid(colon + 1)});
    }
    // Parents may be declared after their children: add whatever has its parent in place.
    while (!pending.isEmpty()) {
        bool progress = false;
        for (int i = 0; i < pending.size(); ++i) {
            // A negative value means the top level, but also a parent that is not found; the next
            // test tells the two apart by the parent's name.
            const int parent = pending[i].second.isEmpty() ? -1 : m->indexOf(pending[i].second);
            if (!pending[i].second.isEmpty() && parent < 0)
                continue;
            ZElement group;
            group.group = true;
            group.name = pending[i].first;
            if (!m->addElement(group, parent))
                return bad(QString("the group name \"%1\" is empty or used twice").arg(group.name));
            // The next group slides into slot i, so i steps back to keep the loop from passing
            // over it.
            pending.removeAt(i--);
            progress = true;
        }
        // A pass that adds nothing can never be followed by one that does. This ends the loop for
        // a missing parent and for a circle such as A:B with B:A.
        if (!progress)
            return bad(QString("group \"%1\": no group named \"%2\"")
                           .arg(pending[0].first, pending[0].second));
    }
    return true;
}

bool ManifestBuilder::addTracks(ZManifest* m)
{
    for (const QString& text : m_parser.values(m_o.track)) {
        QPair<QString, QString> pair;
        if (!splitPair(text, &pair) || pair.second.isEmpty())
            return bad(QString("--track needs NAME=FILE[:GROUP], not \"%1\"").arg(text));
        ZElement track;
        track.name = pair.first;
        track.entry = pair.second;
        int parent = -1;
        // FILE may hold colons itself: only a known group name after the last one counts.
        const int colon = pair.second.lastIndexOf(':');
        // indexOf also finds tracks added before, hence the group test below. "kick.wav:Drums"
        // gives kick.wav in group Drums, while in "C:/kick.wav" the text after the colon names no
        // element, so the whole stays the path.
        if (colon > 0 && m->indexOf(pair.second.mid(colon + 1)) >= 0) {
            parent = m->indexOf(pair.second.mid(colon + 1));
            if (!m->elements.at(parent).group)
                return bad(QString("track \"%1\": \"%2\" is not a group")
                               .arg(track.name, pair.second.mid(colon + 1)));
            track.entry = pair.second.left(colon);
        }
        if (!m->addElement(track, parent))
            return bad(QString("the track name \"%1\" is empty or used twice").arg(track.name));
    }
    return !m->tracks.isEmpty() || bad("at least one --track is needed");
}

bool ManifestBuilder::setAttributes(ZManifest* m)
{
    // Static, so the patterns are built once. A colour needs six hex digits: "#FF8000" passes,
    // "#F80" does not.
    static const QRegularExpression colorRe("^#[0-9A-Fa-f]{6}$");
    static const QRegularExpression rangeRe("^(-?\\d+):(-?\\d+)$");
    int index = 0;
    QPair<QString, QString> pair;
    for (const QString& text : m_parser.values(m_o.color)) {
        if (!splitPair(text, &pair) || !colorRe.match(pair.second).hasMatch())
            return bad(QString("--color needs ELEMENT=#RRGGBB, not \"%1\"").arg(text));
        if (!element(*m, pair.first, &index))
            return false;
        m->elements[index].color = pair.second;
    }
    for (const QString& text : m_parser.values(m_o.level)) {
        int level = 0;
        if (!splitPair(text, &pair) || !parseLevel(pair.second, &level))
            return bad(QString("--level needs ELEMENT=VALUE with VALUE in -240..60, not \"%1\"")
                           .arg(text));
        if (!element(*m, pair.first, &index))
            return false;
        m->elements[index].level = level;
    }
    for (const QString& text : m_parser.values(m_o.improvise)) {
        int low = 0, high = 0;
        // The range is matched even after a failed split, so split is tested first and whatever
        // pair holds then does not count. "Bass=-60:20" gives low -60 and high 20; equal ends are
        // accepted.
        const bool split = splitPair(text, &pair);
        const QRegularExpressionMatch range = rangeRe.match(pair.second);
        if (!split || !range.hasMatch() || !parseLevel(range.captured(1), &low) ||
            !parseLevel(range.captured(2), &high) || low > high)
            return bad(
                QString("--improvise needs ELEMENT=MIN:MAX within -240..60, not \"%1\"").arg(text));
        if (!element(*m, pair.first, &index))
            return false;
        m->elements[index].improviseMin = low;
        m->elements[index].improviseMax = high;
    }
    return true;
}

bool ManifestBuilder::addMixes(ZManifest* m)
{
    for (const QString& text : m_parser.values(m_o.mix)) {
        const int colon = text.indexOf(':');
        ZMix mix;
        // Without a colon, left(-1) copies the whole text; the test below rejects that as well as
        // a colon at 0, which would give an empty name.
        mix.name = text.left(colon);
        if (colon <= 0)
            return bad(QString("--mix needs \"NAME:ELEMENT=VALUE,...\", not \"%1\"").arg(text));
        // Mixes are selected by name, so a second one with the same name could not be told apart.
        for (const ZMix& other : qAsConst(m->mixes)) {
            if (other.name == mix.name)
                return bad(QString("the mix name \"%1\" is used twice").arg(mix.name));
        }
        // Empty parts are dropped, so "Soft:Bass=-60,,Kick=0," yields two items, and "Plain:"
        // yields a mix without levels of its own.
        const QStringList items = text.mid(colon + 1).split(',', Qt::SkipEmptyParts);
        for (const QString& item : items) {
            QPair<QString, QString> pair;
            int level = 0, index = 0;
            if (!splitPair(item.trimmed(), &pair) || !parseLevel(pair.second, &level))
                return bad(QString("mix \"%1\": \"%2\" is not ELEMENT=VALUE in -240..60")
                               .arg(mix.name, item));
            if (!element(*m, pair.first, &index))
                return false;
            // Levels go under the element's name; index serves just to prove that the element
            // exists.
            mix.levels.append({pair.first, level});
        }
        m->mixes.append(mix);
    }
    return true;
}

// Makes the entries of a source manifest paths relative to its folder.
void resolvePaths(ZManifest* m, const QDir& dir)
{
    for (int index : qAsConst(m->tracks))
        m->elements[index].entry = dir.absoluteFilePath(m->elements[index].entry);
    // For an empty name absoluteFilePath returns the folder itself, which would turn an absent
    // master into a path; the cover is guarded for the same reason.
    if (!m->masterEntry.isEmpty())
        m->masterEntry = dir.absoluteFilePath(m->masterEntry);
    if (!m->coverEntry.isEmpty())
        m->coverEntry = dir.absoluteFilePath(m->coverEntry);
}
} // namespace

int PackCommand::run(const QStringList& args)
{
    QCommandLineParser parser;
    Options o;
    parser.addOptions({o.out,       o.manifest,  o.title, o.author,   o.album,     o.year,
                       o.style,     o.copyright, o.info,  o.noMixing, o.group,     o.track,
                       o.color,     o.level,     o.mix,   o.master,   o.improvise, o.cover,
                       o.fromStems, o.tempo,     o.metre});
    const int parsed = parse(parser, Command, args, Usage);
    if (parsed >= 0)
        return parsed;
    if (!parser.positionalArguments().isEmpty())
        return fail(Command,
                    "unexpected argument \"" + parser.positionalArguments().first() + "\"");
    if (!parser.isSet(o.out))
        return fail(Command, "-o OUT.zabu is needed");
    if (parser.isSet(o.fromStems)) {
        ZStemConverter converter;
        if (!converter.convert(parser.value(o.fromStems), parser.value(o.out)))
            return fail(Command, parser.value(o.fromStems) + ": " + converter.errorString(),
                        converter.badInput() ? BadInput : Failed);
        print(QString("%1: from %2, id %3")
                  .arg(parser.value(o.out), parser.value(o.fromStems), converter.id()));
        return Ok;
    }
    ZManifest manifest;
    if (parser.isSet(o.manifest)) {
        QFile file(parser.value(o.manifest));
        const QString unusable = ZPathReason::forReading(file.fileName());
        if (!unusable.isEmpty())
            return fail(Command, "cannot read " + file.fileName() + ": " + unusable);
        if (!file.open(QIODevice::ReadOnly))
            return fail(Command, "cannot read " + file.fileName() + ": " + file.errorString());
        QString error;
        if (!manifest.parse(file.read(ZManifest::MaxBytes + 1), &error, ZManifest::Kind::Source))
            return fail(Command, file.fileName() + ": " + error);
        resolvePaths(&manifest, QFileInfo(file.fileName()).absoluteDir());
    } else {
        ManifestBuilder builder(parser, o);
        if (!builder.build(&manifest))
            return fail(Command, builder.error);
    }
    ZPacker packer;
    if (!packer.pack(manifest, parser.value(o.out)))
        return fail(Command, packer.errorString(), packer.badInput() ? BadInput : Failed);
    print(QString("%1: %2 tracks, id %3")
              .arg(parser.value(o.out))
              .arg(manifest.tracks.size())
              .arg(packer.id()));
    return Ok;
}
