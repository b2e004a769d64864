#include "ZPlayList.h"

#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"
#include "ZPTableRows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>
#include <ZModal.h>
#include <ZPListModel.h>
#include <ZTagEditor.h>

namespace {
enum Column
{
    Title = ZPListModel::Title,
    Author = ZPListModel::Author,
    Path = ZPListModel::Path
};

constexpr int RowHeight = 15;

const char* const tableRules =
    "QTableView { selection-background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: "
    "0 #373737, stop: 1 #282828); color: #CCCCCC; border: 0 outset black; }";

// The rules after the first; the selected text colour is the one place they vary.
QString selectionRules(const QString& selectedText)
{
    return QStringLiteral(
               "QTableView QTableCornerButton::section { background: black; border: 2px outset "
               "black;}"
               "QTableView::item:selected { selection-background-color: #CCCCCC; color: %1;}"
               "QTableView::item:selected:!active { background: qlineargradient(x1: 0, y1: 0, "
               "x2: 0, y2: 1, stop: 0 #373737, stop: 1 #282828);}"
               "QTableView::item:selected:active { background: qlineargradient(x1: 0, y1: 0, x2: "
               "0, y2: 1, stop: 0 #373737, stop: 1 #282828);}"
               "QHeaderView::section {background-color: #000000;padding-left: 4px;border: 0;}"
               "QHeaderView {background: #000000;}")
        .arg(selectedText);
}

void cannotLoad(QWidget* parent)
{
    ZModal::warning(parent, QObject::tr("Error"), QObject::tr("Cannot load this file!"),
                    QMessageBox::Ok);
}
} // namespace

ZPlayList::ZPlayList(int currentRow, QWidget* parent)
    : QTableView(parent), m_current(currentRow), m_table(ZPTableRows::empty())
{
    setAttribute(Qt::WA_MouseTracking);
    m_model = new ZPListModel(this);
    horizontalHeader()->hide();
    verticalHeader()->setDefaultAlignment(Qt::AlignTop);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    hide();
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setShowGrid(false);
    setStyleSheet(QString::fromLatin1(tableRules) + selectionRules("#CCCCCC"));
    // Every row gets this height as it appears: setting it row by row costs a pass over the
    // header for each row. The default is held to the minimum, which the style sets taller.
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    connect(this, SIGNAL(doubleClicked(const QModelIndex&)), this,
            SLOT(getPLName(const QModelIndex&)));
    connect(this, SIGNAL(entered(const QModelIndex&)), this, SLOT(enterCursor(const QModelIndex&)));
    connect(verticalHeader(), SIGNAL(clicked(const QModelIndex&)), this,
            SIGNAL(clicked(const QModelIndex&)));
    m_rng.seed(quint32(QDateTime::currentDateTime().toSecsSinceEpoch()));
    setModel(m_model);
    showCurrentRow(currentRow);
}

ZPlayList::~ZPlayList() = default;

ZPMainWindow* ZPlayList::mainWindow()
{
    return ZPMainWindow::getInstance();
}

PlayerParams* ZPlayList::params()
{
    return mainWindow()->getParams();
}

const QStringList& ZPlayList::paths() const
{
    return m_table.at(Path);
}

bool ZPlayList::hasPath(int row) const
{
    return row >= 0 && row < paths().size() && !paths().at(row).isEmpty();
}

bool ZPlayList::fillPaths()
{
    if (m_table[Path].isEmpty())
        m_table[Path] = params()->getPlayListPath();
    return !m_table[Path].isEmpty();
}

void ZPlayList::storeColumns()
{
    params()->setPlayListPath(m_table.at(Path));
    params()->setPlayListName(m_table.at(Title));
}

void ZPlayList::persist()
{
    storeColumns();
    params()->setPlayListIndex(m_current);
    mainWindow()->getListTag(m_table);
}

void ZPlayList::playFirst()
{
    if (!paths().isEmpty())
        mainWindow()->load(paths().first(), true, true);
    m_current = 0;
    showCurrentRow(0);
    params()->setPlayListIndex(0);
}

void ZPlayList::setSkinPL(const SItemSkinPL& skin)
{
    m_model->setSkinPL(skin);
}

