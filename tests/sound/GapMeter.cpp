#include "GapMeter.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double Loud = 0.1;
constexpr double Silent = 0.02; // a 0.5 tone stays below this for 30 us round each zero
constexpr double WindowSeconds = 0.1;
constexpr double StepSeconds = 0.005;

struct Window
{
    double phase;
    double amplitude;
};

// The tone against a reference sine and cosine that start with the recording.
struct Reference
{
    QVector<double> cosine, sine;
};

Window fit(const QVector<float>& x, const Reference& ref, int from, int length)
{
    double i = 0, q = 0;
    for (int n = from; n < from + length; ++n) {
        i += x.at(n) * ref.cosine.at(n);
        q += x.at(n) * ref.sine.at(n);
    }
    return {std::atan2(i, q), 2.0 * std::hypot(i, q) / length};
}
} // namespace

QString GapFigures::toString() const
{
    return QString("tone %1 ms, longest hole %2 ms, phase jump %3 deg, amplitude %4")
        .arg(toneMs, 0, 'f', 1)
        .arg(longestHoleMs, 0, 'f', 2)
        .arg(phaseJumpDeg, 0, 'f', 1)
        .arg(amplitude, 0, 'f', 3);
}

GapFigures GapMeter::measure(const QByteArray& recording, int rate)
{
    GapFigures figures;
    const int frames = recording.size() / 4;
    QVector<float> x(frames);
    for (int f = 0; f < frames; ++f) {
        qint16 left;
        std::memcpy(&left, recording.constData() + 4 * f, sizeof left);
        x[f] = left / 32768.0f;
    }
    int first = 0;
    while (first < frames && std::fabs(x.at(first)) < Loud)
        ++first;
    int last = frames - 1;
    while (last > first && std::fabs(x.at(last)) < Loud)
        --last;
    if (first >= last)
        return figures;
    figures.toneMs = 1000.0 * (last - first) / rate;

    int run = 0, longest = 0;
    for (int f = first; f <= last; ++f) {
        run = std::fabs(x.at(f)) < Silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    figures.longestHoleMs = 1000.0 * longest / rate;

    const int length = int(std::lround(WindowSeconds * rate));
    const int step = int(std::lround(StepSeconds * rate));
    Reference ref;
    ref.cosine.resize(frames);
    ref.sine.resize(frames);
    const double w = 2.0 * M_PI * ToneHz / rate;
    for (int n = 0; n < frames; ++n) {
        ref.cosine[n] = std::cos(w * n);
        ref.sine[n] = std::sin(w * n);
    }
    QVector<Window> windows;
    // The first and last windows may hold the tone's own start and end.
    for (int from = first + length / 2; from + length < last - length / 2; from += step)
        windows << fit(x, ref, from, length);
    if (windows.isEmpty())
        return figures;
    QVector<double> amplitudes;
    for (const Window& window : windows)
        amplitudes << window.amplitude;
    std::nth_element(amplitudes.begin(), amplitudes.begin() + amplitudes.size() / 2,
                     amplitudes.end());
    figures.amplitude = amplitudes.at(amplitudes.size() / 2);
    const int apart = length / step;
    for (int k = 0; k + apart < windows.size(); ++k) {
        double d = windows.at(k + apart).phase - windows.at(k).phase;
        d = std::remainder(d, 2.0 * M_PI);
        figures.phaseJumpDeg = std::max(figures.phaseJumpDeg, std::fabs(d) * 180.0 / M_PI);
    }
    return figures;
}
