/*
 * Produces MP4 files with five audio streams, each holding a sine of its own frequency, and
 * measures such tones in decoded audio. writeMp4() lets ffmpeg write the file, and addStemBox()
 * then edits its bytes to add a stem box, for which stemJson() supplies a payload. tone() recovers
 * amplitude and phase, so a stream can be recognised by the value frequency() gives for it.
 */
#include "ZTestStems.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QtEndian>
#include <cmath>

const char* const ZTestStems::Names[4] = {"Drums", "Bass", "Other", "Vocals"};
const char* const ZTestStems::Colors[4] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00"};

double ZTestStems::frequency(int stream)
{
    static const double hz[5] = {220, 440, 660, 880, 1100};
    return hz[stream];
}

QByteArray ZTestStems::stemJson()
{
    QByteArray json = R"({"version":1,"stems":[)";
    for (int i = 0; i < 4; ++i)
        json += QByteArray(i ? "," : "") + R"({"name":")" + Names[i] + R"(","color":")" +
                Colors[i] + R"("})";
    return json + "]}";
}

bool ZTestStems::writeMp4(const QString& path, const QString& codec, double seconds,
                          const QStringList& options, const QString& cover)
{
    QStringList args{"-v", "error", "-y"};
    for (int i = 0; i < 5; ++i)
        args << "-f"
             << "lavfi"
             << "-i"
             << QString("sine=f=%1:d=%2:r=%3,pan=stereo|c0=c0|c1=c0")
                    .arg(frequency(i))
                    .arg(seconds)
                    .arg(Rate);
    if (!cover.isEmpty())
        args << "-i" << cover;
    // Without explicit maps ffmpeg would keep just one audio stream. Inputs 0 to 4 are the tones;
    // the cover, if given, is input 5.
    for (int i = 0; i < (cover.isEmpty() ? 5 : 6); ++i)
        args << "-map" << QString::number(i);
    if (!cover.isEmpty())
        args << "-c:v"
             << "copy"
             << "-disposition:v"
             << "attached_pic";
    args << "-c:a" << codec << options << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg: %s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

// For A * sin(at + p) the sums come to s = sum * A / 2 * cos(p) and c = sum * A / 2 * sin(p),
// hence the factor 2 and atan2(c, s). first is the position of the first frame in the stream,
// which keeps phases of different excerpts comparable. Only the left channel is read.
ZTestStems::Tone ZTestStems::tone(const float* stereo, int frames, double frequency, int64_t first)
{
    // Under a Hann window, which keeps the tone's mirror image from leaking into the estimate.
    const double w = 2 * M_PI * frequency / Rate;
    double s = 0, c = 0, sum = 0;
    for (int n = 0; n < frames; ++n) {
        const double window = 0.5 - 0.5 * std::cos(2 * M_PI * n / frames);
        const double at = w * double(first + n);
        s += window * stereo[2 * n] * std::sin(at);
        c += window * stereo[2 * n] * std::cos(at);
        sum += window;
    }
    return {2 * std::hypot(s, c) / sum, std::atan2(c, s)};
}

namespace {
struct Box
{
    int at = -1;
    int size = 0;
};

// The child box of the given type among [from, to) of bytes.
Box findBox(const QByteArray& bytes, int from, int to, const QByteArray& type)
{
    while (from + 8 <= to) {
        const int size = static_cast<int>(qFromBigEndian<quint32>(bytes.constData() + from));
        // A size counts its own 8-byte header, so a smaller one is malformed or a special form not
        // handled here; 0 would also keep the loop from advancing.
        if (size < 8 || from + size > to)
            return {};
        if (bytes.mid(from + 4, 4) == type)
            return {from, size};
        from += size;
    }
    return {};
}

void growBox(QByteArray* bytes, const Box& box, int by)
{
    qToBigEndian<quint32>(static_cast<quint32>(box.size + by), bytes->data() + box.at);
}
} // namespace

bool ZTestStems::addStemBox(const QString& path, const QByteArray& payload)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const Box moov = findBox(bytes, 0, bytes.size(), "moov");
    // moov must be the last box: the chunk offsets in it are absolute, and growing it would shift
    // any audio data behind it.
    if (moov.at < 0 || moov.at + moov.size != bytes.size())
        return false;
    QByteArray stem(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(8 + payload.size()), stem.data());
    stem += "stem" + payload;
    const Box udta = findBox(bytes, moov.at + 8, moov.at + moov.size, "udta");
    if (udta.at >= 0) {
        // The insertion point lies behind both headers, so udta.at and moov.at remain valid for
        // the size updates.
        bytes.insert(udta.at + udta.size, stem);
        growBox(&bytes, udta, stem.size());
        growBox(&bytes, moov, stem.size());
    } else {
        QByteArray box(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(8 + stem.size()), box.data());
        bytes += box + "udta" + stem;
        // The new udta box is moov's last child. With a payload of 100 bytes, stem takes 108 and
        // udta 116, so moov grows by 4 + 4 + 108 = 116.
        growBox(&bytes, moov, box.size() + 4 + stem.size());
    }
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}
