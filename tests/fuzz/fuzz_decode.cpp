// Fuzzes decoding: the bytes are a whole container whose first seconds are decoded and mixed,
// so damaged entries of every codec reach their decoder.
#include "ZCtrlFile.h"
#include "ZMixCore.h"
#include "ZSong.h"
#include "ZSongReader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
// Bounds the work per input so that the fuzzer keeps a high rate.
constexpr int64_t MaxFrames = 2 * 48000;
constexpr int BlockFrames = 4096;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZCtrlFile file;
    if (!file.loadZabuBuffer(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        return 0;
    const ZSong& song = *file.song();
    ZSongReader reader;
    QString error;
    if (!reader.open(song, BlockFrames, &error))
        return 0;
    if (reader.trackCount() != file.trackGains().count())
        __builtin_trap(); // the mixer reads one gain per decoded track
    ZMixCore core;
    core.prepare(&file.trackGains(), song.rate());
    core.snapToTargets();
    std::vector<float> out(static_cast<size_t>(2 * reader.blockFrames()));
    const int64_t end =
        std::min<int64_t>(song.frames(), std::min<int64_t>(MaxFrames, 2LL * song.rate()));
    for (int64_t done = 0; done < end;) {
        const int frames = static_cast<int>(std::min<int64_t>(reader.blockFrames(), end - done));
        const bool ok = reader.readBlock(frames);
        core.mix(reader.blocks(), out.data(), frames);
        for (int i = 0; i < 2 * frames; ++i)
            if (!std::isfinite(out[static_cast<size_t>(i)]))
                __builtin_trap(); // the clip guard must never let a NaN or infinity through
        if (!ok)
            break;
        done += frames;
    }
    // Seeking back and reading again walks the decoders' seek paths on the same bytes.
    if (reader.seek(song.frames() / 2))
        reader.readBlock(static_cast<int>(std::min<int64_t>(reader.blockFrames(), 1024)));
    reader.finish();
    return 0;
}
