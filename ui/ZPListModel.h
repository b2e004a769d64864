#ifndef ZPLISTMODEL_H
#define ZPLISTMODEL_H

#include "SItemSkinPL.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// Presents the playlist table (four columns Title, Time, Author, Path, stored column by column)
// to the playlist view. The owner hands it a whole new table after every change. GUI thread.
class ZPListModel : public QAbstractTableModel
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

    explicit ZPListModel(QObject* parent = nullptr);
    ~ZPListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Always ascending and case-insensitive on Title (0), Author (2) or Path (3); any other
    // column leaves the table alone. Keys equal but for case: lower case first; identical keys
    // keep their order. Rows move whole; nothing is emitted: read dataSongs().
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The row in column 0 whatever column is asked for, so that scrolling to the current row
    // never scrolls sideways. Calls through the base class get the ordinary index.
    using QAbstractTableModel::index;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex());

    void setIndex(int index);
    void setSkinPL(const SItemSkinPL& skin);
    // Replaces the whole table.
    void addSongs(QList<QStringList> songs);
    QList<QStringList> dataSongs();

private:
    QVariant foreground(int row) const;

    SItemSkinPL skin;
    int currentIndex = 0;
    QList<QStringList> songs;
};

#endif
