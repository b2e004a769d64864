#ifndef ZLEVEL_H
#define ZLEVEL_H

// Element levels are integers in tenths of a dB; the lowest one is silence, not -24 dB.
namespace ZLevel {
constexpr int Min = -240;
constexpr int Max = 60;

inline int clamp(int level)
{
    return level < Min ? Min : (level > Max ? Max : level);
}
// Linear amplitude factor of a level: 10^(level / 200), exactly 0 at Min.
float toGain(int level);
} // namespace ZLevel

#endif
