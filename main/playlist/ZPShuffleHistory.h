#ifndef ZPSHUFFLEHISTORY_H
#define ZPSHUFFLEHISTORY_H

#include <QList>
#include <vector>

class QRandomGenerator;

// The rows shuffle has played, in order, and a pool of the rows it has not: each pick, test and
// step back costs the same at any length. The list may change length between calls; rows past
// its end stay in the history and are never picked.
class ZPShuffleHistory
{
public:
    bool isEmpty() const { return m_order.isEmpty(); }
    void clear();
    // A row played; rows already in the history are not added again.
    void append(int row);
    // Every row of a list of rows rows has played.
    bool allPlayed(int rows);
    // A row not yet played, drawn evenly from the rows of the list, added to the history.
    // allPlayed(rows) must be false.
    int pickUnplayed(int rows, QRandomGenerator& rng);
    // The row played before row, -1 when row is first or was not played.
    int before(int row) const;

private:
    void takeFromPool(int row);
    // Puts the unplayed rows of a list of rows rows in the pool when the length changed.
    void syncPool(int rows);

    QList<int> m_order;
    std::vector<int> m_position; // row -> index in m_order, -1 when not played
    std::vector<int> m_pool;     // the unplayed rows of the list, in no order
    std::vector<int> m_slot;     // row -> index in m_pool, -1 when not there
    int m_poolRows = -1;         // the list length the pool was made for
};

#endif
