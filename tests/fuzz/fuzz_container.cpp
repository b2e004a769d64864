// Fuzzes the multitrack loader: the bytes are a whole container, and also a bare manifest.
#include "ZCtrlFile.h"
#include "ZManifest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZManifest manifest;
    QString error;
    if (manifest.parse(bytes, &error))
        manifest.toXml();
    ZCtrlFile file;
    if (file.loadZabuBuffer(bytes)) {
        // An opened file must answer every question without trouble.
        for (const QString& name : file.getTopElement())
            file.getSubElt(name);
        file.setCurrentMix(file.getMixNames().value(1));
        file.getFileLength();
        file.trackGainValues();
    }
    return 0;
}
