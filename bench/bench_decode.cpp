// Decode-only reference for bench/render.sh: decodes every track of a multitrack file to its
// end through the engine's decoder, one after the other, and mixes nothing.
#include "ZSong.h"
#include "ZTrackDecoder.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_decode FILE.zabu\n");
        return 2;
    }
    ZSong song;
    QString error;
    if (!song.loadFile(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "bench_decode: %s\n", qPrintable(error));
        return 2;
    }
    std::vector<float> buffer(2 * 8192);
    long long frames = 0;
    for (int index : song.manifest().tracks) {
        ZTrackDecoder decoder;
        if (!decoder.openEntry(song.container(), song.manifest().elements.at(index).entry,
                               &error)) {
            std::fprintf(stderr, "bench_decode: %s\n", qPrintable(error));
            return 1;
        }
        for (int got = 1; got > 0;)
            frames += got = decoder.read(buffer.data(), 8192);
    }
    std::printf("%lld frames\n", frames);
    return 0;
}
