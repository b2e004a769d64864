#include "ZPPracticeEdit.h"

#include <algorithm>
#include <cmath>

namespace ZPPracticeEdit {
namespace {
double withinSong(double seconds, double length)
{
    seconds = std::max(0.0, seconds);
    return length > 0.0 ? std::min(seconds, length) : seconds;
}
} // namespace

int tempoPercent(const ZPractice& practice)
{
    return int(std::lround(practice.tempo * 100.0));
}

ZPractice withTempoPercent(ZPractice practice, int percent)
{
    practice.tempo = std::clamp(percent, MinTempoPercent, MaxTempoPercent) / 100.0;
    return practice;
}

int pitchCents(const ZPractice& practice)
{
    return int(std::lround(practice.pitch * 100.0));
}

ZPractice withPitchCents(ZPractice practice, int cents)
{
    practice.pitch = std::clamp(cents, -MaxPitchCents, MaxPitchCents) / 100.0;
    return practice;
}

bool hasA(const ZPractice& practice)
{
    return practice.loopFrom >= 0.0;
}

bool hasB(const ZPractice& practice)
{
    return practice.loopTo >= 0.0;
}

ZPractice withA(ZPractice practice, double seconds, double length)
{
    practice.loopFrom = withinSong(seconds, length);
    if (hasB(practice) && practice.loopTo - practice.loopFrom < ShortestLoop)
        practice.loopTo = -1.0;
    return practice;
}

ZPractice withB(ZPractice practice, double seconds, double length)
{
    practice.loopTo = withinSong(seconds, length);
    if (hasA(practice) && practice.loopTo - practice.loopFrom < ShortestLoop)
        practice.loopFrom = -1.0;
    return practice;
}

ZPractice nudgedA(ZPractice practice, double step, double length)
{
    if (!hasA(practice))
        return practice;
    double a = withinSong(practice.loopFrom + step, length);
    if (hasB(practice))
        a = std::min(a, practice.loopTo - ShortestLoop);
    practice.loopFrom = std::max(0.0, a);
    return practice;
}

ZPractice nudgedB(ZPractice practice, double step, double length)
{
    if (!hasB(practice))
        return practice;
    double b = withinSong(practice.loopTo + step, length);
    if (hasA(practice))
        b = std::max(b, practice.loopFrom + ShortestLoop);
    practice.loopTo = length > 0.0 ? std::min(b, length) : b;
    return practice;
}

ZPractice withoutLoop(ZPractice practice)
{
    practice.loopFrom = -1.0;
    practice.loopTo = -1.0;
    return practice;
}
} // namespace ZPPracticeEdit
