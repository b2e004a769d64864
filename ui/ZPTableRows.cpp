#include "ZPTableRows.h"

#include "ZPNameCollator.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Path first, then Title, Time and Author, as the list moves them.
const int columnOrder[] = {3, 0, 1, 2};
} // namespace

QList<QStringList> ZPTableRows::empty()
{
    return {QStringList(), QStringList(), QStringList(), QStringList()};
}

QList<int> ZPTableRows::distinct(const QList<int>& rows)
{
    // A set for the rows seen: a whole selection of a long list would make a search of the
    // result per index quadratic.
    QList<int> result;
    QSet<int> seen;
    seen.reserve(rows.size());
    for (int row : rows) {
        if (seen.contains(row))
            continue;
        seen.insert(row);
        result << row;
    }
    return result;
}

void ZPTableRows::removeRow(QList<QStringList>& table, int row)
{
    for (QStringList& column : table)
        if (row >= 0 && row < column.size())
            column.removeAt(row);
}

void ZPTableRows::removeRows(QList<QStringList>& table, const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    for (QStringList& column : table) {
        std::vector<bool> gone(size_t(column.size()), false);
        for (int row : rows)
            if (row >= 0 && row < column.size())
                gone[size_t(row)] = true;
        QStringList kept;
        kept.reserve(column.size());
        for (int row = 0; row < column.size(); ++row)
            if (!gone[size_t(row)])
                kept << column.at(row);
        column = std::move(kept);
    }
}

void ZPTableRows::moveRow(QList<QStringList>& table, int from, int to)
{
    for (int c : columnOrder) {
        QStringList& column = table[c];
        if (from >= 0 && from < column.size() && to >= 0 && to < column.size())
            column.move(from, to);
    }
}

QVector<int> ZPTableRows::blockOrder(int count, QList<int> rows, int last)
{
    std::sort(rows.begin(), rows.end());
    std::vector<bool> inBlock(size_t(qMax(count, 0)), false);
    QVector<int> block;
    for (int row : rows) {
        if (row < 0 || row >= count || inBlock[size_t(row)])
            continue;
        inBlock[size_t(row)] = true;
        block << row;
    }
    QVector<int> order;
    order.reserve(count);
    for (int row = 0; row < count; ++row)
        if (!inBlock[size_t(row)])
            order << row;
    const int at = qBound(0, last - int(block.size()) + 1, int(order.size()));
    order.insert(at, block.size(), 0);
    std::copy(block.begin(), block.end(), order.begin() + at);
    return order;
}

QVector<int> ZPTableRows::sortOrder(const QStringList& key)
{
    QVector<int> order(key.size());
    std::iota(order.begin(), order.end(), 0);
    // One collation key per row, not a collation per comparison.
    const QCollator collator = ZPNameCollator::make();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(key.size()));
    for (const QString& text : key)
        keys.push_back(collator.sortKey(text));
    std::stable_sort(order.begin(), order.end(), [&key, &keys](int a, int b) {
        const int folded = keys[size_t(a)].compare(keys[size_t(b)]);
        if (folded != 0)
            return folded < 0;
        return QString::compare(key.at(a), key.at(b), Qt::CaseSensitive) > 0;
    });
    return order;
}

void ZPTableRows::reorder(QList<QStringList>& table, const QVector<int>& order)
{
    for (QStringList& column : table) {
        const int have = int(column.size());
        QStringList sorted;
        sorted.reserve(have);
        for (int row : order)
            if (row < have)
                sorted << column.at(row);
        for (int row = int(order.size()); row < have; ++row)
            sorted << column.at(row);
        column = std::move(sorted);
    }
}
