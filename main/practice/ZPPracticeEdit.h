#ifndef ZPPRACTICEEDIT_H
#define ZPPRACTICEEDIT_H

#include <ZPractice.h>

// What each practice control does to the settings, one rule per control, shared by the panel's
// controls, the keys and the time slider's menu. Times are seconds of the song; length is the
// song's, 0 while unknown (then the points are only kept off the start).
namespace ZPPracticeEdit {
constexpr int MinTempoPercent = 50;
constexpr int MaxTempoPercent = 150;
constexpr int MaxPitchCents = 1200;
// A loop point moves by this much per nudge: fine enough to take a breath off the seam.
constexpr double NudgeSeconds = 0.01;
// A and B never come closer than this.
constexpr double ShortestLoop = 0.05;

int tempoPercent(const ZPractice& practice);
ZPractice withTempoPercent(ZPractice practice, int percent);
// The pitch in cents (a semitone is 100), rounded.
int pitchCents(const ZPractice& practice);
ZPractice withPitchCents(ZPractice practice, int cents);

// A point set on the wrong side of the other one lets the other go: the user starts anew.
ZPractice withA(ZPractice practice, double seconds, double length);
ZPractice withB(ZPractice practice, double seconds, double length);
// Moves a point that is set by step seconds, kept within the song and short of the other one.
ZPractice nudgedA(ZPractice practice, double step, double length);
ZPractice nudgedB(ZPractice practice, double step, double length);
ZPractice withoutLoop(ZPractice practice);
bool hasA(const ZPractice& practice);
bool hasB(const ZPractice& practice);
} // namespace ZPPracticeEdit

#endif