void ZPlayList::setRandom(bool on)
{
    m_random = on;
}

void ZPlayList::setRepeatPL(bool on)
{
    m_repeatPL = on;
}

void ZPlayList::showCurrentRow(int row)
{
    m_model->setIndex(row);
    reset();
    scrollTo(m_model->index(m_current, 0), QAbstractItemView::PositionAtCenter);
}

void ZPlayList::refreshList(const QStringList& names)
{
    m_model->addSongs(m_table);
    setModel(m_model);
    if (!names.isEmpty())
        scrollTo(m_model->index(m_current, 0), QAbstractItemView::PositionAtCenter);
}

void ZPlayList::setColumns(QList<QStringList> table)
{
    m_table = std::move(table);
    while (m_table.size() < ZPListModel::ColumnCount)
        m_table << QStringList();
}

void ZPlayList::clearList()
{
    for (QStringList& column : m_table)
        column.clear();
    mainWindow()->stop();
    mainWindow()->load(QStringLiteral("NoFile"), true, false);
    refreshList(QStringList());
    storeColumns();
    mainWindow()->getListTag(m_table);
}

QList<int> ZPlayList::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectedIndexes())
        rows << index.row();
    return ZPTableRows::distinct(rows);
}

void ZPlayList::nextFile()
{
    PlayerParams* store = params();
    store->setPlayListIndexLast(m_current);
    m_current = qMax(0, store->getPlayListIndex());
    if (m_history.isEmpty())
        m_history.append(m_current);
    if (!fillPaths())
        return;
    const int rows = paths().size();
    if (m_current >= rows) {
        if (m_repeatPL) {
            m_current = 0;
            mainWindow()->load(paths().first(), true, true);
        } else {
            mainWindow()->stop();
        }
        store->setPlayListIndex(m_current);
        return;
    }

    QString file;
    if (m_random) {
        const bool allPlayed = m_history.allPlayed(rows);
        if (allPlayed && !m_repeatPL) {
            mainWindow()->load(paths().first(), true, false);
            m_current = 0;
            showCurrentRow(0);
            m_history.clear();
            store->setPlayListIndex(0);
            return;
        }
        if (allPlayed)
            m_history.clear();
        const int row = m_history.pickUnplayed(rows, m_rng);
        m_current = row;
        file = paths().at(row);
    } else if (m_current < rows - 1) {
        file = paths().at(++m_current);
    } else if (m_repeatPL) {
        file = paths().first();
        m_current = 0;
    } else {
        mainWindow()->load(paths().first(), true, false);
        m_current = 0;
        showCurrentRow(0);
    }
    if (!file.isNull()) {
        mainWindow()->load(file, true, mainWindow()->isPlaying());
        showCurrentRow(m_current);
    }
    store->setPlayListIndex(m_current);
}

void ZPlayList::previewFile()
{
    if (!fillPaths())
        return;
    PlayerParams* store = params();
    int row = 0;
    if (m_random) {
        row = store->getPlayListIndexLast();
        const int earlier = m_history.before(row);
        if (earlier >= 0)
            store->setPlayListIndexLast(earlier);
    } else {
        row = m_current > 0 ? store->getPlayListIndex() - 1 : 0;
        if (row > 0)
            store->setPlayListIndexLast(row);
    }
    m_current = row;
    if (hasPath(m_current)) {
        mainWindow()->load(paths().at(m_current), true, mainWindow()->isPlaying());
        showCurrentRow(m_current);
    }
    store->setPlayListIndex(m_current);
}

void ZPlayList::getPLName(QModelIndex index)
{
    m_current = index.row();
    update(index);
    if (!m_random)
        params()->setPlayListIndexLast(qMax(0, m_current - 1));
    params()->setPlayListIndex(m_current);
    fillPaths();
    if (hasPath(m_current)) {
        mainWindow()->load(paths().at(m_current), true, true);
        showCurrentRow(m_current);
        return;
    }
    cannotLoad(this);
    nextFile();
}

void ZPlayList::activeFile()
{
    // Without a focused row the keys have nothing to play.
    if (currentIndex().isValid())
        getPLName(currentIndex());
}

