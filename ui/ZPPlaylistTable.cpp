#include "ZPPlaylistTable.h"

#include "ZPTableRows.h"

#include <algorithm>

namespace {
const QString& cellOf(const ZPPlaylistRow& row, int column)
{
    switch (column) {
    case ZPPlaylistTable::Title:
        return row.title;
    case ZPPlaylistTable::Time:
        return row.time;
    case ZPPlaylistTable::Author:
        return row.author;
    default:
        return row.path;
    }
}
} // namespace

ZPPlaylistTable::ZPPlaylistTable(QObject* parent) : QObject(parent), m_columns(ZPTableRows::empty())
{
}

int ZPPlaylistTable::rowCount() const
{
    return m_columns.at(Path).size();
}

const QStringList& ZPPlaylistTable::column(int c) const
{
    return m_columns.at(c);
}

QList<QStringList> ZPPlaylistTable::columns() const
{
    return m_columns;
}

bool ZPPlaylistTable::isWhole() const
{
    return std::all_of(m_columns.begin(), m_columns.end(), [this](const QStringList& c) {
        return c.size() == m_columns.first().size();
    });
}

int ZPPlaylistTable::longestColumn() const
{
    int longest = 0;
    for (const QStringList& c : m_columns)
        longest = qMax(longest, int(c.size()));
    return longest;
}

void ZPPlaylistTable::resetAround(const std::function<void()>& edit)
{
    emit aboutToBeReset();
    edit();
    emit wasReset();
}

void ZPPlaylistTable::announceCurrent(int previous)
{
    if (m_current != previous)
        emit currentRowChanged(m_current, previous);
}

void ZPPlaylistTable::setColumns(QList<QStringList> columns)
{
    while (columns.size() < ColumnCount)
        columns << QStringList();
    columns = columns.mid(0, ColumnCount);
    const int count = rowCount();
    const int coming = int(columns.at(Path).size());
    const bool whole = std::all_of(columns.begin(), columns.end(),
                                   [coming](const QStringList& c) { return c.size() == coming; });
    if (!whole || !isWhole()) {
        resetAround([&] { m_columns = std::move(columns); });
        return;
    }
    // Rows that vanish or appear are announced as such, the others as changed: views keep
    // their scrolling and selection by row number.
    if (coming < count) {
        emit rowsAboutToBeRemoved(coming, count - 1);
        for (QStringList& column : m_columns)
            column.erase(column.begin() + coming, column.end());
        emit rowsRemoved(coming, count - 1);
    }
    const int kept = qMin(count, coming);
    if (kept > 0) {
        for (int c = 0; c < ColumnCount; ++c)
            m_columns[c] = columns.at(c).mid(0, kept);
        emit rowsChanged(0, kept - 1);
    }
    if (coming > count) {
        emit rowsAboutToBeInserted(count, coming - 1);
        m_columns = std::move(columns);
        emit rowsInserted(count, coming - 1);
    }
}

void ZPPlaylistTable::setCurrentRow(int row)
{
    const int previous = m_current;
    if (row != previous)
        setCurrentPractised(false);
    m_current = row;
    announceCurrent(previous);
}

void ZPPlaylistTable::setCurrentPractised(bool practised)
{
    if (practised == m_currentPractised)
        return;
    m_currentPractised = practised;
    if (namesAnEntry(m_current))
        emit cellChanged(m_current, Title);
}

void ZPPlaylistTable::insertRows(int at, const QVector<ZPPlaylistRow>& rows)
{
    if (rows.isEmpty())
        return;
    const int count = rowCount();
    const int first = at < 0 || at > count ? count : at;
    const int last = first + int(rows.size()) - 1;
    const int previous = m_current;
    const bool follows = namesAnEntry(m_current) && m_current >= first;
    auto edit = [&] {
        for (int c = 0; c < ColumnCount; ++c) {
            QStringList& column = m_columns[c];
            const int to = at < 0 || at > column.size() ? int(column.size()) : at;
            QStringList block;
            block.reserve(rows.size());
            for (const ZPPlaylistRow& row : rows)
                block << cellOf(row, c);
            if (to == column.size())
                column += block;
            else
                column = column.mid(0, to) + block + column.mid(to);
        }
        if (follows)
            m_current += int(rows.size());
    };
    if (isWhole()) {
        emit rowsAboutToBeInserted(first, last);
        edit();
        emit rowsInserted(first, last);
    } else {
        resetAround(edit);
    }
    announceCurrent(previous);
}

