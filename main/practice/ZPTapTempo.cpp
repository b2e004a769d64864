#include "ZPTapTempo.h"

#include <QElapsedTimer>

namespace {
ZPTapTempo::Clock& tapClock()
{
    static ZPTapTempo::Clock current;
    return current;
}

qint64 now()
{
    if (tapClock())
        return tapClock()();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}
} // namespace

void ZPTapTempo::setClock(Clock clock)
{
    tapClock() = std::move(clock);
}

double ZPTapTempo::tap()
{
    const qint64 at = now();
    // A clock set anew (as tests do) starts a new count too.
    if (!m_taps.isEmpty() && (at - m_taps.last() > LongestBeatMs || at <= m_taps.last()))
        m_taps.clear();
    m_taps << at;
    if (m_taps.size() > Remembered)
        m_taps.removeFirst();
    if (m_taps.size() < 2 || m_taps.last() == m_taps.first())
        return 0.0;
    const double beatMs = double(m_taps.last() - m_taps.first()) / double(m_taps.size() - 1);
    return 60000.0 / beatMs;
}
