#ifndef ZSONGCLOCK_H
#define ZSONGCLOCK_H

#include <cstdint>

// Where an output block lies in the song, for what is added after the tempo stage (the
// click): the song frame heard at the block's first frame and the song frames each output
// frame moves on. Written and read in the audio callback.
struct ZSongClock
{
    int64_t songFrame = 0;
    double songPerOutput = 1.0;
};

#endif
