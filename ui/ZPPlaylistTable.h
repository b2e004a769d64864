#ifndef ZPPLAYLISTTABLE_H
#define ZPPLAYLISTTABLE_H

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

// One entry of the playlist.
struct ZPPlaylistRow
{
    QString title;
    QString time; // "m:ss"
    QString author;
    QString path;
};

// The playlist's rows, the one copy of them: four columns Title, Time, Author and Path, stored
// column by column, and the current row (the entry that plays or played last). Models, views
// and savers read it; every edit is announced before and after, as a model announces it.
// Columns normally have one length. A table handed over whole may have columns of other
// lengths (a file written elsewhere, a Path column filled in from the settings): edits then
// change each column where it has the row and are announced as a reset. GUI thread.
class ZPPlaylistTable : public QObject
{
    Q_OBJECT
public:
    enum Column
    {
        Title = 0,
        Time = 1,
        Author = 2,
        Path = 3
    };
    static constexpr int ColumnCount = 4;

    explicit ZPPlaylistTable(QObject* parent = nullptr);

    // The entries: the length of the Path column, which is what plays.
    int rowCount() const;
    const QStringList& column(int c) const;
    QList<QStringList> columns() const;
    // Replaces every row; missing columns are added empty. The current row stays as it is.
    void setColumns(QList<QStringList> columns);

    // A current row that names no entry (negative or past the end) is left as it is by the
    // edits below; one that names an entry follows it.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The current row itself, for an owner that shows it as a member of its own. Writes
    // through it are not announced.
    int& currentRowAlias() { return m_current; }
    // Whether the current row's entry plays through the engine, to be practised; a row made
    // current afterwards plays as any other. Announced as a change of its title cell.
    bool isCurrentPractised() const { return m_currentPractised; }
    void setCurrentPractised(bool practised);

    // At a negative row or past the end: after the last row.
    void insertRows(int at, const QVector<ZPPlaylistRow>& rows);
    // In any order; repeats and rows outside the table are ignored.
    void removeRows(const QList<int>& rows);
    // As QList::move: the row ends at row to.
    void moveRow(int from, int to);
    // Takes the rows out and puts them back as one block, in their order, so that the block's
    // last row is row last (clamped to the table).
    void moveRowsEndingAt(const QList<int>& rows, int last);
    // Ascending on Title, Author or Path whatever the case; keys equal but for case put lower
    // case first, identical keys keep their order. Any other column changes nothing.
    void sort(int column);
    void clear();
    // The duration read once the entry plays.
    void setTime(int row, const QString& text);
    // The title a stream gives while it plays.
    void setTitle(int row, const QString& text);

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    // destination as QAbstractItemModel::beginMoveRows has it: the row, numbered before the
    // move, that the rows go in front of.
    void rowsAboutToBeMoved(int first, int last, int destination);
    void rowsMoved(int first, int last, int destination);
    // The rows first to last hold other entries: they changed places among themselves, or a
    // new table took their place.
    void rowsChanged(int first, int last);
    void aboutToBeReset();
    void wasReset();
    void cellChanged(int row, int column);
    // previous is numbered as the rows were before the edit that moved the current row.
    void currentRowChanged(int row, int previous);

private:
    bool isWhole() const;
    int longestColumn() const;
    bool namesAnEntry(int row) const { return row >= 0 && row < rowCount(); }
    // Runs an edit that cannot be announced row by row.
    void resetAround(const std::function<void()>& edit);
    void reorder(const QVector<int>& order);
    void announceCurrent(int previous);
    void setCell(int row, int column, const QString& text);

    QList<QStringList> m_columns;
    int m_current = 0;
    bool m_currentPractised = false;
};

#endif
