#include "ZRenderer.h"

#include "ZCpuCores.h"
#include "ZMixAhead.h"
#include "ZMixCore.h"
#include "ZMixKernel.h"
#include "ZPathReason.h"
#include "ZSong.h"
#include "ZSongReader.h"
#include "ZTempOutput.h"
#include "ZTempoStage.h"
#include "ZTrackGains.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <algorithm>
#include <cstring>
#include <sndfile.h>
#include <vector>

namespace {
// The containers renderFile writes, by the output's suffix.
struct Container
{
    const char* suffix;
    int format;
};

const Container Containers[] = {
    {"wav", SF_FORMAT_WAV},
    {"flac", SF_FORMAT_FLAC},
    {"ogg", SF_FORMAT_OGG},
};

int containerOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Container& c : Containers)
        if (suffix == QLatin1String(c.suffix))
            return c.format;
    return 0;
}

// The mixed blocks as the tempo stage reads them.
class BlockSource : public ZTempoStage::Source
{
public:
    // next(out) mixes the next block into out, returns its frames, 0 when done or failed.
    BlockSource(std::vector<float>* block, std::function<int(float*)> next)
        : m_block(block), m_next(std::move(next))
    {
    }
    int pull(float* stereo, int frames) override
    {
        int done = 0;
        while (done < frames && !m_ended) {
            if (m_at == m_frames) {
                m_frames = m_next(m_block->data());
                m_at = 0;
                m_ended = m_frames == 0;
                continue;
            }
            const int n = std::min(frames - done, m_frames - m_at);
            std::copy_n(m_block->data() + 2 * m_at, 2 * n, stereo + 2 * done);
            m_at += n;
            done += n;
        }
        return done;
    }
    bool ended() const override { return m_ended; }

private:
    std::vector<float>* m_block;
    std::function<int(float*)> m_next;
    int m_frames = 0;
    int m_at = 0;
    bool m_ended = false;
};

int subtypeOf(int container, ZRenderer::Sample sample)
{
    if (container == SF_FORMAT_OGG)
        return SF_FORMAT_VORBIS;
    switch (sample) {
    case ZRenderer::Sample::Int16:
        return SF_FORMAT_PCM_16;
    case ZRenderer::Sample::Int24:
        return SF_FORMAT_PCM_24;
    case ZRenderer::Sample::Float:
        return container == SF_FORMAT_WAV ? SF_FORMAT_FLOAT : 0;
    }
    return 0;
}
} // namespace

ZRenderer::ZRenderer() = default;
ZRenderer::~ZRenderer() = default;

bool ZRenderer::cancelled() const
{
    return m_options.cancel && m_options.cancel->load(std::memory_order_relaxed);
}

bool ZRenderer::render(const ZSong& song, const QVector<float>& trackGains, const Sink& sink)
{
    m_peak = 0.0f;
    m_frames = 0;
    if (m_options.master && !song.hasMaster()) {
        m_error = QObject::tr("the file has no master mix");
        return false;
    }
    const QVector<float> gains = m_options.master ? QVector<float>{1.0f} : trackGains;
    ZTrackGains targets;
    targets.resize(gains.size());
    for (int i = 0; i < gains.size(); ++i)
        targets.set(i, gains.at(i));
    if (std::all_of(gains.begin(), gains.end(), [](float g) { return g <= 0.0f; })) {
        m_error = QObject::tr("every track is silent in this mix: nothing to render");
        return false;
    }
    const QVector<ZTrackInfo>& infos = song.trackInfos();
    const bool uncompressed = std::all_of(infos.begin(), infos.end(),
                                          [](const ZTrackInfo& info) { return info.uncompressed; });
    const int threads = m_options.threads > 0 ? m_options.threads
                        : uncompressed        ? 1
                                              : ZCpuCores::available();
    const int tracks = m_options.master ? 1 : song.manifest().tracks.size();
    if (tracks != gains.size()) {
        m_error = QObject::tr("one gain per track is needed");
        return false;
    }
    // The groups, and so the order of the sums, depend on the track count alone: the same mix
    // for any thread count.
    const int perGroup = (tracks + MixGroups - 1) / MixGroups;
    const int groups = (tracks + perGroup - 1) / perGroup;
    const int fit = AheadBytes / (ZMixAhead::Depth * groups * 2 * int(sizeof(float)));
    const int blockFrames =
        std::max(1, std::min(m_options.blockFrames, std::max(MinBlockFrames, fit)));
    ZSongReader reader;
    if (!reader.open(song, blockFrames, &m_error,
                     m_options.master ? ZSongReader::Tracks::MasterOnly
                                      : ZSongReader::Tracks::Only))
        return false;
    int64_t from = 0;
    int64_t to = song.frames();
    int64_t loopFrom = 0;
    int64_t loopTo = 0;
    if (m_options.practice.loopFrames(song.rate(), song.frames(), &loopFrom, &loopTo)) {
        from = loopFrom;
        to = loopTo;
    }
    if (from > 0 && !reader.seek(from)) {
        m_error = reader.failure(from, song.rate());
        return false;
    }
    const int64_t span = to - from;
    ZMixCore core;
    core.prepare(&targets, song.rate());
    ZMixAhead ahead(std::min(threads, groups) - 1, groups, 2 * blockFrames,
                    [&](int group, float* partial, float* scratch) {
                        bool ok = true;
                        for (int t = group * perGroup; t < std::min(tracks, (group + 1) * perGroup);
                             ++t) {
                            ok = reader.readTrack(t, scratch, blockFrames) && ok;
                            core.addTrack(t, scratch, partial, blockFrames);
                        }
                        return ok;
                    });
    std::vector<const float*> partials(static_cast<size_t>(groups));
    std::vector<float> mixed(static_cast<size_t>(2 * blockFrames));
    int64_t done = 0;
    bool failed = false;
    // The next block of the mix into out: its frames, 0 at the end or on a failure.
    auto mixNext = [&](float* out) {
        if (done >= span || failed)
            return 0;
        if (cancelled()) {
            m_error = QObject::tr("the render was cancelled");
            failed = true;
            return 0;
        }
        const int frames = static_cast<int>(std::min<int64_t>(blockFrames, span - done));
        if (!ahead.next(partials.data())) {
            ahead.stop();
            m_error = reader.failure(from + done, song.rate());
            failed = true;
            return 0;
        }
        std::fill(out, out + 2 * blockFrames, 0.0f);
        for (const float* partial : partials)
            ZMixKernel::addScaled(out, partial, 1.0f, 2 * frames);
        core.guard(out, frames);
        done += frames;
        if (m_options.progress)
            m_options.progress(done, span);
        return frames;
    };
    const ZPractice& practice = m_options.practice;
    std::unique_ptr<ZTempoStage> stage;
    if (practice.stretches()) {
        stage = std::make_unique<ZTempoStage>();
        stage->setTarget(std::clamp(practice.tempo, ZPractice::MinTempo, ZPractice::MaxTempo),
                         std::clamp(practice.pitch, ZPractice::MinPitch, ZPractice::MaxPitch));
        stage->prepare(song.rate());
    }
    BlockSource source(&mixed, mixNext);
    std::vector<float> out(static_cast<size_t>(2 * blockFrames));
    for (;;) {
        const int frames =
            stage ? stage->render(source, out.data(), blockFrames) : mixNext(out.data());
        if (failed)
            return false;
        if (frames == 0)
            break;
        m_peak = std::max(m_peak, ZMixKernel::peak(out.data(), 2 * frames));
        if (!sink(out.data(), frames)) {
            if (m_error.isEmpty())
                m_error = QObject::tr("the render was stopped");
            return false;
        }
        m_frames += frames;
    }
    // A track that ended early was padded with silence: the mix would be complete only in
    // length.
    ahead.stop();
    m_error = reader.finish();
    return m_error.isEmpty();
}

