// Synthesizes the stems of the demo song: 16 bars in A minor at 96 bpm (40 s), five tracks.
// Deterministic, so every build packs the same music (with a new id).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {
// Every stem shares this rate and length, so they line up sample for sample. A beat is 0.625 s,
// which makes 64 beats 40 s and 1,764,000 frames with nothing lost to the cast.
constexpr int Rate = 44100;
constexpr double Beat = 60.0 / 96.0;
constexpr int Bars = 16;
constexpr double Length = Bars * 4 * Beat;
constexpr int Frames = static_cast<int>(Length * Rate);
constexpr double Pi = 3.14159265358979323846;
// Keeps the full mix under full scale where every part hits at once.
constexpr double Headroom = 0.7;

// Equal temperament from A4, note 69, at 440 Hz. Note 45 is 24 semitones lower, so it gives 440 /
// 4 = 110 Hz.
double noteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Am F C G, twice per 8 bars: chord roots as MIDI notes, then the chord tones above them.
const int Roots[4] = {45, 41, 48, 43};
// Indexed by bar % 4 together with Roots, so both must keep the same order. The notes are placed
// so that no voice moves by more than two semitones between bars, also when the last chord returns
// to the first.
const int Chords[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};

// One track's samples, interleaved by channel and starting as silence. The parts mix into it
// through add.
struct Stem
{
    std::string name;
    int channels;
    std::vector<float> data;
    explicit Stem(std::string n, int c)
        : name(std::move(n)), channels(c), data(static_cast<size_t>(Frames * c))
    {
    }
    // Adds to what is there, so overlapping sounds sum. Frames outside the song are dropped, but
    // the channel is not checked: channel 1 of a mono stem would land in the next frame, so a part
    // that writes two channels needs a stereo stem.
    void add(int frame, int channel, double v)
    {
        if (frame >= 0 && frame < Frames)
            data[static_cast<size_t>(frame * channels + channel)] +=
                static_cast<float>(Headroom * v);
    }
};

// Fixed seed and shared state: one more call to noise() ahead of the hi-hat would change all of
// its samples.
uint32_t g_seed = 12345;
double noise()
{
    // The unsigned arithmetic wraps at 32 bits by design. The low 8 bits are dropped because they
    // repeat soonest in such a generator, and the other 24 are scaled to -1 up to, but not
    // including, 1.
    g_seed = g_seed * 1664525u + 1013904223u;
    return (g_seed >> 8) / double(1 << 24) * 2.0 - 1.0;
}

int at(double seconds)
{
    return static_cast<int>(seconds * Rate);
}

// The pitch falls from 155 Hz towards 45 Hz within each hit. The phase is summed sample by sample
// because the frequency keeps changing; it restarts at 0 so that every hit is identical.
void kick(Stem& s)
{
    for (int beat = 0; beat < Bars * 4; ++beat) {
        const int start = at(beat * Beat);
        double phase = 0.0;
        for (int i = 0; i < at(0.35); ++i) {
            const double t = double(i) / Rate;
            phase += 2.0 * Pi * (45.0 + 110.0 * std::exp(-t * 30.0)) / Rate;
            const double v = 0.5 * std::sin(phase) * std::exp(-t * 9.0);
            s.add(start + i, 0, v);
            s.add(start + i, 1, v);
        }
    }
}

void hihat(Stem& s)
{
    double last = 0.0;
    for (int eighth = 0; eighth < Bars * 8; ++eighth) {
        const int start = at(eighth * Beat / 2);
        // Even eighths fall on the beat and are louder than the ones between.
        const double accent = eighth % 2 ? 0.12 : 0.2;
        for (int i = 0; i < at(0.06); ++i) {
            const double n = noise();
            const double v =
                accent * (n - last) * std::exp(-double(i) / Rate * 70.0); // high-passed noise
            last = n;
            s.add(start + i, 0, v * 0.8);
            s.add(start + i, 1, v);
        }
    }
}

