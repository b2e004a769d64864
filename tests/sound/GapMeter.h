#ifndef GAPMETER_H
#define GAPMETER_H

#include <QByteArray>
#include <QString>

// What a recording of one continuous sine tone shows of the joins in it. The tone spans from
// the first to the last sample above a tenth of full scale; inside it a hole is a run of
// samples near silence, and a jump is a change of the tone's phase between two stretches of
// 100 ms that meet (440 Hz fits 44 whole periods in each, so a continuous tone keeps one
// phase). A join that drops or repeats samples jumps in phase even when it leaves no silence.
struct GapFigures
{
    double toneMs = 0; // how long the tone sounds, first to last loud sample
    double longestHoleMs = 0;
    double phaseJumpDeg = 0; // the largest, as an absolute angle
    double amplitude = 0;    // the tone's median amplitude, 0-1 of full scale

    QString toString() const;
};

namespace GapMeter {
constexpr double ToneHz = 440.0;
// recording: signed 16-bit stereo at rate, as SinkRecorder gives it; the left channel counts.
GapFigures measure(const QByteArray& recording, int rate);
} // namespace GapMeter

#endif
