#include "ZPAdtsLength.h"

#include <QFile>

namespace {
// Where the audio starts: past an ID3v2 tag (its size is synchsafe, a footer adds ten bytes).
qint64 audioStart(QFile& file)
{
    const QByteArray id3 = file.read(10);
    if (id3.size() < 10 || !id3.startsWith("ID3"))
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(id3.constData());
    const qint64 size = (qint64(b[6] & 0x7f) << 21) | (qint64(b[7] & 0x7f) << 14) |
                        (qint64(b[8] & 0x7f) << 7) | qint64(b[9] & 0x7f);
    return 10 + size + ((b[5] & 0x10) ? 10 : 0);
}
} // namespace

int ZPAdtsLength::seconds(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                22050, 16000, 12000, 11025, 8000,  7350};
    int rate = 0;
    qint64 blocks = 0;
    qint64 at = audioStart(file);
    while (file.seek(at)) {
        const QByteArray header = file.read(7);
        if (header.size() < 7)
            break;
        const auto* b = reinterpret_cast<const unsigned char*>(header.constData());
        // Twelve sync bits, then layer 0.
        if (b[0] != 0xff || (b[1] & 0xf6) != 0xf0)
            break;
        const int rateIndex = (b[2] >> 2) & 0x0f;
        const int length = ((b[3] & 0x03) << 11) | (b[4] << 3) | (b[5] >> 5);
        if (rateIndex >= int(sizeof rates / sizeof rates[0]) || length < 7)
            break;
        rate = rates[rateIndex];
        blocks += (b[6] & 0x03) + 1;
        at += length;
    }
    return rate == 0 ? -1 : int(blocks * 1024 / rate);
}
