#include "ZPListModel.h"

#include <QColor>
#include <algorithm>
#include <numeric>
#include <vector>

ZPListModel::ZPListModel(QObject* parent) : QAbstractTableModel(parent) {}

ZPListModel::~ZPListModel() = default;

// A cell has no children: without this a generic view would see a tree without end.
int ZPListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || songs.isEmpty())
        return 0;
    return songs.at(Title).size();
}

int ZPListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ZPListModel::foreground(int row) const
{
    if (!skin.colorTextOn.isValid() || !skin.colorTextOff.isValid())
        return QVariant();
    return row == currentIndex ? skin.colorTextOn : skin.colorTextOff;
}

QVariant ZPListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() >= songs.size() || index.row() >= songs.at(index.column()).size())
            return QVariant();
        return songs.at(index.column()).at(index.row());
    case Qt::FontRole:
        return skin.font;
    case Qt::BackgroundRole:
        return skin.colorItem.isValid() ? QVariant(skin.colorItem) : QVariant();
    case Qt::ForegroundRole:
        return foreground(index.row());
    default:
        return QVariant();
    }
}

QVariant ZPListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::BackgroundRole)
        return QColor(Qt::black);
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return section == 0 ? QVariant(QString("")) : QVariant();
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(section + 1) + QLatin1Char('.');
    case Qt::FontRole:
        return skin.font;
    case Qt::ForegroundRole:
        return foreground(section);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

Qt::DropActions ZPListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags ZPListModel::flags(const QModelIndex& index) const
{
    // The root takes the drops below the last row; Qt allows it no other flag.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

void ZPListModel::sort(int column, Qt::SortOrder)
{
    if (column != Title && column != Author && column != Path)
        return;
    if (songs.size() != ColumnCount)
        return;
    const QStringList& key = songs.at(column);
    const int n = key.size();
    std::vector<int> order(size_t(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    // Keys equal but for case put lower case first, as a dictionary does; identical keys keep
    // their order. Sorting again then changes nothing.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) {
        const int folded = QString::compare(key.at(a), key.at(b), Qt::CaseInsensitive);
        if (folded != 0)
            return folded < 0;
        return QString::compare(key.at(a), key.at(b), Qt::CaseSensitive) > 0;
    });
    for (QStringList& list : songs) {
        // A column filled in from elsewhere may be shorter than the key: it keeps its length
        // and its entries follow their rows, the rows it lacks skipped. Rows past the key's
        // end stay where they are.
        const int have = int(list.size());
        QStringList sorted;
        sorted.reserve(have);
        for (int row : order)
            if (row < have)
                sorted << list.at(row);
        for (int row = n; row < have; ++row)
            sorted << list.at(row);
        list = std::move(sorted);
    }
}

QModelIndex ZPListModel::index(int row, int, const QModelIndex& parent)
{
    return QAbstractTableModel::index(row, 0, parent);
}

void ZPListModel::setIndex(int index)
{
    currentIndex = index;
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void ZPListModel::setSkinPL(const SItemSkinPL& skinPL)
{
    skin = skinPL;
}

void ZPListModel::addSongs(QList<QStringList> table)
{
    // Rows that appear or vanish are announced as such, so that views and persistent indexes
    // stay right; the rows that remain keep their selection by row number.
    const int oldRows = rowCount();
    const int newRows = table.isEmpty() ? 0 : table.at(Title).size();
    if (newRows < oldRows) {
        beginRemoveRows(QModelIndex(), newRows, oldRows - 1);
        for (QStringList& column : songs)
            column.erase(column.begin() + qMin(newRows, column.size()), column.end());
        endRemoveRows();
    } else if (newRows > oldRows) {
        beginInsertRows(QModelIndex(), oldRows, newRows - 1);
        songs = table;
        endInsertRows();
    }
    emit layoutAboutToBeChanged();
    songs = std::move(table);
    emit layoutChanged();
}

QList<QStringList> ZPListModel::dataSongs()
{
    return songs;
}
