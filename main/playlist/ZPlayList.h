#ifndef ZPLAYLIST_H
#define ZPLAYLIST_H

#include "ZPShuffleHistory.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QRandomGenerator>
#include <QStringList>
#include <QTableView>

class IZPAction;
class PlayerParams;
class ZPListModel;
class ZPMainWindow;
class ZPPlaylistTable;
struct SItemSkinPL;

// The playlist pane: shows the playlist table through its own model and edits it, and keeps
// shuffle, repeat-playlist and the shuffle history. It plays nothing itself: it asks the main
// window to load paths, and after every change writes the list and the current row to the
// settings store. GUI thread.
class ZPlayList : public QTableView
{
    Q_OBJECT
    // Made before m_current, which names a row of its table.
    ZPListModel* m_model;

public:
    ZPlayList(int currentRow, QWidget* parent);
    ~ZPlayList() override;

    // The entry that is playing or was played last: the table's current row itself, not a
    // copy. Writes through this name are not announced; the view's own code goes through
    // ZPPlaylistTable::setCurrentRow.
    int& m_current;

    // The rows shown, the one copy of the playlist.
    ZPPlaylistTable* rows() const;

    void setSkinPL(const SItemSkinPL& skin);
    void setRandom(bool on);
    void setRepeatPL(bool on);
    // Callers set m_current to row first.
    void showCurrentRow(int row);
    // Scrolls to the current row only when names is not empty.
    void refreshList(const QStringList& names);
    void setColumns(QList<QStringList> table);
    void clearList();
    void playSelected();
    // Plays the row's entry as the Play item command does, and makes it current.
    void playRow(int row);
    // The audio files below a folder, depth first.
    QStringList scanFolder(QString path);
    enum class Start
    {
        Nothing,
        First
    };
    // After rows were put in from outside the view: it shows them without scrolling and stores
    // the list; with First the first entry plays.
    void showAdded(Start start);
    // The entry queued when the last one was about to finish has begun: it becomes current,
    // as the Next step would have made it.
    void queuedEntryStarted(const QString& path);

    // The rows as the columns Title, Time, Author and Path.
    QList<QStringList> table() const;
    bool isRandom() const { return m_random; }
    bool isRepeatPL() const { return m_repeatPL; }

    using QWidget::setStyle;

public slots:
    void getPLName(QModelIndex index);
    void addFiles(QStringList listArg);
    void addFolder();
    void removeFile();
    void sortPL(int menuId, Qt::SortOrder order);
    void sortPL(int menuId);
    void nextFile();
    void previewFile();
    void activeFile();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void aboutToFinish();
    void enterCursor(QModelIndex index);
    void viewInfo();
    void setStyle(QModelIndex index);

private:
    static ZPMainWindow* mainWindow();
    static PlayerParams* params();
    // Takes the saved path list when the Path column is empty; false when there are no paths.
    bool fillPaths();
    bool hasPath(int row) const;
    // The path fill-in; the folder the add dialogs start in.
    QString startAdding();
    const QStringList& paths() const;
    // Path, Title and index to the settings store.
    void persist();
    void storeColumns();
    // The first entry plays and becomes current.
    void playFirst();
    // The row the Next step plays after the current one, -1 at the end of the list when it
    // plays none; a shuffled pick goes into history.
    int followingRow(ZPShuffleHistory& history);
    QList<int> selectedRows() const;
    // Accepts the drag with the one action it may take; false when the source does not offer it.
    bool answerDrag(QDropEvent* event);
    void moveDropped(int target, int insertRow);
    void selectDropped(const QModelIndex& under, int count);

    bool m_random = false;
    bool m_repeatPL = false;
    ZPShuffleHistory m_history;
    // Queued to follow the current row, -1 when nothing is; the history as it will be then.
    int m_queuedRow = -1;
    ZPShuffleHistory m_queuedHistory;
    IZPAction* m_actions = nullptr;
    QPoint m_dragStart;
    QRandomGenerator m_rng;
};

#endif
