#include "ZPlayList.h"

#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <ZModal.h>
#include <ZPListModel.h>
#include <ZPPlaylistTable.h>
#include <ZPTableRows.h>
#include <ZTagEditor.h>

namespace {
enum Column
{
    Title = ZPPlaylistTable::Title,
    Author = ZPPlaylistTable::Author,
    Path = ZPPlaylistTable::Path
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
    : QTableView(parent), m_model(new ZPListModel(this)),
      m_current(m_model->table()->currentRowAlias())
{
    setAttribute(Qt::WA_MouseTracking);
    setAccessibleName(tr("Playlist"));
    horizontalHeader()->hide();
    verticalHeader()->setDefaultAlignment(Qt::AlignTop);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    hide();
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setShowGrid(false);
    // Tab leaves the list in one stop; the arrows move inside it.
    setTabKeyNavigation(false);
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

ZPPlaylistTable* ZPlayList::rows() const
{
    return m_model->table();
}

QList<QStringList> ZPlayList::table() const
{
    return rows()->columns();
}

const QStringList& ZPlayList::paths() const
{
    return rows()->column(Path);
}

bool ZPlayList::hasPath(int row) const
{
    return row >= 0 && row < paths().size() && !paths().at(row).isEmpty();
}

bool ZPlayList::fillPaths()
{
    if (!paths().isEmpty())
        return true;
    // The settings are written at every change, the playlist file only at exit: after a crash
    // they may hold paths that the file lacks.
    const QStringList saved = params()->getPlayListPath();
    if (saved.isEmpty())
        return false;
    QList<QStringList> columns = table();
    columns[Path] = saved;
    rows()->setColumns(columns);
    return true;
}

void ZPlayList::storeColumns()
{
    params()->setPlayListPath(paths());
    params()->setPlayListName(rows()->column(Title));
}

void ZPlayList::persist()
{
    storeColumns();
    params()->setPlayListIndex(m_current);
}

void ZPlayList::playFirst()
{
    if (!paths().isEmpty())
        mainWindow()->load(paths().first(), true, true);
    rows()->setCurrentRow(0);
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
    // The model follows the table by itself; the view lays the rows out now rather than on its
    // next turn of the event loop, so that scrolling and the cells' places are right at once.
    executeDelayedItemsLayout();
    if (!names.isEmpty())
        scrollTo(m_model->index(m_current, 0), QAbstractItemView::PositionAtCenter);
}

void ZPlayList::setColumns(QList<QStringList> table)
{
    rows()->setColumns(std::move(table));
}

void ZPlayList::clearList()
{
    rows()->clear();
    mainWindow()->stop();
    mainWindow()->load(QStringLiteral("NoFile"), true, false);
    refreshList(QStringList());
    storeColumns();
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
    rows()->setCurrentRow(qMax(0, store->getPlayListIndex()));
    if (m_history.isEmpty())
        m_history.append(m_current);
    if (!fillPaths())
        return;
    const int count = paths().size();
    if (m_current >= count) {
        if (m_repeatPL) {
            rows()->setCurrentRow(0);
            mainWindow()->loadOrRewind(paths().first(), true);
        } else {
            mainWindow()->stop();
        }
        store->setPlayListIndex(m_current);
        return;
    }

    const int row = followingRow(m_history);
    if (row < 0) {
        // The end of the list: the first entry waits there, loaded.
        mainWindow()->loadOrRewind(paths().first(), false);
        rows()->setCurrentRow(0);
        showCurrentRow(0);
        if (m_random)
            m_history.clear();
        store->setPlayListIndex(0);
        return;
    }
    rows()->setCurrentRow(row);
    mainWindow()->loadOrRewind(paths().at(row), mainWindow()->isPlaying());
    showCurrentRow(m_current);
    store->setPlayListIndex(m_current);
}

int ZPlayList::followingRow(ZPShuffleHistory& history)
{
    const int count = paths().size();
    if (m_random) {
        const bool allPlayed = history.allPlayed(count);
        if (allPlayed && !m_repeatPL)
            return -1;
        if (allPlayed)
            history.clear();
        return history.pickUnplayed(count, m_rng);
    }
    if (m_current < count - 1)
        return m_current + 1;
    return m_repeatPL ? 0 : -1;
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
    rows()->setCurrentRow(row);
    if (hasPath(m_current)) {
        mainWindow()->loadOrRewind(paths().at(m_current), mainWindow()->isPlaying());
        showCurrentRow(m_current);
    }
    store->setPlayListIndex(m_current);
}

void ZPlayList::getPLName(QModelIndex index)
{
    rows()->setCurrentRow(index.row());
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
    const QList<int> selected = selectedRows();
    if (!selected.isEmpty())
        playRow(selected.first());
}

void ZPlayList::playRow(int row)
{
    if (!fillPaths())
        return;
    rows()->setCurrentRow(row);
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
    QList<int> selected = selectedRows();
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    // When the playing row goes, the next entry is chosen with the selected rows after it
    // already gone. The table's current row follows its entry through each removal.
    QList<int> pending;
    for (int row : selected) {
        if (row == m_current) {
            rows()->removeRows(pending);
            pending.clear();
            nextFile();
        }
        pending << row;
    }
    rows()->removeRows(pending);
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
    // The current row follows the playing entry.
    m_model->sort(menuId, Qt::AscendingOrder);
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
    // What the Next step would play, or the same entry under repeat, queued now so that it
    // follows without a gap; the list's state changes only once it starts.
    m_queuedRow = -1;
    if (!fillPaths() || m_current < 0 || m_current >= paths().size())
        return;
    ZPShuffleHistory history = m_history;
    int row = m_current;
    if (!mainWindow()->isRepeat()) {
        if (history.isEmpty())
            history.append(m_current);
        row = followingRow(history);
    }
    if (!hasPath(row) || !mainWindow()->aboutToFinish(paths().at(row)))
        return;
    m_queuedRow = row;
    m_queuedHistory = std::move(history);
}

void ZPlayList::queuedEntryStarted(const QString& path)
{
    int row = m_queuedRow;
    m_queuedRow = -1;
    const bool asQueued = paths().value(row) == path;
    // The list changed meanwhile: the entry is found by its path.
    if (!asQueued)
        row = paths().indexOf(path);
    if (row < 0)
        return;
    if (row != m_current) {
        params()->setPlayListIndexLast(m_current);
        if (asQueued)
            m_history = std::move(m_queuedHistory);
        else if (m_random)
            m_history.append(row);
    }
    rows()->setCurrentRow(row);
    showCurrentRow(row);
    params()->setPlayListIndex(row);
}

void ZPlayList::enterCursor(QModelIndex index)
{
    setCursor(Qt::PointingHandCursor);
    const int row = index.row();
    const QString text = rows()->column(Author).value(row) + " - " +
                         rows()->column(Title).value(row) + "." +
                         QFileInfo(paths().value(row)).suffix();
    QToolTip::showText(QCursor::pos(), text);
}

void ZPlayList::viewInfo()
{
    const int row = currentIndex().row();
    if (row < 0)
        return;
    ZTagEditor editor(this);
    editor.setWindowTitle(tr("Tags"));
    editor.setFile(paths().value(row), false);
    editor.setTitle(rows()->column(Title).value(row), false);
    editor.setArtist(rows()->column(Author).value(row), false);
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
        QAction* practise = m_actions->getAction(IZPAction::PractiseFile);
        mainWindow()->showPractiseAction(practise, index.row());
        menu.addAction(practise);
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
    default:
        QAbstractItemView::keyPressEvent(event);
    }
}

void ZPlayList::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragStart = event->pos();
    answerDrag(event);
}

void ZPlayList::dragMoveEvent(QDragMoveEvent* event)
{
    answerDrag(event);
}

bool ZPlayList::answerDrag(QDropEvent* event)
{
    // The list's own rows move; files and addresses from another program are only ever
    // copied, as a source that honours "move" would delete the user's files.
    const Qt::DropAction action = event->mimeData()->hasUrls() ? Qt::CopyAction : Qt::MoveAction;
    if (!(event->possibleActions() & action)) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}
