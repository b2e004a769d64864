#include "ZPShuffleHistory.h"

#include <QRandomGenerator>

void ZPShuffleHistory::clear()
{
    m_order.clear();
    m_position.clear();
    m_pool.clear();
    m_slot.clear();
    m_poolRows = -1;
}

void ZPShuffleHistory::append(int row)
{
    if (row < 0)
        return;
    if (row >= int(m_position.size()))
        m_position.resize(size_t(row) + 1, -1);
    if (m_position[size_t(row)] >= 0)
        return;
    m_position[size_t(row)] = int(m_order.size());
    m_order << row;
    takeFromPool(row);
}

bool ZPShuffleHistory::allPlayed(int rows)
{
    syncPool(rows);
    return m_pool.empty();
}

int ZPShuffleHistory::pickUnplayed(int rows, QRandomGenerator& rng)
{
    syncPool(rows);
    const int row = m_pool[rng.bounded(quint32(m_pool.size()))];
    append(row);
    return row;
}

int ZPShuffleHistory::before(int row) const
{
    if (row < 0 || row >= int(m_position.size()))
        return -1;
    const int k = m_position[size_t(row)];
    return k > 0 ? m_order.at(k - 1) : -1;
}

void ZPShuffleHistory::takeFromPool(int row)
{
    if (row >= int(m_slot.size()) || m_slot[size_t(row)] < 0)
        return;
    // The last row of the pool takes the place of the one taken.
    const int at = m_slot[size_t(row)];
    const int last = m_pool.back();
    m_pool[size_t(at)] = last;
    m_slot[size_t(last)] = at;
    m_pool.pop_back();
    m_slot[size_t(row)] = -1;
}

void ZPShuffleHistory::syncPool(int rows)
{
    if (rows == m_poolRows)
        return;
    m_poolRows = rows;
    m_pool.clear();
    m_slot.assign(size_t(qMax(0, rows)), -1);
    for (int row = 0; row < rows; ++row) {
        if (row < int(m_position.size()) && m_position[size_t(row)] >= 0)
            continue;
        m_slot[size_t(row)] = int(m_pool.size());
        m_pool.push_back(row);
    }
}
