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
        if (!again.parse(mix.toXml(), &error) || again.levels != mix.levels ||
            again.name != mix.name)
            __builtin_trap(); // what we write must read back the same
    }
    return 0;
}
