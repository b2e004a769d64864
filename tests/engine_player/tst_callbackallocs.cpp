// The audio callback's work allocates and frees nothing: every allocation of the thread that runs
// the mixer's render or the device's fill is counted while that call runs, the decoding thread
// working beside it. Normal builds interpose malloc and its kin; the sanitizers own malloc, so
// there their allocator hooks count (operator new goes through both).
#include "ZMixPath.h"
#include "ZPlaybackDevice.h"
#include "ZPlayerTestKit.h"

#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZABU_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZABU_SANITIZER_MALLOC 1
#endif
#endif

#ifdef ZABU_SANITIZER_MALLOC
// The sanitizers' runtimes export it; GCC ships no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {
thread_local bool t_armed = false;
thread_local long t_calls = 0;

inline void noteCall()
{
    if (t_armed)
        ++t_calls;
}

// Counts the allocator calls this thread makes while it lives.
class Counting
{
public:
    Counting()
    {
        t_calls = 0;
        t_armed = true;
    }
    ~Counting() { t_armed = false; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;
    long calls() const { return t_calls; }
};

#ifdef ZABU_SANITIZER_MALLOC
void onMalloc(const volatile void*, size_t)
{
    noteCall();
}
void onFree(const volatile void* p)
{
    if (p)
        noteCall();
}
const bool s_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#else
const bool s_hooked = true;
#endif
} // namespace

