/*
 * Turns recordings into numbers that can be compared. The readers fill a Stereo, blockRms
 * condenses it into an envelope, bestMatch finds the lag between two envelopes in blocks, and
 * waveformMatch compares the samples themselves to the frame. Both matches rest on pearson(). A
 * Stereo counts floats, two to a frame, so every frame index is doubled before it touches the
 * data.
 */
#include "AudioCompare.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace AudioCompare {

// A rest shorter than a block is dropped: with blockFrames 2, ten floats give two values.
// blockFrames must be at least 1, or the loop would never advance.
std::vector<double> blockRms(const Stereo& frames, int blockFrames)
{
    std::vector<double> envelope;
    const size_t block = 2 * static_cast<size_t>(blockFrames);
    for (size_t start = 0; start + block <= frames.size(); start += block) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i)
            sum += double(frames[i]) * double(frames[i]);
        envelope.push_back(std::sqrt(sum / double(block)));
    }
    return envelope;
}

bool readSoundFile(const QString& path, Stereo* frames, int* rate, QString* error)
{
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info = {};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // Without a handle, sf_strerror(nullptr) tells why the last open failed.
    if (!file) {
        *error = QString::fromUtf8(sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        *error = QStringLiteral("%1 channels").arg(info.channels);
        return false;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * size_t(info.channels));
    // May return fewer frames than the header promised; only those read are copied.
    const sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    frames->clear();
    for (sf_count_t i = 0; i < got; ++i) {
        const size_t at = static_cast<size_t>(i) * size_t(info.channels);
        frames->push_back(samples[at]);
        // In mono this is the same sample again (at + 0), in stereo the right channel (at + 1).
        frames->push_back(samples[at + size_t(info.channels) - 1]);
    }
    *rate = info.samplerate;
    return true;
}

bool readRawStereo(const QString& path, size_t maxFrames, Stereo* frames, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(qint64(maxFrames * 2 * sizeof(float)));
    // The division comes first and drops a broken last frame: 20 bytes are 2 whole frames, hence 4
    // floats.
    frames->resize(size_t(bytes.size()) / (2 * sizeof(float)) * 2);
    std::memcpy(frames->data(), bytes.constData(), frames->size() * sizeof(float));
    return true;
}

namespace {
template <typename T> double pearson(const T* a, const T* b, size_t count)
{
    double meanA = 0;
    double meanB = 0;
    for (size_t i = 0; i < count; ++i) {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= double(count);
    meanB /= double(count);
    double product = 0;
    double squaresA = 0;
    double squaresB = 0;
    for (size_t i = 0; i < count; ++i) {
        product += (a[i] - meanA) * (b[i] - meanB);
        squaresA += (a[i] - meanA) * (a[i] - meanA);
        squaresB += (b[i] - meanB) * (b[i] - meanB);
    }
    const double scale = std::sqrt(squaresA * squaresB);
    // A constant input has no spread; 0 is returned instead of dividing by zero.
    return scale > 1e-12 ? product / scale : 0.0;
}
} // namespace

Match bestMatch(const std::vector<double>& recorded, const std::vector<double>& reference,
                int window, int maxLag)
{
    Match best;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        // At most one start is above zero: lag 3 skips three recorded blocks, lag -2 skips two
        // reference blocks.
        const size_t recordedStart = size_t(std::max(0, lag));
        const size_t referenceStart = size_t(std::max(0, -lag));
        // Lags whose window runs past an end are passed over; if none fits, the result stays at
        // correlation 0 and lag 0.
        if (recordedStart + size_t(window) > recorded.size() ||
            referenceStart + size_t(window) > reference.size())
            continue;
        const double r = pearson(recorded.data() + recordedStart, reference.data() + referenceStart,
                                 size_t(window));
        if (r > best.correlation) {
            best.correlation = r;
            best.lag = lag;
        }
    }
    return best;
}

// The range is cut at the end of the vector: of five values, first 3 and count 4 average the last
// two. An empty range gives 0.
double mean(const std::vector<double>& values, size_t first, size_t count)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i < first + count && i < values.size(); ++i, ++n)
        sum += values[i];
    return n ? sum / double(n) : 0.0;
}

double waveformMatch(const Stereo& recorded, size_t recordedStart, const Stereo& reference,
                     size_t referenceStart, size_t frames, int search)
{
    // Trying every offset on the whole segment would be costly, so the search uses at most 4096
    // frames and the full length is correlated once.
    const size_t probe = std::min<size_t>(frames, 4096);
    // Below any possible r, so the first offset that fits is taken even if it correlates
    // negatively.
    double bestProbe = -2;
    long bestOffset = 0;
    for (long offset = -search; offset <= search; ++offset) {
        const long at = long(recordedStart) + offset;
        if (at < 0 || 2 * (size_t(at) + probe) > recorded.size() ||
            2 * (referenceStart + probe) > reference.size())
            continue;
        const double r =
            pearson(recorded.data() + 2 * at, reference.data() + 2 * referenceStart, 2 * probe);
        if (r > bestProbe) {
            bestProbe = r;
            bestOffset = offset;
        }
    }
    // The bounds are checked again, since a fitting probe does not mean a fitting segment: at
    // frame 5000 of 10000, the 4096 probe frames fit but a segment of 6000 does not.
    const long at = long(recordedStart) + bestOffset;
    if (at < 0 || 2 * (size_t(at) + frames) > recorded.size() ||
        2 * (referenceStart + frames) > reference.size())
        return 0.0;
    return pearson(recorded.data() + 2 * at, reference.data() + 2 * referenceStart, 2 * frames);
}

} // namespace AudioCompare