void ZPlayList::playSelected()
{
    if (!fillPaths())
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    m_current = row;
    if (!hasPath(row)) {
        cannotLoad(this);
        return;
    }
    if (!m_random)
        params()->setPlayListIndexLast(row - 1);
    params()->setPlayListIndex(row);
    mainWindow()->load(paths().at(row), true, true);
    showCurrentRow(row);
}

void ZPlayList::removeFile()
{
    fillPaths();
    QList<int> rows = selectedRows();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Taken out in one pass, not row by row (quadratic for a long scattered selection); when the
    // playing row goes, the next entry is chosen with the selected rows after it already gone.
    QList<int> pending;
    for (int row : rows) {
        if (row == m_current) {
            ZPTableRows::removeRows(m_table, pending);
            pending.clear();
            nextFile();
        }
        // The current row follows its entry.
        if (row < m_current)
            --m_current;
        pending << row;
    }
    ZPTableRows::removeRows(m_table, pending);
    if (paths().isEmpty()) {
        mainWindow()->stop();
        mainWindow()->load(QStringLiteral("NoFile"), true, false);
    }
    m_model->setIndex(m_current);
    clearSelection();
    refreshList(QStringList());
    persist();
}

void ZPlayList::sortPL(int menuId, Qt::SortOrder)
{
    if (paths().isEmpty())
        return;
    const QString playing = hasPath(m_current) ? paths().at(m_current) : QString();
    // The model may still hold an older table when a gathering has just set the columns.
    m_model->addSongs(m_table);
    m_model->sort(menuId, Qt::AscendingOrder);
    setModel(m_model);
    m_table = m_model->dataSongs();
    if (!playing.isNull())
        m_current = paths().indexOf(playing);
    showCurrentRow(m_current);
    clearSelection();
    persist();
}

void ZPlayList::sortPL(int menuId)
{
    sortPL(menuId, Qt::AscendingOrder);
}

void ZPlayList::aboutToFinish()
{
    if (!fillPaths() || !hasPath(m_current))
        return;
    mainWindow()->aboutToFinish(paths().at(m_current));
}

void ZPlayList::enterCursor(QModelIndex index)
{
    setCursor(Qt::PointingHandCursor);
    const int row = index.row();
    const QString text = m_table.at(Author).value(row) + " - " + m_table.at(Title).value(row) +
                         "." + QFileInfo(paths().value(row)).suffix();
    QToolTip::showText(QCursor::pos(), text);
}

void ZPlayList::viewInfo()
{
    const int row = currentIndex().row();
    if (row < 0)
        return;
    ZTagEditor editor(this);
    editor.setWindowTitle(QStringLiteral("Tags"));
    editor.setFile(paths().value(row), false);
    editor.setTitle(m_table.at(Title).value(row), false);
    editor.setArtist(m_table.at(Author).value(row), false);
    editor.show();
    editor.exec();
}

void ZPlayList::setStyle(QModelIndex)
{
    const bool playing = currentIndex().row() == m_current;
    setStyleSheet(selectionRules(playing ? "#99FF00" : "#CCCCCC"));
    QPalette black;
    black.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    setPalette(black);
}

void ZPlayList::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_actions)
        m_actions = new IZPAction(this);
    const QModelIndex index = indexAt(event->pos());
    const QRect rect = visualRect(index);
    auto* info = new QAction(tr("View file info"), this);
    connect(info, SIGNAL(triggered()), this, SLOT(viewInfo()));
    setSelection(rect, QItemSelectionModel::ToggleCurrent);

    QMenu menu(window()); // not the view: its style sheet would cascade into the menu
    if (!index.isValid()) {
        m_actions->addPlayListActions(&menu);
    } else {
        menu.addAction(m_actions->getAction(IZPAction::PlayItem));
        menu.addAction(m_actions->getAction(IZPAction::RemoveItems));
        menu.addSeparator();
        menu.addAction(info);
    }
    menu.exec(event->globalPos());
    delete info;
}

void ZPlayList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activeFile();
        break;
    case Qt::Key_Delete:
        removeFile();
        break;
    default:
        QAbstractItemView::keyPressEvent(event);
    }
}

void ZPlayList::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragStart = event->pos();
    event->acceptProposedAction();
}

void ZPlayList::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
