#ifndef ZPTAPTEMPO_H
#define ZPTAPTEMPO_H

#include <QVector>
#include <QtGlobal>
#include <functional>

// The beat a user taps in: the mean of the last taps' intervals. A pause longer than a slow
// beat starts a new count. GUI thread.
class ZPTapTempo
{
public:
    using Clock = std::function<qint64()>; // milliseconds, never going back

    // The taps of the whole player read this clock; tests give their own. Null: the monotonic
    // clock.
    static void setClock(Clock clock);

    // Counts a tap now; the beats per minute the taps so far give, 0 until there are two.
    double tap();

private:
    static constexpr int Remembered = 8;
    static constexpr qint64 LongestBeatMs = 3000; // 20 BPM

    QVector<qint64> m_taps;
};

#endif
