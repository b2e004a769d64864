#ifndef ZPLISTMODEL_H
#define ZPLISTMODEL_H

#include "SItemSkinPL.h"
#include "ZPPlaylistTable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// Presents the playlist table to the playlist view. It owns the table, the one copy of the
// rows, and follows the table's edits row by row; whoever edits the list edits the table.
// GUI thread.
class ZPListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Title = ZPPlaylistTable::Title,
        Time = ZPPlaylistTable::Time,
        Author = ZPPlaylistTable::Author,
        Path = ZPPlaylistTable::Path
    };
    static constexpr int ColumnCount = ZPPlaylistTable::ColumnCount;

    explicit ZPListModel(QObject* parent = nullptr);
    ~ZPListModel() override;

    // The rows of the Title column.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The table's sort, always ascending. Announced as changed cells, never as a new layout:
    // a selection stays on its row numbers.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The row in column 0 whatever column is asked for, so that scrolling to the current row
    // never scrolls sideways. Calls through the base class get the ordinary index.
    using QAbstractTableModel::index;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex());

    ZPPlaylistTable* table() const { return songs; }
    // Makes index the table's current row, drawn in colorTextOn.
    void setIndex(int index);
    void setSkinPL(const SItemSkinPL& skin);
    // Replaces the whole table.
    void addSongs(QList<QStringList> songs);
    QList<QStringList> dataSongs();

private:
    void followTable();
    QVariant foreground(int row) const;
    QVariant accessibleText(const QModelIndex& index) const;
    // The row repaints in its new colour, as the current row moves.
    void repaintRow(int row);

    SItemSkinPL skin;
    ZPPlaylistTable* songs;
};

#endif