void bass(Stem& s)
{
    for (int eighth = 0; eighth < Bars * 8; ++eighth) {
        const int bar = eighth / 8;
        // The seventh eighth of each bar jumps an octave: in the first bar 45 becomes 57.
        const int note = Roots[bar % 4] + (eighth % 8 == 6 ? 12 : 0);
        const double hz = noteHz(note);
        const int start = at(eighth * Beat / 2);
        // Stops at 90% of the eighth, leaving a short gap before the next note.
        for (int i = 0; i < at(Beat / 2 * 0.9); ++i) {
            const double t = double(i) / Rate;
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) // a soft sawtooth
                v += std::sin(2.0 * Pi * hz * h * t) / h;
            s.add(start + i, 0, 0.15 * v * std::exp(-t * 4.0));
        }
    }
}

void pad(Stem& s)
{
    for (int bar = 0; bar < Bars; ++bar) {
        const int start = at(bar * 4 * Beat);
        const int frames = at(4 * Beat);
        for (int i = 0; i < frames; ++i) {
            const double t = double(i) / Rate;
            // Fades in over 0.4 s and out over the last 0.3 s of the 2.5 s bar. It is 0 at both
            // ends, so the chord changes without a click.
            const double env = std::min(1.0, t / 0.4) * std::min(1.0, (4 * Beat - t) / 0.3);
            double l = 0.0, r = 0.0;
            for (int note : Chords[bar % 4]) {
                const double hz = noteHz(note);
                // The left channel is tuned slightly low and the right slightly high, which widens
                // the sound: 220 Hz becomes 219.56 and 220.44.
                l += std::sin(2.0 * Pi * hz * 0.998 * t);
                r += std::sin(2.0 * Pi * hz * 1.002 * t);
            }
            s.add(start + i, 0, 0.08 * env * l);
            s.add(start + i, 1, 0.08 * env * r);
        }
    }
}

void lead(Stem& s)
{
    // One note per beat from the chord of the bar, silent in the first four bars.
    const int pattern[8] = {2, 1, 0, 1, 2, 2, 1, 0};
    for (int beat = 16; beat < Bars * 4; ++beat) {
        const int bar = beat / 4;
        // The eight-beat pattern spans two bars, so even bars use its first half and odd bars its
        // second. Beat 16 opens bar 4 with Chords[0][2] + 12 = 76.
        const int note = Chords[bar % 4][pattern[beat % 8] % 3] + 12;
        const double hz = noteHz(note);
        const int start = at(beat * Beat);
        for (int i = 0; i < at(Beat * 0.95); ++i) {
            const double t = double(i) / Rate;
            const double vibrato = 1.0 + 0.004 * std::sin(2.0 * Pi * 5.0 * t);
            const double env = std::min(1.0, t / 0.02) * std::exp(-t * 1.5);
            const double v =
                std::sin(2.0 * Pi * hz * vibrato * t) + 0.3 * std::sin(4.0 * Pi * hz * vibrato * t);
            s.add(start + i, 0, 0.2 * env * v);
        }
    }
}

bool write(const Stem& s, const std::string& path, int format)
{
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = s.channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "demo-song: cannot write %s: %s\n", path.c_str(),
                     sf_strerror(nullptr));
        return false;
    }
    // Counts frames, not single samples, so the same comparison holds for mono and stereo stems.
    const bool ok = sf_writef_float(f, s.data.data(), Frames) == Frames;
    sf_close(f);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr,
                     "Usage: demo-song OUTDIR\nWrites kick.flac, hihat.flac, bass.flac, pad.flac "
                     "and lead.ogg (the demo song's stems) into OUTDIR.\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The channel counts must match what the parts write: bass and lead fill channel 0 alone, the
    // others fill both.
    Stem k("kick", 2), h("hihat", 2), b("bass", 1), p("pad", 2), l("lead", 1);
    kick(k);
    hihat(h);
    bass(b);
    pad(p);
    lead(l);
    const int flac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    // The chain stops at the first stem that fails, leaving the files already written in place.
    // The exit code is then 1, as opposed to 2 for wrong usage.
    const bool ok = write(k, dir + "/kick.flac", flac) && write(h, dir + "/hihat.flac", flac) &&
                    write(b, dir + "/bass.flac", flac) && write(p, dir + "/pad.flac", flac) &&
                    write(l, dir + "/lead.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    return ok ? 0 : 1;
}
