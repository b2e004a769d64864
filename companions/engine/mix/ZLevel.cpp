#include "ZLevel.h"

#include <cmath>

float ZLevel::toGain(int level)
{
    if (level <= Min)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, clamp(level) / 200.0));
}
