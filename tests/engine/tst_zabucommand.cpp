// The zabu command line as people and scripts use it: exit statuses, messages, and the demo
// song the build packs with it.
#include "ZCtrlFile.h"
#include "ZSong.h"
#include "ZTestSongs.h"
#include "ZTestStems.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>
#include <sys/file.h>
#include <sys/resource.h>

using namespace ZTestSongs;

namespace {
// What one run of the command gave. The two negative codes are no exit status of the tool, so a
// run that hung or crashed cannot pass for one that refused its input with 1 or 2.
struct Result
{
    // Stays -1 when the process did not start or did not finish in time; -2 means that it crashed
    // or was killed by a signal.
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool and waits for it. The default environment is evaluated at each call, so a variable
// that initTestCase() sets with qputenv() reaches the commands run after it.
Result zabu(const QStringList& args,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    // The arguments go to the process as a list, with no shell between, so paths and mix names
    // need no quoting.
    process.start(ZABU_TOOL, args);
    Result r;
    // A tool that hangs is given 60 seconds; the QProcess destructor then kills it, and the caller
    // sees code -1 with both texts empty.
    if (!process.waitForFinished(60000))
        return r;
    // The exit code has a meaning only after a normal exit, so a death by signal, such as the file
    // size limit set in initTestCase(), is told apart here.
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    r.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

// Rewrites the 36-bit total-sample count of a FLAC file's STREAMINFO block.
bool claimFrames(const QString& flac, qint64 frames)
{
    QFile file(flac);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The audio frames are left as they are: only the header's claim changes, so the stream still
    // decodes to its real length.
    QByteArray bytes = file.readAll();
    // STREAMINFO is the first metadata block, and the count ends at byte 25: 4 bytes of magic, 4
    // of block header, 10 of block and frame sizes, then 28 bits of rate, channels and sample size
    // before the 36 bits.
    if (!bytes.startsWith("fLaC") || bytes.size() < 26)
        return false;
    // Byte 21 is shared: its high half belongs to the sample size and is kept, its low half takes
    // the top 4 bits of the count.
    bytes[21] = char((bytes[21] & 0xF0) | ((frames >> 32) & 0x0F));
    // The other 32 bits follow, highest byte first: 100,000,000 is 0x05F5E100, so bytes 22 to 25
    // become 05 F5 E1 00 and the half byte before them 0.
    for (int i = 0; i < 4; ++i)
        bytes[22 + i] = char((frames >> (24 - 8 * i)) & 0xFF);
    // readAll() left the position at the end, so it goes back to the start; the size is unchanged,
    // and the old bytes are fully overwritten.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// What a test leaves beside an output before the command runs.
enum Planted
{
    // A file that no process holds locked, as a killed run leaves it; the next run for the same
    // target must remove it.
    StaleFile,
    // A symbolic link to a file whose contents must survive the run.
    LinkToVictim,
    // A folder with a file in it, so removing it takes more than a plain rmdir.
    StaleFolder,
    // A file locked with flock(), as one a running command still writes to; it must be left alone.
    FileInUse
};

// Offset of a stored entry's local header in a ZIP file, -1 when absent.
int localHeader(const QByteArray& zip, const QByteArray& name)
{
    // Each signature is tried, and the name, which starts 30 bytes into a local header, settles
    // it. Only as many bytes as name has are compared, so name must not be the beginning of an
    // earlier entry's name.
    for (int at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        if (zip.mid(at + 30, name.size()) == name)
            return at;
    }
    return -1;
}

// Offset of an entry's data (compressed or not) in a ZIP file, -1 when absent.
int entryData(const QByteArray& zip, const QByteArray& name)
{
    const int at = localHeader(zip, name);
    if (at < 0)
        return -1;
    // The name and an extra field lie between the fixed 30 bytes and the data, their lengths at 26
    // and 28 as 16-bit little-endian numbers. For b.wav without an extra field that is 30 + 5 + 0
    // = 35 bytes after the header's start.
    return at + 30 + (uchar(zip[at + 26]) | uchar(zip[at + 27]) << 8) +
           (uchar(zip[at + 28]) | uchar(zip[at + 29]) << 8);
}

// The compression method is the 16-bit little-endian number at byte 8 of the local header: 8 is
// deflate, 0 is stored. An entry that is absent counts as not deflated.
bool isDeflated(const QByteArray& zip, const QByteArray& name)
{
    const int at = localHeader(zip, name);
    return at >= 0 && zip[at + 8] == 8 && zip[at + 9] == 0;
}

// Flips the CRC-32 the local header and the central directory record for an entry.
bool breakCrc(QByteArray* zip, const QByteArray& name)
{
    const int local = localHeader(*zip, name);
    int central = -1;
    // A central directory record has its own signature and keeps the name 46 bytes in; the last
    // match is the one used.
    for (int at = zip->indexOf("PK\x01\x02"); at >= 0; at = zip->indexOf("PK\x01\x02", at + 4)) {
        if (zip->mid(at + 46, name.size()) == name)
            central = at;
    }
    // Both records must be found before either is touched, so on failure the ZIP stays as it was.
    if (local < 0 || central < 0)
        return false;
    // Both copies are inverted alike, so they still agree with each other and only a checksum over
    // the entry's bytes can show the damage. An inverted byte differs from the old one whatever
    // its value.
    for (int i = 0; i < 4; ++i) {
        (*zip)[local + 14 + i] = char(~(*zip)[local + 14 + i]);
        (*zip)[central + 16 + i] = char(~(*zip)[central + 16 + i]);
    }
    return true;
}

// The smallest manifest the tests use: one track, A, at the top level. The entry name goes in as
// it is, so it must hold no character that XML would need escaped.
QByteArray oneTrack(const QByteArray& entry)
{
    return "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
           "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n<tree><track name=\"A\" entry=\"" +
           entry + "\"/></tree>\n</zabu>\n";
}
} // namespace

class TestZabuCommand : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The temporaries of an output left in its folder.
    static QStringList temporaries(const QString& output)
    {
        const QFileInfo info(output);
        // For out.wav this looks for .out.wav.zabu-tmp-*. The leading dot needs the Hidden filter,
        // a dangling link the System one, and AllEntries brings in folders as well as files.
        return info.dir().entryList({"." + info.fileName() + ".zabu-tmp-*"},
                                    QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

private slots:
    // Qt Test runs this once before the other slots, and when a check in it fails the tests are
    // not run, so they may rely on the fixtures being there.
    void initTestCase()
    {
        // The longest track sets a mix's length: this one lasts a whole second and b.wav half of
        // one, hence the 44100 frames packInfoRender() expects.
        QVERIFY(
            writeSine(path("a.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440, 0.3));
        QVERIFY(
            writeSine(path("b.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.5, 660, 0.3));
        // Differs from b.wav in its rate alone, for the row that mixes 44100 and 48000 Hz.
        QVERIFY(
            writeSine(path("c48.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 0.5, 660, 0.3));
        QFile junk(path("junk.wav"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(1000, 'x'));
        junk.close();
        // Folders with the suffixes of a song and of a render's output, so that a refusal must
        // come from what they are and not from their names.
        QVERIFY(QDir(m_dir.path()).mkpath("folder.zabu"));
        QVERIFY(QDir(m_dir.path()).mkpath("folder.wav"));
        // A FLAC track cut in half (its header still gives the whole second) beside a whole one.
        QVERIFY(writeSine(path("cut.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440,
                          0.3));
        QFile cut(path("cut.flac"));
        // The length is in the header at the start of the file, so cutting the end off leaves the
        // claim of 44100 frames standing.
        QVERIFY(cut.resize(cut.size() / 2));
        // Also the manifest of whole.zabu below, and so of the damaged copies made from it.
        const QByteArray manifest =
            "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
            "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n<tree><track name=\"A\" "
            "entry=\"a.flac\"/><track name=\"B\" entry=\"b.wav\"/></tree>\n</zabu>\n";
        QVERIFY(writeZip(path("cut.zabu"), {{"manifest.xml", manifest},
                                            {"a.flac", readFile(path("cut.flac"))},
                                            {"b.wav", readFile(path("b.wav"))}}));
        // Headers claiming far more than their one second: 2^36 - 1 frames (beyond what the
        // file's bytes could hold), and 100,000,000 (plausible, but not there).
        for (const auto& claim : {qMakePair(QString("huge"), (qint64(1) << 36) - 1),
                                  qMakePair(QString("long"), qint64(100000000))}) {
            const QString flac = path(claim.first + ".flac");
            QVERIFY(writeSine(flac, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0, 440, 0.3));
            // Both files keep their 44100 real frames, which is where decoding long.zabu has to
            // stop.
            QVERIFY(claimFrames(flac, claim.second));
            QVERIFY(writeZip(path(claim.first + ".zabu"),
                             {{"manifest.xml", oneTrack("a.flac")}, {"a.flac", readFile(flac)}}));
        }
        // A well-formed WAV header with no frame after it: the file is whole, there is just
        // nothing to play.
        QVERIFY(writeAudio(path("zero.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0,
                           [](int, int) { return 0.0f; }));
        QVERIFY(writeZip(path("zero.zabu"), {{"manifest.xml", oneTrack("a.wav")},
                                             {"a.wav", readFile(path("zero.wav"))}}));
        // A whole song with its manifest and two more entries deflated: notes of text, and
        // noise, which deflate keeps in stored blocks, so that a byte changed there still
        // inflates (to other bytes). Then the same with the WAV track's checksum wrong, with
        // 1,000 of its bytes overwritten (PCM decodes whatever the bytes are), with the
        // manifest's checksum wrong, and with deflated bytes changed.
        QByteArray noise(8192, 0);
        // A fixed seed, so the same bytes are written and damaged on every run.
        QRandomGenerator random(7);
        for (char& byte : noise)
            byte = char(random.bounded(256));
        QByteArray notes;
        for (int line = 0; line < 200; ++line)
            notes += "bar " + QByteArray::number(line) + ": the bass comes in late\n";
        QVERIFY(writeZip(path("whole.zabu"), {{"manifest.xml", manifest, false},
                                              {"a.flac", readFile(path("a.flac"))},
                                              {"b.wav", readFile(path("b.wav"))},
                                              {"notes.txt", notes, false},
                                              {"noise.bin", noise, false}}));
        const QByteArray whole = readFile(path("whole.zabu"));
        // The rows about deflated entries would prove nothing if these had been stored, so the
        // compression is checked before the copies are made.
        for (const QByteArray name : {"manifest.xml", "notes.txt", "noise.bin"})
            QVERIFY2(isDeflated(whole, name), name.constData());
        // The audio is untouched in this copy: it decodes as before, and the checksum is the one
        // thing wrong.
        QByteArray crc = whole;
        QVERIFY(breakCrc(&crc, "b.wav"));
        QByteArray overwritten = whole;
        QVERIFY(entryData(overwritten, "b.wav") >= 0);
        // Half a second of 16-bit mono is 44100 bytes of samples, so bytes 4000 to 4999 lie well
        // inside them, past the WAV header. The replacement is as long as what it replaces, which
        // keeps the offsets in the ZIP directory valid.
        overwritten.replace(entryData(overwritten, "b.wav") + 4000, 1000, QByteArray(1000, '\x55'));
        QByteArray manifestCrc = whole;
        QVERIFY(breakCrc(&manifestCrc, "manifest.xml"));
        QByteArray noiseChanged = whole;
        QVERIFY(entryData(noiseChanged, "noise.bin") >= 0);
        // The noise is 8192 bytes long and does not shrink, so 4000 bytes in is near its middle,
        // away from the block header at its start.
        const int noiseAt = entryData(noiseChanged, "noise.bin") + 4000;
        // Exclusive or with a value other than zero changes the byte whatever it was.
        noiseChanged[noiseAt] = char(noiseChanged[noiseAt] ^ 0x5a);
        // The first block made one of the reserved type, which inflate refuses; and 40 bytes
        // overwritten further on, which inflate reads as something else.
        QByteArray notesBroken = whole;
        QVERIFY(entryData(notesBroken, "notes.txt") >= 0);
        // Deflate reads bits from the lowest up: the first marks the last block and the next two
        // give its type. In 0xff the type is 3, the reserved one.
        notesBroken[entryData(notesBroken, "notes.txt")] = '\xff';
        QByteArray notesOverwritten = whole;
        notesOverwritten.replace(entryData(notesOverwritten, "notes.txt") + 40, 40,
                                 QByteArray(40, '\xff'));
        for (const auto& song : {qMakePair(QString("crc.zabu"), crc),
                                 qMakePair(QString("overwritten.zabu"), overwritten),
                                 qMakePair(QString("manifest-crc.zabu"), manifestCrc),
                                 qMakePair(QString("noise-changed.zabu"), noiseChanged),
                                 qMakePair(QString("notes-broken.zabu"), notesBroken),
                                 qMakePair(QString("notes-overwritten.zabu"), notesOverwritten)}) {
            QFile file(path(song.first));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(song.second), qint64(song.second.size()));
        }
        // A driver already set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
            qputenv("SDL_AUDIODRIVER", "dummy"); // play needs no sound card
        // Every command run here writes little: one that writes what a bad header claims is
        // stopped (SIGXFSZ) long before it fills the disk.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // The soft limit may not exceed the hard one, hence the minimum. At 64 MiB it is far above
        // any honest output here, while 100,000,000 frames of 16-bit stereo would take 400 MB.
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 64 << 20);
        // Child processes inherit the limit, which is how it reaches the commands; it holds for
        // this test process as well.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    void packInfoRender()
    {
        const QString song = path("s.zabu");
        // The tree is G holding Sub holding A, with B beside G at the top. A parent follows the
        // colon in both --group and --track, and Solo silences B, so that it leaves A alone to be
        // heard.
        Result r = zabu({"pack",
                         "-o",
                         song,
                         "--title",
                         "T",
                         "--author",
                         "A",
                         "--year",
                         "2001",
                         "--info",
                         "ZABUMUSIC_BANDLINK=http://x/band",
                         "--group",
                         "G",
                         "--group",
                         "Sub:G",
                         "--track",
                         "A=" + path("a.flac") + ":Sub",
                         "--track",
                         "B=" + path("b.wav"),
                         "--color",
                         "A=#102030",
                         "--level",
                         "B=-35",
                         "--mix",
                         "Quiet:A=-100,Sub=-20",
                         "--mix",
                         "Solo:B=-240"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        ZCtrlFile file;
        // Read back through the library and not through the info command, so a mistake shared by
        // the tool's writing and printing would not hide.
        QVERIFY2(file.loadZabuFile(song), qPrintable(file.errorString()));
        QCOMPARE(file.getTopElement(), QStringList({"G", "B"}));
        QCOMPARE(file.getSubElt("G"), QStringList({"Sub"}));
        QCOMPARE(file.getSubElt("Sub"), QStringList({"A"}));
        QCOMPARE(file.getMixNames(), QStringList({"Quiet", "Solo"}));
        // No --level was given for A, so -100 comes from Quiet, the first mix, which is in force
        // once the file is loaded. B keeps its own -35, as Quiet does not mention it.
        QCOMPARE(file.getElementLevel("A"), -100);
        QCOMPARE(file.getElementLevel("B"), -35);
        QCOMPARE(file.getElementColor("A"), QString("#102030"));
        QCOMPARE(file.getMediaInfo("ZABUMUSIC_BANDLINK"), QString("http://x/band"));
        QCOMPARE(file.getYear(), 2001u);

        r = zabu({"info", song, "--check"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("Id: " + file.getId()));
        QVERIFY(r.out.contains("track \"A\": ok"));

        // Solo shuts B off and the --level on Sub comes on top of the mix, so A is still heard,
        // though lower.
        r = zabu({"render", song, "--mix", "Solo", "--level", "Sub=-60", "-o", path("out.wav")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        SF_INFO info{};
        SNDFILE* out = sf_open(QFile::encodeName(path("out.wav")).constData(), SFM_READ, &info);
        QVERIFY(out);
        QCOMPARE(info.frames, 44100);
        QCOMPARE(info.channels, 2);
        sf_close(out);
        QCOMPARE(temporaries(path("out.wav")), QStringList());

        // Silence is refused, and no file appears.
        r = zabu(
            {"render", song, "--level", "G=-240", "--level", "B=-240", "-o", path("silent.flac")});
        // A is silenced through G, two levels above it, and B directly, so no track is left to
        // sound.
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("silent"));
        QVERIFY(!QFile::exists(path("silent.flac")));
    }

    // A slower, lower render: the song lasts longer and its tone sounds lower.
    void renderTempoAndPitch()
    {
        QVERIFY(writeSine(path("tone4s.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 4.0, 440,
                          0.5));
        QVERIFY(
            !pack(path("tone4s.zabu"), {}, {{"tone", path("tone4s.wav"), QString(), 0}}).isEmpty());
        const Result r = zabu({"render", path("tone4s.zabu"), "--tempo", "0.8", "--pitch", "-2",
                               "--float", "-o", path("slow.wav")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("5.000 s"), qPrintable(r.out));
        SF_INFO info{};
        SNDFILE* out = sf_open(QFile::encodeName(path("slow.wav")).constData(), SFM_READ, &info);
        QVERIFY(out);
        QVector<float> stereo(static_cast<int>(2 * info.frames));
        QCOMPARE(sf_readf_float(out, stereo.data(), info.frames), info.frames);
        sf_close(out);
        QVERIFY(std::abs(info.frames - 55125 * 4) <= 441);
        const double heard =
            toneFrequency(stereo, 44100, 44100, static_cast<int>(info.frames) - 44100);
        QVERIFY2(std::fabs(heard - 440.0 * std::exp2(-2.0 / 12.0)) <= 0.5,
                 qPrintable(QString("%1 Hz").arg(heard)));
    }

    // The beat given to the pack is the beat a fresh open of the file plays to, each time.
    void packedBeatComesWithEveryOpen_data()
    {
        QTest::addColumn<QStringList>("beat");
        QTest::addColumn<double>("bpm"); // 0: none
        QTest::addColumn<int>("perBar");
        QTest::addColumn<int>("unit");
        QTest::newRow("none") << QStringList() << 0.0 << 4 << 4;
        QTest::newRow("96, 4/4") << QStringList({"--tempo", "96", "--metre", "4/4"}) << 96.0 << 4
                                 << 4;
        QTest::newRow("72.5, 6/8")
            << QStringList({"--tempo", "72.5", "--metre", "6/8"}) << 72.5 << 6 << 8;
        QTest::newRow("tempo alone") << QStringList({"--tempo", "140"}) << 140.0 << 4 << 4;
    }
    void packedBeatComesWithEveryOpen()
    {
        QFETCH(QStringList, beat);
        QFETCH(double, bpm);
        QFETCH(int, perBar);
        QFETCH(int, unit);
        const QString song = path("beat.zabu");
        const Result r =
            zabu(QStringList({"pack", "-o", song, "--track", "A=" + path("a.flac")}) + beat);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(
            zabu({"info", song})
                .out.contains("Beat: " +
                              (bpm > 0.0 ? QString("%1 bpm, %2/%3").arg(bpm).arg(perBar).arg(unit)
                                         : QString()) +
                              "\n"));
        ZCtrlFile file;
        for (int open = 0; open < 2; ++open) {
            QVERIFY2(file.loadZabuFile(song), qPrintable(file.errorString()));
            const ZPractice practice = file.practice();
            QCOMPARE(practice.bpm, bpm);
            QCOMPARE(practice.hasBeat(), bpm > 0.0);
            QCOMPARE(practice.beatsPerBar, perBar);
            QCOMPARE(practice.beatUnit, unit);
            QCOMPARE(practice.tempo, 1.0);
            QVERIFY(!practice.click && !practice.countIn && !practice.hasLoop());
            // What the user changes lasts until the next open.
            ZPractice changed = practice;
            changed.bpm = 61.0;
            changed.beatsPerBar = 5;
            changed.click = true;
            file.setPractice(changed);
            QCOMPARE(file.practice().bpm, 61.0);
        }
    }

    // Stem files: info, render of the stems at the levels asked or of the master, and the
    // conversion into a multitrack file that sounds the same.
    void stemFile()
    {
        const QString stems = path("song.stem.mp4");
        QVERIFY(ZTestStems::writeMp4(stems, "aac", 1.0));
        QVERIFY(ZTestStems::addStemBox(stems, ZTestStems::stemJson()));
        Result r = zabu({"info", stems, "--check"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The master is the first audio stream, so Drums, the first stem, is printed as stream 2.
        QVERIFY(r.out.contains("track Drums  level 0  colour #FF0000  [audio stream 2, AAC"));
        QVERIFY(r.out.contains("master mix: ok"));

        // Amplitudes of the master's tone and of the first two stems' in a rendered file.
        auto tones = [](const QString& file) {
            // Zeroed, so a file that fails to open leaves no frames to allocate and gives an empty
            // list; the callers check for three amplitudes before they use one.
            SF_INFO info{};
            SNDFILE* in = sf_open(QFile::encodeName(file).constData(), SFM_READ, &info);
            std::vector<float> frames(static_cast<size_t>(2 * info.frames));
            if (in)
                sf_readf_float(in, frames.data(), info.frames);
            sf_close(in);
            QVector<double> amplitudes;
            // Stream 0 is the master, 1 Drums and 2 Bass. The measured window skips the first 4410
            // frames and ends at frame 37178, inside the one second rendered.
            for (int stream = 0; stream < 3 && in; ++stream)
                amplitudes.append(
                    ZTestStems::tone(frames.data() + 2 * 4410, 32768, ZTestStems::frequency(stream))
                        .amplitude);
            return amplitudes;
        };
        r = zabu({"render", stems, "--master", "-o", path("master.wav")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVector<double> a = tones(path("master.wav"));
        // Every stream has a tone of its own at amplitude 0.125, so the tones tell which streams
        // were decoded; 0.12 leaves room for the loss of AAC coding.
        QVERIFY(a.size() == 3 && a[0] > 0.12 && a[1] < 0.001 && a[2] < 0.001);
        // With a stem off its default level the master no longer fits: its tone must be gone,
        // Drums silent, and Bass at full strength.
        r = zabu({"render", stems, "--level", "Drums=-240", "-o", path("stems.wav")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        a = tones(path("stems.wav"));
        QVERIFY(a.size() == 3 && a[0] < 0.001 && a[1] < 0.001 && a[2] > 0.12);

        const QString packed = path("from-stems.zabu");
        r = zabu({"pack", "--from-stems", stems, "-o", packed});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(packed), qPrintable(file.errorString()));
        QCOMPARE(file.getTopElement(), QStringList({"Drums", "Bass", "Other", "Vocals"}));
        QCOMPARE(file.getElementColor("Vocals"), QString("#FFFF00"));
        // The master is carried over into the packed file, which the --master render further down
        // depends on.
        QVERIFY(!file.song()->manifest().masterEntry.isEmpty());
        // Four different gains, so stems that changed places in the conversion would show in the
        // sum.
        const QVector<float> gains{1.0f, 0.5f, 0.25f, 0.0f};
        const QVector<float> fromStems = ZTestSongs::render(stems, gains);
        const QVector<float> fromPacked = ZTestSongs::render(packed, gains);
        QCOMPARE(fromPacked.size(), fromStems.size());
        // The two are compared sample by sample, which also catches a shift between them; the
        // tolerance covers rounding.
        for (int i = 0; i < fromStems.size(); ++i)
            QVERIFY(std::abs(fromPacked[i] - fromStems[i]) < 1e-5f);
        r = zabu({"render", packed, "--master", "-o", path("packed-master.wav")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        a = tones(path("packed-master.wav"));
        QVERIFY(a.size() == 3 && a[0] > 0.12 && a[1] < 0.001);
        // Refused on its input, and so before an output may appear.
        r = zabu({"pack", "--from-stems", path("missing.stem.mp4"), "-o", path("none.zabu")});
        QCOMPARE(r.code, 2);
        QVERIFY(!QFile::exists(path("none.zabu")));
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString a = "A=" + path("a.flac");
        QTest::newRow("no command") << QStringList() << "Usage";
        QTest::newRow("unknown command") << QStringList({"mix"}) << "unknown command";
        QTest::newRow("pack without output") << QStringList({"pack", "--track", a}) << "-o";
        QTest::newRow("pack without track")
            << QStringList({"pack", "-o", path("x.zabu")}) << "--track";
        QTest::newRow("different rates") << QStringList({"pack", "-o", path("x.zabu"), "--track", a,
                                                         "--track", "C=" + path("c48.wav")})
                                         << "48000 Hz";
        QTest::newRow("undecodable track")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", "J=" + path("junk.wav")})
            << "decoded";
        QTest::newRow("missing track file")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", "M=" + path("none.flac")})
            << "none.flac\": no such file";
        QTest::newRow("directory as a track")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", "D=" + m_dir.path()})
            << "is a directory";
        QTest::newRow("pack into a directory")
            << QStringList({"pack", "-o", path("folder.zabu"), "--track", a}) << "is a directory";
        QTest::newRow("pack into a missing folder")
            << QStringList({"pack", "-o", path("none/x.zabu"), "--track", a}) << "no such folder";
        QTest::newRow("manifest is a directory")
            << QStringList({"pack", "--manifest", m_dir.path(), "-o", path("x.zabu")})
            << "is a directory";
        QTest::newRow("missing manifest")
            << QStringList({"pack", "--manifest", path("none.xml"), "-o", path("x.zabu")})
            << "none.xml: no such file";
        for (const QString command : {"info", "render", "play"}) {
            const QStringList out =
                command == "render" ? QStringList{"-o", path("o.wav")} : QStringList();
            QTest::addRow("%s of a directory", qPrintable(command))
                << QStringList({command, path("folder.zabu")}) + out
                << path("folder.zabu") + ": is a directory";
            QTest::addRow("%s of a missing file", qPrintable(command))
                << QStringList({command, path("none.zabu")}) + out
                << path("none.zabu") + ": no such file";
        }
        QTest::newRow("render into a directory")
            << QStringList({"render", path("s.zabu"), "-o", path("folder.wav")})
            << "is a directory";
        QTest::newRow("missing mix file")
            << QStringList({"render", path("s.zabu"), "--mixfile", path("none.zabumix"), "-o",
                            path("o.wav")})
            << "none.zabumix: no such file";
        QTest::newRow("mix file that never ends")
            << QStringList(
                   {"render", path("s.zabu"), "--mixfile", "/dev/zero", "-o", path("o.wav")})
            << "/dev/zero: is not a regular file";
        QTest::newRow("level out of range")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", a, "--level", "A=70"})
            << "-240..60";
        QTest::newRow("unknown element in a mix")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", a, "--mix", "M:Z=0"})
            << "no element";
        QTest::newRow("unknown parent group")
            << QStringList({"pack", "-o", path("x.zabu"), "--group", "G:Nowhere", "--track", a})
            << "Nowhere";
        QTest::newRow("bad colour")
            << QStringList({"pack", "-o", path("x.zabu"), "--track", a, "--color", "A=red"})
            << "#RRGGBB";
        QTest::newRow("unknown option") << QStringList({"pack", "--frobnicate"}) << "frobnicate";
        const QStringList pack = {"pack", "-o", path("x.zabu"), "--track", a};
        QTest::newRow("tempo not a number")
            << pack + QStringList({"--tempo", "fast"}) << "--tempo needs beats per minute";
        QTest::newRow("tempo too slow") << pack + QStringList({"--tempo", "19"}) << "20-400";
        QTest::newRow("tempo too fast") << pack + QStringList({"--tempo", "401"}) << "20-400";
        QTest::newRow("metre without tempo")
            << pack + QStringList({"--metre", "3/4"}) << "--metre needs --tempo";
        QTest::newRow("metre of fifths")
            << pack + QStringList({"--tempo", "96", "--metre", "4/5"}) << "--metre needs N/U";
        QTest::newRow("metre without a unit")
            << pack + QStringList({"--tempo", "96", "--metre", "4"}) << "--metre needs N/U";
        QTest::newRow("info of a non-file") << QStringList({"info", path("junk.wav")}) << "ZIP";
        QTest::newRow("render unknown mix")
            << QStringList({"render", path("s.zabu"), "--mix", "Nope", "-o", path("o.wav")})
            << "no mix";
        QTest::newRow("render unknown element")
            << QStringList({"render", path("s.zabu"), "--level", "Nope=0", "-o", path("o.wav")})
            << "no element";
        QTest::newRow("render bad suffix")
            << QStringList({"render", path("s.zabu"), "-o", path("o.mp3")}) << ".wav";
        QTest::newRow("render float FLAC")
            << QStringList({"render", path("s.zabu"), "--float", "-o", path("o.flac")})
            << "FLAC holds 16 or 24 bits";
        QTest::newRow("render float with bits")
            << QStringList(
                   {"render", path("s.zabu"), "--float", "--bits", "16", "-o", path("o.wav")})
            << "exclude each other";
        QTest::newRow("render tempo out of range")
            << QStringList({"render", path("s.zabu"), "--tempo", "2", "-o", path("o.wav")})
            << "--tempo needs a number from 0.5 to 1.5";
        QTest::newRow("render pitch out of range")
            << QStringList({"render", path("s.zabu"), "--pitch", "-13", "-o", path("o.wav")})
            << "--pitch needs a number of semitones from -12 to 12";
        QTest::newRow("render Vorbis quality out of range")
            << QStringList({"render", path("s.zabu"), "--quality", "2", "-o", path("o.ogg")})
            << "--quality needs a number from 0 to 1";
    }
    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = zabu(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("x.zabu")));
        for (const char* output : {"o.wav", "o.flac", "o.ogg"})
            QVERIFY(!QFile::exists(path(output)));
    }

    // A damaged Ogg Vorbis entry is refused by libvorbisfile, never by libsndfile, which leaks
    // when it refuses one. Under ASan the leak check is on for this run: a leak exits with 23.
    void damagedVorbisEntryRefusedWithoutLeaks()
    {
        QVERIFY(
            writeSine(path("v.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.5, 440, 0.3));
        const QByteArray manifest = "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
                                    "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n<tree><track "
                                    "name=\"A\" entry=\"a.ogg\"/></tree>\n</zabu>\n";
        // The first 100 bytes still begin as an Ogg file but cannot hold all the Vorbis headers.
        QVERIFY(writeZip(path("dv.zabu"), {{"manifest.xml", manifest},
                                           {"a.ogg", readFile(path("v.ogg")).left(100)}}));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for this one run, in place of any value inherited; a build without ASan takes no
        // notice of it.
        env.insert("ASAN_OPTIONS", "detect_leaks=1");
        const Result r = zabu({"info", path("dv.zabu")}, env);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("damaged Ogg Vorbis"), qPrintable(r.err));
    }

    // A track that decodes short of the length its header gives is a broken file: the mix
    // would be whole only in length.
    void trackShortOfItsLength_data()
    {
        QTest::addColumn<QStringList>("args");
        // 1 where the song opens and the shortfall appears in decoding it; 2 for pack, where the
        // cut file is an input it refuses.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output"); // must not exist afterwards
        QTest::newRow("info --check")
            << QStringList({"info", path("cut.zabu"), "--check"}) << 1 << QString();
        // One thread and two take different paths through the renderer, and both have to notice
        // the short track.
        QTest::newRow("render to WAV, one thread")
            << QStringList({"render", path("cut.zabu"), "--threads", "1", "-o", path("cut.wav")})
            << 1 << path("cut.wav");
        QTest::newRow("render to FLAC, tracks decoded ahead")
            << QStringList(
                   {"render", path("cut.zabu"), "--threads", "2", "-o", path("cut-out.flac")})
            << 1 << path("cut-out.flac");
        QTest::newRow("pack") << QStringList({"pack", "-o", path("cut-packed.zabu"), "--track",
                                              "A=" + path("cut.flac")})
                              << 2 << path("cut-packed.zabu");
    }
    void trackShortOfItsLength()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        const Result r = zabu(args);
        QCOMPARE(r.code, code);
        // The number of frames that do decode is left open, as the file was cut at a byte and not
        // at a frame. Text may stand between the track's name and the count.
        const QRegularExpression reason("\"A\"(:.*)? decodes \\d+ of 44100 frames");
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        if (!output.isEmpty()) {
            // Neither the output nor a temporary may remain, although the render had begun to
            // write when the data ran out.
            QVERIFY(!QFile::exists(output));
            QCOMPARE(temporaries(output), QStringList());
        }
    }

    // Outputs are written to a temporary of their own, never through a link, and renamed into
    // place; temporaries left by killed runs for the same target go at the next run.
    void temporaryOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("planted"); // a name beside the target
        QTest::addColumn<int>("kind");
        const QStringList render = {"render", path("whole.zabu"), "-o"};
        const QStringList pack = {"pack", "--track", "A=" + path("a.flac"), "-o"};
        // This name does not match the pattern of the tool's temporaries, so the link may stay;
        // what counts is that nothing is written through it.
        QTest::newRow("render beside a planted .part link")
            << render + QStringList(path("r1.wav")) << path("r1.wav") << "r1.wav.part"
            << int(LinkToVictim);
        QTest::newRow("render after a killed render")
            << render + QStringList(path("r2.wav")) << path("r2.wav") << ".r2.wav.zabu-tmp-AbC123"
            << int(StaleFile);
        QTest::newRow("render beside a planted temporary link")
            << render + QStringList(path("r3.flac")) << path("r3.flac")
            << ".r3.flac.zabu-tmp-XyZ789" << int(LinkToVictim);
        // The name alone does not make a leftover: this one looks just like those removed, and the
        // lock on it is the difference.
        QTest::newRow("render beside a render in progress")
            << render + QStringList(path("r4.wav")) << path("r4.wav") << ".r4.wav.zabu-tmp-Busy00"
            << int(FileInUse);
        QTest::newRow("pack after a killed pack")
            << pack + QStringList(path("p1.zabu")) << path("p1.zabu") << ".p1.zabu.zabu-tmp-Dead00"
            << int(StaleFolder);
        QTest::newRow("pack after a killed pack, temporary file")
            << pack + QStringList(path("p2.zabu")) << path("p2.zabu") << ".p2.zabu.zabu-tmp-Dead01"
            << int(StaleFile);
    }
    void temporaryOutput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QFETCH(QString, planted);
        QFETCH(int, kind);
        // Made in every row, though only the link rows point at it. Its name does not start with a
        // dot, so temporaries() does not pick it up.
        const QString victim = path("victim-" + planted);
        const QByteArray precious = "not to be overwritten\n";
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(precious);
        file.close();
        const QString plantedPath = path(planted);
        // Declared outside the switch so that it stays open, and its lock held, until the command
        // has finished.
        QFile inUse(plantedPath);
        switch (kind) {
        case LinkToVictim:
            QVERIFY(QFile::link(victim, plantedPath));
            break;
        case StaleFolder:
            QVERIFY(QDir(m_dir.path()).mkdir(planted));
            // Its contents carry the target's name with a suffix, as a half-written ZIP would; a
            // folder with something in it has to be emptied first.
            QVERIFY(QFile::copy(path("a.flac"),
                                plantedPath + "/" + QFileInfo(target).fileName() + ".Xq3zQa"));
            break;
        case StaleFile:
        case FileInUse:
            QVERIFY(inUse.open(QIODevice::WriteOnly));
            inUse.write(QByteArray(4096, 'x'));
            inUse.flush();
            // The lock belongs to the open file, so closing it would let go of it; the stale file
            // is closed for just that reason. LOCK_NB makes a lock that cannot be had fail at once
            // instead of blocking the test.
            if (kind == FileInUse)
                QCOMPARE(::flock(inUse.handle(), LOCK_EX | LOCK_NB), 0);
            else
                inUse.close();
            break;
        }
        const Result r = zabu(args);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QFileInfo out(target);
        // isFile() follows links, so the second check is needed to be sure that the output is
        // itself a file.
        QVERIFY(out.isFile() && !out.isSymLink());
        // The planted file has 4096 bytes, so an output larger than that is not the planted one
        // moved into place.
        QVERIFY(out.size() > 4096);
        QCOMPARE(readFile(victim), precious);
        // A stale file, folder or link under a temporary's name must be gone, the run's own
        // temporary too; the locked file is the one name that may be left.
        QCOMPARE(temporaries(target), kind == FileInUse ? QStringList(planted) : QStringList());
    }

    // A header's length is not trusted: an impossible one is refused when the file opens, and
    // a plausible one that the stream does not hold stops the render where the data ends.
    void headerClaimsMore_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString huge = path("huge.zabu");
        // 2^36 - 1, the largest count the header field can hold, as initTestCase() wrote it into
        // huge.flac.
        const QString claims = "claims 68719476735 frames";
        QTest::newRow("info --check, impossible length")
            << QStringList({"info", huge, "--check"}) << 2 << claims;
        QTest::newRow("render, impossible length")
            << QStringList({"render", huge, "-o", path("huge.wav")}) << 2 << claims;
        QTest::newRow("play, impossible length")
            << QStringList({"play", huge, "--seconds", "0.2"}) << 2 << claims;
        QTest::newRow("pack, impossible length")
            << QStringList(
                   {"pack", "-o", path("huge-packed.zabu"), "--track", "A=" + path("huge.flac")})
            << 2 << claims;
        // The one real second at 44100 Hz against the claim: the message has to give both numbers.
        const QString shortOf = "decodes 44100 of 100000000 frames";
        QTest::newRow("render, length not held, one thread")
            << QStringList({"render", path("long.zabu"), "--threads", "1", "-o", path("long.wav")})
            << 1 << shortOf;
        QTest::newRow("render, length not held, decoded ahead")
            << QStringList(
                   {"render", path("long.zabu"), "--threads", "2", "-o", path("long-out.flac")})
            << 1 << shortOf;
    }
    void headerClaimsMore()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Result r = zabu(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The fixtures long.flac and long.zabu match the last pattern and must be the only names
        // found, so a new fixture that fits one of the three has to be added to the expected list.
        // Names starting with a dot are not listed, hence the separate look for temporaries.
        const QStringList left =
            QDir(m_dir.path()).entryList({"huge*.wav", "*-packed.zabu", "long*.*"});
        QCOMPARE(left, QStringList({"long.flac", "long.zabu"}));
        for (const char* output : {"huge.wav", "huge-packed.zabu", "long.wav", "long-out.flac"})
            QCOMPARE(temporaries(path(output)), QStringList());
    }

    // Playback ends where the data does, not after the silence a header claims, and says why
    // as a render would.
    void playStopsWhereTheDataEnds()
    {
        // Five seconds are asked for and one is there, so a player that went on into silence would
        // report far more than the 2.0 allowed below.
        const Result r = zabu({"play", path("long.zabu"), "--seconds", "5"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("track \"A\" decodes 44100 of 100000000 frames"),
                 qPrintable(r.err));
        // The time is taken from the command's own report, printed even though the run ends with
        // status 1.
        const QRegularExpressionMatch played =
            QRegularExpression("played (\\d+\\.\\d) s of audio").match(r.out);
        QVERIFY2(played.hasMatch(), qPrintable(r.out));
        QVERIFY2(played.captured(1).toDouble() < 2.0, qPrintable(r.out));
    }

    // A track without a frame gets one answer from every command.
    void zeroFrameTrack_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString zero = path("zero.zabu");
        // Plain info fails as well, without --check: the song is refused when it opens.
        QTest::newRow("info") << QStringList({"info", zero});
        QTest::newRow("info --check") << QStringList({"info", zero, "--check"});
        QTest::newRow("render") << QStringList({"render", zero, "-o", path("zero-out.wav")});
        QTest::newRow("play") << QStringList({"play", zero, "--seconds", "0.2"});
        // The others open the packed song; this row is given the WAV itself, and must still name
        // the track and use the same words.
        QTest::newRow("pack") << QStringList(
            {"pack", "-o", path("zero-packed.zabu"), "--track", "A=" + path("zero.wav")});
    }
    void zeroFrameTrack()
    {
        QFETCH(QStringList, args);
        const Result r = zabu(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("track \"A\": the stream holds no audio"), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("zero-out.wav")));
        QVERIFY(!QFile::exists(path("zero-packed.zabu")));
    }

    // Checks every byte of every entry, which decoding alone does not.
    void checkFindsDamagedEntry_data()
    {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("problem");
        const QString wrong = "the entry's bytes do not match its CRC-32";
        // An entry that a track uses is reported under the track's name, the others under the
        // entry's own.
        QTest::newRow("CRC-32 wrong") << path("crc.zabu") << "track \"B\": " + wrong;
        QTest::newRow("1,000 bytes overwritten")
            << path("overwritten.zabu") << "track \"B\": " + wrong;
        QTest::newRow("deflated manifest, CRC-32 wrong")
            << path("manifest-crc.zabu") << "entry \"manifest.xml\": " + wrong;
        QTest::newRow("deflated byte changed")
            << path("noise-changed.zabu") << "entry \"noise.bin\": " + wrong;
        // Ends with a colon because the reason from the decompressor follows, and its wording is
        // left open.
        const QString damaged = "entry \"notes.txt\": the entry's data is damaged: ";
        QTest::newRow("deflate refuses a block") << path("notes-broken.zabu") << damaged;
        QTest::newRow("deflated bytes overwritten") << path("notes-overwritten.zabu") << damaged;
    }
    void checkFindsDamagedEntry()
    {
        QFETCH(QString, song);
        QFETCH(QString, problem);
        // The undamaged song must pass, or a failure below could come from something all the
        // copies share.
        const Result whole = zabu({"info", path("whole.zabu"), "--check"});
        QCOMPARE(whole.code, 0);
        for (const QString entry : {"manifest.xml", "notes.txt", "noise.bin"})
            QVERIFY2(whole.out.contains("entry \"" + entry + "\": ok"), qPrintable(whole.out));
        // Without --check the damaged song still opens and gives status 0, even with a wrong
        // checksum on the manifest; the damage is found by the full check alone.
        QCOMPARE(zabu({"info", song}).code, 0);
        const Result r = zabu({"info", song, "--check"});
        QCOMPARE(r.code, 1);
        // The report goes to standard output with the other results, and again to standard error
        // with the song's path in front, for scripts that read just that.
        QVERIFY2(r.out.contains(problem), qPrintable(r.out));
        QVERIFY2(r.err.contains(song + ": " + problem), qPrintable(r.err));
    }

    void version()
    {
        const Result r = zabu({"--version"});
        QCOMPARE(r.code, 0);
        // The two literals are joined by the compiler, so ZABU_VERSION has to be defined as a
        // quoted string.
        QCOMPARE(r.out.trimmed(), QString("zabu " ZABU_VERSION));
    }

    void helpForEachCommand()
    {
        for (const QString command : {"pack", "info", "render"}) {
            const Result r = zabu({command, "--help"});
            QCOMPARE(r.code, 0);
            QVERIFY(r.out.contains("zabu " + command));
        }
    }

    void demoSong()
    {
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(ZABU_DEMO), qPrintable(file.errorString()));
        const QStringList top = file.getTopElement();
        int groups = 0, tracks = 0;
        for (const QString& name : top) {
            if (file.isGroup(name)) {
                ++groups;
                tracks += file.getSubElt(name).size();
            }
        }
        QVERIFY(groups >= 2);
        QVERIFY(tracks >= 4);
        QVERIFY(file.getMixNames().size() >= 2);
        const int seconds = QTime(0, 0).secsTo(file.getFileLength());
        QVERIFY(seconds >= 30 && seconds <= 60);
        QVERIFY(!file.getMediaInfo("ZABUMUSIC_BANDLINK").isEmpty());
        QCOMPARE(file.practice().bpm, 96.0); // its 16 bars fill its length
        const Result info = zabu({"info", ZABU_DEMO, "--check"});
        QCOMPARE(info.code, 0);
        QVERIFY2(info.out.contains("Beat: 96 bpm, 4/4\n"), qPrintable(info.out));
    }
};

QTEST_GUILESS_MAIN(TestZabuCommand)
#include "tst_zabucommand.moc"
