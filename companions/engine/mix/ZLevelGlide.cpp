#include "ZLevelGlide.h"

#include <algorithm>
#include <cmath>

ZLevelGlide::ZLevelGlide(Apply apply, QObject* parent) : QObject(parent), m_apply(std::move(apply))
{
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ZLevelGlide::step);
}

void ZLevelGlide::start(const QHash<QString, int>& from, const QHash<QString, int>& to,
                        int milliseconds)
{
    m_from = from;
    m_to = to;
    m_steps = std::max(1, milliseconds / IntervalMs);
    m_done = 0;
    m_timer.start();
}

void ZLevelGlide::stop()
{
    m_timer.stop();
}

void ZLevelGlide::release(const QString& name)
{
    m_from.remove(name);
    m_to.remove(name);
}

void ZLevelGlide::step()
{
    ++m_done;
    const double t = static_cast<double>(m_done) / m_steps;
    QHash<QString, int> levels;
    for (auto it = m_to.constBegin(); it != m_to.constEnd(); ++it) {
        const int from = m_from.value(it.key(), it.value());
        levels.insert(it.key(), static_cast<int>(std::lround(from + (it.value() - from) * t)));
    }
    m_apply(levels);
    if (m_done >= m_steps) {
        m_timer.stop();
        emit finished();
    }
}