QString ZRenderer::formatProblem(const QString& path, Sample sample)
{
    const int container = containerOf(path);
    if (container == 0)
        return QObject::tr("the output must end in .wav, .flac or .ogg");
    if (subtypeOf(container, sample) == 0)
        return QObject::tr("FLAC holds 16 or 24 bits, not floats");
    return QString();
}

bool ZRenderer::renderFile(const ZSong& song, const QVector<float>& gains, const QString& path,
                           Commit when)
{
    m_error.clear();
    m_pending.reset();
    m_error = formatProblem(path, m_options.sample);
    if (!m_error.isEmpty())
        return false;
    const int container = containerOf(path);
    const int subtype = subtypeOf(container, m_options.sample);
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = song.rate();
    info.channels = 2;
    info.format = container | subtype;
    const QString unusable = ZPathReason::forWriting(path);
    if (!unusable.isEmpty()) {
        m_error = QObject::tr("cannot write %1: %2").arg(path, unusable);
        return false;
    }
    // Written next to the target and renamed over it at the end: a failed render leaves no
    // half file and the old one in place.
    auto temp = std::make_unique<ZTempOutput>(path, ZTempOutput::Kind::File);
    if (!temp->create(&m_error))
        return false;
    SNDFILE* file = sf_open_fd(temp->fd(), SFM_WRITE, &info, SF_FALSE);
    if (!file) {
        m_error = QObject::tr("cannot write %1: %2").arg(path, sf_strerror(nullptr));
        return false;
    }
    if (container == SF_FORMAT_OGG) {
        double quality = std::clamp(m_options.vorbisQuality, 0.0, 1.0);
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // Integers are scaled, rounded and saturated here: libsndfile's own float conversion wraps
    // or offsets. Floats and Vorbis take the mix as it is.
    const size_t samples = static_cast<size_t>(2 * m_options.blockFrames);
    const bool asShorts = subtype == SF_FORMAT_PCM_16;
    const bool asInts = subtype == SF_FORMAT_PCM_24;
    std::vector<int16_t> shorts(asShorts ? samples : 0);
    std::vector<int32_t> ints(asInts ? samples : 0);
    const bool ok = render(song, gains, [&](const float* stereo, int frames) {
        sf_count_t written = 0;
        if (asShorts) {
            ZMixKernel::toInt16(stereo, shorts.data(), 2 * frames);
            written = sf_writef_short(file, shorts.data(), frames);
        } else if (asInts) {
            ZMixKernel::toInt24(stereo, ints.data(), 2 * frames);
            written = sf_writef_int(file, ints.data(), frames);
        } else {
            written = sf_writef_float(file, stereo, frames);
        }
        if (written != frames) {
            m_error = QObject::tr("cannot write %1: %2").arg(path, sf_strerror(file));
            return false;
        }
        return true;
    });
    const bool closed = sf_close(file) == 0; // the header is written now
    if (ok && !closed)
        m_error = QObject::tr("cannot write %1").arg(path);
    if (!ok || !closed)
        return false;
    m_pending = std::move(temp);
    return when == Commit::Later || commit();
}

bool ZRenderer::commit()
{
    const std::unique_ptr<ZTempOutput> temp = std::move(m_pending);
    if (!temp) {
        m_error = QObject::tr("nothing was rendered");
        return false;
    }
    if (cancelled()) {
        m_error = QObject::tr("the render was cancelled");
        return false;
    }
    return temp->commit(&m_error);
}
