#include "ZPListModel.h"

#include <QColor>

ZPListModel::ZPListModel(QObject* parent)
    : QAbstractTableModel(parent), songs(new ZPPlaylistTable(this))
{
    followTable();
}

ZPListModel::~ZPListModel() = default;

// A cell has no children: without this a generic view would see a tree without end.
int ZPListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(songs->column(Title).size());
}

int ZPListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ZPListModel::foreground(int row) const
{
    if (!skin.colorTextOn.isValid() || !skin.colorTextOff.isValid())
        return QVariant();
    return row == songs->currentRow() ? skin.colorTextOn : skin.colorTextOff;
}

// The artist's column is hidden: a screen reader reads the row's title cell with the artist and
// the time, as the eye takes in the row.
QVariant ZPListModel::accessibleText(const QModelIndex& index) const
{
    const int row = index.row();
    if (index.column() >= ColumnCount || row >= songs->column(index.column()).size())
        return QVariant();
    if (index.column() != Title)
        return songs->column(index.column()).at(row);
    const QString title = songs->column(Title).at(row);
    const QString time = songs->column(Time).value(row);
    const QString author = songs->column(Author).value(row);
    if (author.isEmpty())
        return tr("%1, %2").arg(title, time);
    return tr("%1, %2, %3").arg(title, author, time);
}

QVariant ZPListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() >= ColumnCount || index.row() >= songs->column(index.column()).size())
            return QVariant();
        if (index.column() == Title && index.row() == songs->currentRow() &&
            songs->isCurrentPractised())
            return tr("%1 · practice").arg(songs->column(Title).at(index.row()));
        return songs->column(index.column()).at(index.row());
    case Qt::AccessibleTextRole:
        return accessibleText(index);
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
    songs->sort(column);
}

QModelIndex ZPListModel::index(int row, int, const QModelIndex& parent)
{
    return QAbstractTableModel::index(row, 0, parent);
}

void ZPListModel::setIndex(int index)
{
    songs->setCurrentRow(index);
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void ZPListModel::setSkinPL(const SItemSkinPL& skinPL)
{
    skin = skinPL;
}

void ZPListModel::addSongs(QList<QStringList> table)
{
    songs->setColumns(std::move(table));
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QList<QStringList> ZPListModel::dataSongs()
{
    return songs->columns();
}

void ZPListModel::repaintRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Its number's colour is left to setIndex's layout change: announced as header data, it
    // would make the header measure its sections again at every step of a shuffle.
    emit dataChanged(index(row, 0), QAbstractTableModel::index(row, ColumnCount - 1),
                     {Qt::ForegroundRole});
}

void ZPListModel::followTable()
{
    const QModelIndex root;
    connect(songs, &ZPPlaylistTable::rowsAboutToBeInserted, this,
            [this, root](int first, int last) { beginInsertRows(root, first, last); });
    connect(songs, &ZPPlaylistTable::rowsInserted, this, [this] { endInsertRows(); });
    connect(songs, &ZPPlaylistTable::rowsAboutToBeRemoved, this,
            [this, root](int first, int last) { beginRemoveRows(root, first, last); });
    connect(songs, &ZPPlaylistTable::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(songs, &ZPPlaylistTable::rowsAboutToBeMoved, this,
            [this, root](int first, int last, int destination) {
                beginMoveRows(root, first, last, root, destination);
            });
    connect(songs, &ZPPlaylistTable::rowsMoved, this, [this] { endMoveRows(); });
    connect(songs, &ZPPlaylistTable::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), QAbstractTableModel::index(last, ColumnCount - 1));
    });
    connect(songs, &ZPPlaylistTable::aboutToBeReset, this, [this] { beginResetModel(); });
    connect(songs, &ZPPlaylistTable::wasReset, this, [this] { endResetModel(); });
    connect(songs, &ZPPlaylistTable::cellChanged, this, [this](int row, int column) {
        if (row >= rowCount())
            return;
        const QModelIndex cell = QAbstractTableModel::index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    });
    connect(songs, &ZPPlaylistTable::currentRowChanged, this, [this](int row, int previous) {
        repaintRow(previous);
        repaintRow(row);
    });
}