#ifndef ZABU_SANITIZER_MALLOC
// glibc's allocator under its own names; what every library (SDL, Qt, libstdc++) calls lands here.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept
{
    noteCall();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept
{
    noteCall();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept
{
    noteCall();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept
{
    noteCall();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    noteCall();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    noteCall();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept
{
    if (p)
        noteCall();
    __libc_free(p);
}
}
#endif

using namespace ZPlayerTestKit;

namespace {
constexpr int Block = 256;

struct Path : ZMixPath
{
    long allocatorCalls = 0;
    float loudest = 0.0f;

    // Enough buffered for a call that may mix several chunks, or the request is changing.
    bool waitForData(int frames)
    {
        return QTest::qWaitFor(
            [&] {
                if (state.ackGen.load() != state.requestGen.load() ||
                    ring.epoch() != state.ackGen.load())
                    return true;
                return ring.written() - ring.readCount() >= frames ||
                       ring.boundary() <= ring.written();
            },
            5000);
    }
    void note(const QVector<float>& out)
    {
        for (float v : out)
            loudest = std::max(loudest, std::fabs(v));
    }
    // Renders blocks through the mixer directly, counting only the renders themselves.
    bool render(int blocks)
    {
        QVector<float> out(2 * Block);
        for (int i = 0; i < blocks; ++i) {
            if (!waitForData(Block))
                return false;
            {
                Counting counting;
                mixer.render(out.data(), Block);
                allocatorCalls += counting.calls();
            }
            note(out);
        }
        return true;
    }
    bool fill(ZPlaybackDevice* device, int calls)
    {
        QVector<float> out(2 * device->bufferFrames());
        for (int i = 0; i < calls; ++i) {
            if (!waitForData(std::min(4 * device->bufferFrames(), ring.capacity() / 2)))
                return false;
            {
                Counting counting;
                device->fill(out.data(), device->bufferFrames());
                allocatorCalls += counting.calls();
            }
            note(out);
        }
        return true;
    }
};
} // namespace

class TestCallbackAllocs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void countsOnlyTheArmedThread();
    void mixerRenderAllocatesNothing();
    void stretchingAllocatesNothing();
    void clickAndCountInAllocateNothing();
    void deviceFillAllocatesNothing_data();
    void deviceFillAllocatesNothing();

private:
    QTemporaryDir m_dir;
    QString m_long;  // 2 s
    QString m_short; // 0.2 s
};

void TestCallbackAllocs::initTestCase()
{
    QVERIFY2(s_hooked, "the sanitizer refused the allocator hooks");
    QVERIFY(m_dir.isValid());
    m_long = makeRampSong(m_dir.path(), "long", 2 * Rate);
    m_short = makeRampSong(m_dir.path(), "short", Rate / 5);
    QVERIFY(!m_long.isEmpty() && !m_short.isEmpty());
}

void TestCallbackAllocs::countsOnlyTheArmedThread()
{
    static void* volatile sink = nullptr;
    std::atomic<int> step{0};
    long other = -1;
    std::thread thread([&] {
        while (step.load() == 0)
            std::this_thread::yield();
        sink = std::malloc(64);
        std::free(sink);
        other = t_calls;
        step.store(2);
    });
    long afterOther = -1, afterNew = -1, afterMalloc = -1;
    {
        Counting counting;
        step.store(1);
        while (step.load() != 2)
            std::this_thread::yield();
        afterOther = counting.calls();
        sink = ::operator new(64);
        ::operator delete(sink);
        afterNew = counting.calls();
        sink = std::malloc(32);
        sink = std::realloc(sink, 4096);
        std::free(sink);
        afterMalloc = counting.calls();
    }
    thread.join();
    sink = std::malloc(16);
    std::free(sink);
    QCOMPARE(other, 0L);
    QCOMPARE(afterOther, 0L);
    QCOMPARE(afterNew, 2L);
    QVERIFY(afterMalloc >= afterNew + 3); // a sanitizer's realloc is an allocation and a free
    QCOMPARE(t_calls, afterMalloc);       // disarmed again
}

void TestCallbackAllocs::mixerRenderAllocatesNothing()
{
    Path p;
    QVERIFY(p.open(m_long));
    QVERIFY(p.start());
    QVERIFY(p.render(40));
    // Gain and volume ramps, a pause and its resume, a seek with its fade-out and fade-in.
    p.gains.set(0, 0.25f);
    p.state.volume.store(0.5f);
    QVERIFY(p.render(20));
    p.state.paused.store(true);
    QVERIFY(p.render(20));
    p.state.paused.store(false);
    QVERIFY(p.render(20));
    const uint32_t gen = p.request(Rate);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == gen; }, 5000));
    QVERIFY(p.render(40));
    QCOMPARE(p.state.activeGen.load(), gen);
    // Passes of a short loop: every pass ends at a boundary the callback goes through.
    const int64_t loopFrom = Rate / 2;
    const int64_t loopTo = loopFrom + Rate / 20;
    p.decoder.setLoop(loopFrom, loopTo);
    const uint32_t looped = p.request(loopFrom);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == looped; }, 5000));
    QVERIFY(p.render(80));
    QVERIFY(p.state.playedFrame.load() >= loopFrom && p.state.playedFrame.load() < loopTo);
    p.decoder.setLoop(-1, -1);
    // To the end of the song and past it.
    const uint32_t last = p.request(2 * Rate - 10 * Block);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == last; }, 5000));
    QVERIFY(p.render(40));
    QCOMPARE(p.state.endedGen.load(), last);
    QVERIFY(p.loudest > 0.0f);
    QVERIFY(p.peaks.take(0) > 0.0f); // the meters' peaks were kept on the way
    QCOMPARE(p.allocatorCalls, 0L);
}

