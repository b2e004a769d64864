// Fuzzes the mix-file reader.
#include "ZMixFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZMixFile mix;
    QString error;
    if (mix.parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)),
                  &error)) {
        ZMixFile again;
        const ZMixPractice& p = mix.practice;
        const ZMixPractice& q = again.practice;
        if (!again.parse(mix.toXml(), &error) || again.levels != mix.levels ||
            again.name != mix.name || q.loopFrom != p.loopFrom || q.loopTo != p.loopTo ||
            q.beat.bpm != p.beat.bpm || q.beat.beatsPerBar != p.beat.beatsPerBar ||
            q.beat.beatUnit != p.beat.beatUnit)
            __builtin_trap(); // what we write must read back the same
    }
    return 0;
}
