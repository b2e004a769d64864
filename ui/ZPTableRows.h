#ifndef ZPTABLEROWS_H
#define ZPTABLEROWS_H

#include <QList>
#include <QStringList>
#include <QVector>

// Whole-row edits of a playlist table (four columns Title, Time, Author, Path, stored column by
// column). A column shorter than the others is edited where it has the row and left alone
// elsewhere. An order lists, for each new row, the old row it takes.
namespace ZPTableRows {
// An empty table: four empty columns.
QList<QStringList> empty();
// The rows of a list of indexes, without repeats, in the order given.
QList<int> distinct(const QList<int>& rows);
void removeRow(QList<QStringList>& table, int row);
// The rows given, in any order, taken out in one pass over each column.
void removeRows(QList<QStringList>& table, const QList<int>& rows);
void moveRow(QList<QStringList>& table, int from, int to);
// Of a table of count rows: the rows taken out and put back as one block, in their order, so
// that the block's last row is row last of the result (clamped to the table).
QVector<int> blockOrder(int count, QList<int> rows, int last);
// Ascending on key in the locale's collation, case ignored (ZPNameCollator); keys equal but
// for case put lower case first, as a dictionary does, and identical keys keep their order, so that
// sorting again changes nothing.
QVector<int> sortOrder(const QStringList& key);
// Rows past the end of the order stay where they are; a column skips the rows it lacks.
void reorder(QList<QStringList>& table, const QVector<int>& order);
} // namespace ZPTableRows

#endif
