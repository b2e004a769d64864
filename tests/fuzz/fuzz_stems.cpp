// Fuzzes the stem file reader: the bytes are a whole stem file, opened from memory and decoded
// for its first second, master included, with a seek into the middle.
#include "ZSong.h"
#include "ZSongReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZSong song;
    QString error;
    if (!song.loadStemBuffer(bytes, &error))
        return 0;
    ZSongReader reader;
    constexpr int Block = 4096;
    if (!reader.open(song, Block, &error, ZSongReader::Tracks::WithMaster))
        return 0;
    const int64_t second = std::min<int64_t>(song.rate(), song.frames());
    for (int64_t done = 0; done < second; done += Block)
        reader.readBlock(Block);
    reader.seek(song.frames() / 2);
    reader.readBlock(Block);
    reader.finish();
    return 0;
}