void ZPPlaylistTable::removeRows(const QList<int>& rows)
{
    const int longest = longestColumn();
    QList<int> gone;
    for (int row : ZPTableRows::distinct(rows))
        if (row >= 0 && row < longest)
            gone << row;
    if (gone.isEmpty())
        return;
    std::sort(gone.begin(), gone.end());
    const int previous = m_current;
    const int above = int(std::lower_bound(gone.begin(), gone.end(), m_current) - gone.begin());
    const bool follows = namesAnEntry(m_current);
    auto edit = [&] {
        ZPTableRows::removeRows(m_columns, gone);
        if (follows)
            m_current -= above;
    };
    // Scattered rows go in one pass: announced run by run, each run would cost a pass.
    const bool oneRun = gone.last() - gone.first() + 1 == gone.size();
    if (isWhole() && oneRun) {
        emit rowsAboutToBeRemoved(gone.first(), gone.last());
        edit();
        emit rowsRemoved(gone.first(), gone.last());
    } else {
        resetAround(edit);
    }
    announceCurrent(previous);
}

void ZPPlaylistTable::moveRow(int from, int to)
{
    const int longest = longestColumn();
    if (from == to || from < 0 || to < 0 || from >= longest || to >= longest)
        return;
    const int previous = m_current;
    auto edit = [&] {
        ZPTableRows::moveRow(m_columns, from, to);
        if (!namesAnEntry(m_current))
            return;
        if (m_current == from)
            m_current = to;
        else if (from < m_current && m_current <= to)
            --m_current;
        else if (to <= m_current && m_current < from)
            ++m_current;
    };
    if (isWhole()) {
        const int destination = to > from ? to + 1 : to;
        emit rowsAboutToBeMoved(from, from, destination);
        edit();
        emit rowsMoved(from, from, destination);
    } else {
        resetAround(edit);
    }
    announceCurrent(previous);
}

void ZPPlaylistTable::moveRowsEndingAt(const QList<int>& rows, int last)
{
    reorder(ZPTableRows::blockOrder(longestColumn(), rows, last));
}

void ZPPlaylistTable::sort(int column)
{
    if (column != Title && column != Author && column != Path)
        return;
    reorder(ZPTableRows::sortOrder(m_columns.at(column)));
}

void ZPPlaylistTable::reorder(const QVector<int>& order)
{
    int first = 0;
    while (first < order.size() && order.at(first) == first)
        ++first;
    if (first == order.size())
        return;
    int last = int(order.size()) - 1;
    while (order.at(last) == last)
        --last;
    const int previous = m_current;
    auto edit = [&] {
        const bool follows = namesAnEntry(m_current) && m_current < order.size();
        ZPTableRows::reorder(m_columns, order);
        if (follows)
            m_current = int(order.indexOf(m_current));
    };
    if (isWhole()) {
        edit();
        emit rowsChanged(first, last);
    } else {
        resetAround(edit);
    }
    announceCurrent(previous);
}

void ZPPlaylistTable::clear()
{
    auto edit = [this] {
        for (QStringList& column : m_columns)
            column.clear();
    };
    if (!isWhole()) {
        resetAround(edit);
        return;
    }
    const int count = rowCount();
    if (count == 0)
        return;
    emit rowsAboutToBeRemoved(0, count - 1);
    edit();
    emit rowsRemoved(0, count - 1);
}

void ZPPlaylistTable::setTime(int row, const QString& text)
{
    setCell(row, Time, text);
}

void ZPPlaylistTable::setTitle(int row, const QString& text)
{
    setCell(row, Title, text);
}

void ZPPlaylistTable::setCell(int row, int column, const QString& text)
{
    QStringList& cells = m_columns[column];
    if (row < 0 || row >= cells.size() || cells.at(row) == text)
        return;
    cells[row] = text;
    emit cellChanged(row, column);
}