void TestCallbackAllocs::stretchingAllocatesNothing()
{
    Path p;
    QVERIFY(p.open(m_long));
    p.stretchable();
    QVERIFY(p.start());
    QVERIFY(p.render(20));
    // The stretcher comes in and glides, changes course, goes out and comes in again; a seek
    // restarts it; the song ends through it.
    p.state.tempo.store(0.8);
    p.state.pitch.store(-2.0);
    QVERIFY(p.render(60));
    p.state.tempo.store(1.5);
    p.state.pitch.store(12.0);
    QVERIFY(p.render(40));
    p.state.tempo.store(1.0);
    p.state.pitch.store(0.0);
    QVERIFY(p.render(60));
    p.state.tempo.store(0.5);
    p.state.pitch.store(-12.0);
    QVERIFY(p.render(40));
    const uint32_t gen = p.request(Rate);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == gen; }, 5000));
    QVERIFY(p.render(40));
    QCOMPARE(p.state.activeGen.load(), gen);
    const uint32_t last = p.request(2 * Rate - 10 * Block);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == last; }, 5000));
    QVERIFY(p.render(80));
    QCOMPARE(p.state.endedGen.load(), last);
    QVERIFY(p.loudest > 0.0f);
    QCOMPARE(p.allocatorCalls, 0L);
}

void TestCallbackAllocs::clickAndCountInAllocateNothing()
{
    Path p;
    QVERIFY(p.open(m_long));
    // A fast beat keeps the count-in's bar short: 26,460 frames at 400 bpm in 4/4.
    p.mixer.click().setBeat(400.0, 4);
    p.mixer.click().setClick(true, 0.5f);
    p.mixer.click().setCountIn(true);
    p.gains.set(0, 0.0f);
    p.gains.set(1, 0.0f);
    QVERIFY(p.start());
    // The count-in, then the song with the click; a pause, and the count-in again on resuming.
    QVERIFY(p.render(100));
    QCOMPARE(p.state.playedFrame.load(), int64_t(0));
    QVERIFY(p.loudest > 0.0f);
    QVERIFY(p.render(40));
    QVERIFY(p.state.playedFrame.load() > 0);
    p.state.paused.store(true);
    QVERIFY(p.render(20));
    p.state.paused.store(false);
    QVERIFY(p.render(140));
    const uint32_t gen = p.request(Rate);
    QVERIFY(p.render(20));
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == gen; }, 5000));
    QVERIFY(p.render(140));
    QCOMPARE(p.state.activeGen.load(), gen);
    QCOMPARE(p.allocatorCalls, 0L);
}

void TestCallbackAllocs::deviceFillAllocatesNothing_data()
{
    QTest::addColumn<int>("deviceRate");
    QTest::addColumn<int>("bufferFrames"); // 0: the default
    QTest::addColumn<bool>("repeat");
    QTest::newRow("the song's rate") << Rate << 0 << false;
    QTest::newRow("resampled up") << 48000 << 0 << false;
    QTest::newRow("resampled up, large buffer") << 48000 << 4096 << false;
    QTest::newRow("resampled up, odd buffer") << 96000 << 999 << false;
    QTest::newRow("resampled down, repeating") << 32000 << 0 << true;
    QTest::newRow("resampled down, large buffer") << 22050 << 8192 << false;
}

void TestCallbackAllocs::deviceFillAllocatesNothing()
{
    QFETCH(int, deviceRate);
    QFETCH(int, bufferFrames);
    QFETCH(bool, repeat);
    Path p;
    QVERIFY(p.open(repeat ? m_short : m_long));
    p.state.repeat.store(repeat);
    QVERIFY(p.start());
    ZPlaybackDevice device;
    ZPlaybackOptions options;
    options.rate = deviceRate;
    options.bufferFrames = bufferFrames;
    QString error;
    QVERIFY2(device.open(Rate, &p.mixer, options, &error), qPrintable(error));
    device.hold();
    QCOMPARE(device.rate(), deviceRate);
    QVERIFY(bufferFrames == 0 || device.bufferFrames() == bufferFrames);
    const int calls = std::max(10, 12800 / device.bufferFrames());
    QVERIFY(p.fill(&device, calls));
    p.state.volume.store(0.5f);
    p.request(Rate / 10);
    QVERIFY(p.fill(&device, calls));
    QVERIFY(p.loudest > 0.0f);
    QCOMPARE(p.allocatorCalls, 0L);
}

QTEST_GUILESS_MAIN(TestCallbackAllocs)
#include "tst_callbackallocs.moc"
