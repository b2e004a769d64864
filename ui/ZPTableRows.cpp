#include "ZPTableRows.h"

#include <QSet>
#include <algorithm>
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

void ZPTableRows::moveBlockEndingAt(QList<QStringList>& table, QList<int> rows, int last)
{
    std::sort(rows.begin(), rows.end());
    for (int c : columnOrder) {
        QStringList& column = table[c];
        QStringList block;
        for (int k = rows.size() - 1; k >= 0; --k)
            if (rows[k] >= 0 && rows[k] < column.size())
                block.prepend(column.takeAt(rows[k]));
        int at = qBound(0, last - int(block.size()) + 1, int(column.size()));
        for (const QString& text : block)
            column.insert(at++, text);
    }
}

void ZPTableRows::moveTailTo(QList<QStringList>& table, int count, int at)
{
    for (QStringList& column : table) {
        const int first = column.size() - count;
        if (count <= 0 || first < 0)
            continue;
        const int to = qBound(0, at, first);
        for (int k = 0; k < count; ++k)
            column.move(first + k, to + k);
    }
}
