#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <ZTagEditor.h>

// The playlist view driven through its real slots on the real window: stepping, shuffle,
// repeat-playlist, activation, removal, sorting, the keys, the tool tip and the tag dialog.
class TestPlayListView : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QStringList m_files; // six real files, rows 0 to 5

    ZPlayList* view() { return f.view(); }
    PlayerParams* params() { return f.params(); }
    // The file name stored in the parameters serves as the evidence of what was loaded, because it
    // also changes when a file is loaded without being played.
    QString lastLoaded() { return params()->getLastFile(); }

    // The list of m_files with row current loaded, playing or not.
    void start(int rows, int current, bool playing, bool random = false, bool repeatPL = false)
    {
        // Takes the first files in order, so row r holds m_files[r] and the expected rows can
        // double as file indexes.
        f.setPlaylist(m_files.mid(0, rows), current);
        f.window()->load(m_files.at(current), true, playing);
        // Both modes are set every time, which undoes what an earlier test left on the shared
        // view. Requests are cleared last, so that anything reported during the preparation is not
        // counted against the test.
        view()->setRandom(random);
        view()->setRepeatPL(repeatPL);
        f.requests.clear();
    }

    // A view of its own, with an empty shuffle history (the window's view keeps its history for
    // good), on the list of start().
    std::unique_ptr<ZPlayList> freshView(int rows, int current, bool playing, bool repeatPL)
    {
        // The window's own view stays out of shuffle here; only the new one gets it. Its columns
        // are copied from the window's view, so both show the same rows. It has no parent, which
        // leaves the returned pointer as its sole owner.
        start(rows, current, playing);
        auto fresh = std::make_unique<ZPlayList>(current, nullptr);
        fresh->setColumns(view()->table());
        fresh->refreshList(QStringList());
        fresh->setRandom(true);
        fresh->setRepeatPL(repeatPL);
        return fresh;
    }

    // Compares each pixel with the top left one. It is used both ways: a cell with text must not
    // be uniform, and the strip beside the text must be. An image without pixels counts as
    // uniform.
    static bool uniform(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        for (int i = 0; i < 6; ++i) {
            // The suffixes repeat every three files: rows 0 and 3 are ogg, 1 and 4 flac, 2 and 5
            // mp3. Steps between neighbours therefore also switch the format.
            const QString suffix = QStringList({"ogg", "flac", "mp3"}).at(i % 3);
            m_files << f.makeTone(QString("tone%1.%2").arg(i).arg(suffix), 20);
            QVERIFY(!m_files.last().isEmpty());
        }
        f.window()->show();
        view()->show();
    }

    void cleanupTestCase()
    {
        // Playback ends before the fixture takes the window and its files away.
        f.window()->stop();
        f.tearDown();
    }

    void init() { f.requests.clear(); }

    void startsHiddenWithTheStoredSkin()
    {
        // The first argument becomes the current row, even though this view has no rows yet.
        ZPlayList fresh(3, nullptr);
        QVERIFY(fresh.isHidden());
        QCOMPARE(fresh.m_current, 3);
        QVERIFY(fresh.horizontalHeader()->isHidden());
        QCOMPARE(fresh.selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(fresh.acceptDrops());
        QVERIFY(!fresh.showGrid());
        QVERIFY(fresh.styleSheet().startsWith("QTableView { selection-background-color"));
        QVERIFY(fresh.styleSheet().endsWith("QHeaderView {background: #000000;}"));
        // The window's own view: hidden Author and Path columns, the skin's colours.
        QVERIFY(view()->isColumnHidden(2));
        QVERIFY(view()->isColumnHidden(3));
        QCOMPARE(view()->geometry(), QRect(430, 95, 283, 275));
    }

    // Rows take the header's default height as they appear; a new style sheet must not bring
    // the style's own height back.
    void rowsAreFifteenPixelsTall()
    {
        start(6, 0, false);
        const QString rules = view()->styleSheet();
        // The list is rebuilt while a much larger font is in force, then the old rules return. The
        // rows thus appear under one style sheet and are measured under another, and must be 15
        // pixels tall regardless.
        view()->setStyleSheet(rules + QStringLiteral("QTableView { font-size: 30px; }"));
        f.setPlaylist(m_files.mid(0, 4), 0);
        view()->setStyleSheet(rules);
        QCOMPARE(view()->model()->rowCount(), 4);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(view()->rowHeight(row), 15);
    }

    void timeColumnShowsHours_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one row") << 1;
        // The row numbers stand in the vertical header. With three digits they take more width
        // away from the columns than with one, and the time must still fit.
        QTest::newRow("three-digit row numbers") << 120;
    }

    // "1:05:00" in full, in the real view, whatever room the row numbers take; the title
    // column takes the rest of the view.
    void timeColumnShowsHours()
    {
        QFETCH(int, rows);
        QStringList paths;
        // The six files repeat as often as needed; 120 rows hold each of them twenty times.
        for (int i = 0; i < rows; ++i)
            paths << m_files.at(i % m_files.size());
        f.setPlaylist(paths, 0);
        QList<QStringList> table = view()->table();
        table[1][0] = "1:05:00";
        view()->setColumns(table);
        view()->refreshList(QStringList());
        view()->scrollToTop();
        QHeaderView* columns = view()->horizontalHeader();
        // The layout may settle only in the event loop, hence the waiting comparison. The length
        // of the header covers the visible columns, so equality means no gap at the right and no
        // sideways scrolling.
        QTRY_COMPARE(columns->length(), view()->viewport()->width());
        QVERIFY(view()->columnWidth(0) > 150);

        const QModelIndex time = view()->model()->index(0, 1);
        QCOMPARE(time.data().toString(), QString("1:05:00"));
        const QRect cell = view()->visualRect(time);
        QVERIFY(view()->viewport()->rect().contains(cell));
        const QImage shown = view()->viewport()->grab(cell).toImage();

        // Given all the room it wants, the cell starts with the same pixels (nothing was
        // elided) and draws nothing past the width it has (nothing was cut off).
        const int width = columns->sectionSize(1);
        columns->setSectionResizeMode(1, QHeaderView::Interactive);
        // With a column of width w, the first picture below again covers 0 to w and the second
        // covers w to w + 100. An elided text would differ in the first, and a clipped one would
        // show its remainder in the second.
        columns->resizeSection(1, width + 100);
        const QRect wide = view()->visualRect(time);
        const QImage roomy = view()->viewport()->grab(QRect(wide.topLeft(), cell.size())).toImage();
        const QRect past(wide.topLeft() + QPoint(cell.width(), 0), QSize(100, cell.height()));
        const QImage beyond = view()->viewport()->grab(past).toImage();
        // Width and mode are put back before the checks, since a failing check returns at once and
        // the view is shared with later tests.
        columns->resizeSection(1, width);
        columns->setSectionResizeMode(1, QHeaderView::Fixed);
        QVERIFY(!uniform(shown)); // the text is drawn at all
        QCOMPARE(roomy, shown);
        QVERIFY(uniform(beyond));
    }

    void selectionStyleMarksThePlayingRow()
    {
        start(3, 1, false);
        // Row 1 is the current entry and row 2 is not. The slot receives an invalid index both
        // times, so the difference in the style sheet comes from the view's current index.
        for (int row : {1, 2}) {
            view()->setCurrentIndex(view()->model()->index(row, 0));
            QMetaObject::invokeMethod(view(), "setStyle", Q_ARG(QModelIndex, QModelIndex()));
            const QString sheet = view()->styleSheet();
            QVERIFY(sheet.startsWith("QTableView QTableCornerButton::section"));
            QCOMPARE(sheet.contains("color: #99FF00;"), row == 1);
            QCOMPARE(view()->palette().color(QPalette::Inactive, QPalette::Base), QColor(0, 0, 0));
        }
    }

    void stepping_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        // Lets the stored index disagree with the view's row. The expected rows show that the step
        // starts from the stored one.
        QTest::addColumn<int>("storedIndex"); // -1: the current row
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("repeatPL");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("expectedRow");
        // The row whose file must be the last loaded. With -1 the file from before the step has to
        // remain.
        QTest::addColumn<int>("loadedRow"); // -1: nothing new loaded
        QTest::addColumn<bool>("playsAfter");

        QTest::newRow("next in the middle")
            << 4 << 1 << -1 << true << false << "next" << 2 << 2 << true;
        QTest::newRow("next while stopped loads only")
            << 4 << 1 << -1 << false << false << "next" << 2 << 2 << false;
        // The end of the list goes back to row 0 and loads it, but does not play it. With repeat
        // on, the next two rows expect the playing state to stay as it was.
        QTest::newRow("next on the last row ends the list")
            << 4 << 3 << -1 << true << false << "next" << 0 << 0 << false;
        QTest::newRow("next on the last row, repeat, playing")
            << 4 << 3 << -1 << true << true << "next" << 0 << 0 << true;
        QTest::newRow("next on the last row, repeat, stopped")
            << 4 << 3 << -1 << false << true << "next" << 0 << 0 << false;
        // Index 7 does not exist in four rows. Without repeat it stays at 7, nothing loads and
        // playback stops.
        QTest::newRow("stored index past the end stops")
            << 4 << 1 << 7 << true << false << "next" << 7 << -1 << false;
        // With repeat the step goes to row 0 and starts playing although the window was stopped,
        // unlike the ordinary step off the last row.
        QTest::newRow("stored index past the end, repeat, always plays")
            << 4 << 1 << 7 << false << true << "next" << 0 << 0 << true;
        QTest::newRow("previous in the middle")
            << 4 << 2 << -1 << true << false << "previous" << 1 << 1 << true;
        QTest::newRow("previous on row 0 plays row 0 again")
            << 4 << 0 << -1 << true << false << "previous" << 0 << 0 << true;
    }

    void stepping()
    {
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(int, storedIndex);
        QFETCH(bool, playing);
        QFETCH(bool, repeatPL);
        QFETCH(QString, step);
        QFETCH(int, expectedRow);
        QFETCH(int, loadedRow);
        QFETCH(bool, playsAfter);

        start(rows, current, playing, false, repeatPL);
        // Has to follow start(), which would otherwise overwrite it with the current row.
        if (storedIndex >= 0)
            params()->setPlayListIndex(storedIndex);
        const QString before = lastLoaded();
        if (step == "next")
            view()->nextFile();
        else
            view()->previewFile();
        QCOMPARE(view()->m_current, expectedRow);
        QCOMPARE(params()->getPlayListIndex(), expectedRow);
        QCOMPARE(lastLoaded(), loadedRow < 0 ? before : m_files.at(loadedRow));
        QCOMPARE(f.window()->isPlaying(), playsAfter);
        // The previous index is the view's row before the step, also when the stored index was 7.
        // Previous follows another rule, checked in the next test.
        if (step == "next")
            QCOMPARE(params()->getPlayListIndexLast(), current);
        QVERIFY(f.messages().isEmpty());
    }

    void previousStoresThePreviousIndex()
    {
        // Without shuffle, stepping back stores the row it lands on: from 3 to 2 stores 2, then
        // from 2 to 1 stores 1.
        start(4, 3, true);
        view()->previewFile();
        QCOMPARE(params()->getPlayListIndexLast(), 2);
        view()->previewFile();
        QCOMPARE(view()->m_current, 1);
        QCOMPARE(params()->getPlayListIndexLast(), 1);
        // A value the steps would not leave here by themselves, so that an untouched index can be
        // told from one set to 0.
        params()->setPlayListIndexLast(3);
        view()->previewFile(); // to row 0, which is not stored as the previous index
        QCOMPARE(view()->m_current, 0);
        QCOMPARE(params()->getPlayListIndexLast(), 3);
    }

    void shuffleVisitsEveryRowOnce_data()
    {
        QTest::addColumn<bool>("repeatPL");
        QTest::newRow("repeat off") << false;
        QTest::newRow("repeat on") << true;
    }

    void shuffleVisitsEveryRowOnce()
    {
        QFETCH(bool, repeatPL);
        // Three rows with row 0 already played leave two draws. The third step therefore meets an
        // exhausted history, and that is where the two settings part.
        auto shuffled = freshView(3, 0, true, repeatPL);
        QSet<int> played;
        for (int i = 0; i < 2; ++i) {
            shuffled->nextFile();
            played << shuffled->m_current;
            QCOMPARE(lastLoaded(), m_files.at(shuffled->m_current));
            QVERIFY(f.window()->isPlaying());
        }
        // The first row counts as played: the two steps played rows 1 and 2.
        QCOMPARE(played, QSet<int>({1, 2}));
        shuffled->nextFile();
        if (!repeatPL) {
            QCOMPARE(shuffled->m_current, 0);
            QCOMPARE(lastLoaded(), m_files.at(0));
            QVERIFY(!f.window()->isPlaying());
            QCOMPARE(params()->getPlayListIndex(), 0);
            // A new round starts from the first row, which counts as played again.
            f.window()->load(m_files.at(0), true, true);
            // The same two rows must be drawn again, in whichever order, which shows that the
            // ended round emptied the history and entered row 0 into it.
            QSet<int> again;
            shuffled->nextFile();
            again << shuffled->m_current;
            shuffled->nextFile();
            again << shuffled->m_current;
            QCOMPARE(again, QSet<int>({1, 2}));
            return;
        }
        // The history was cleared and a row drawn from all three; the others follow.
        QVERIFY(f.window()->isPlaying());
        // Unlike the first round, nothing counts as played beforehand, so three draws are needed
        // and row 0 may come at any of them.
        QSet<int> round{shuffled->m_current};
        shuffled->nextFile();
        round << shuffled->m_current;
        shuffled->nextFile();
        round << shuffled->m_current;
        QCOMPARE(round, QSet<int>({0, 1, 2}));
    }

    void shufflePreviousWalksTheHistoryBack()
    {
        // Starts at row 4 so that the history begins with a row other than 0, which could be
        // mistaken for a default.
        auto shuffled = freshView(6, 4, true, false);
        shuffled->nextFile();
        const int second = shuffled->m_current;
        shuffled->nextFile();
        const int third = shuffled->m_current;
        QVERIFY(second != 4 && third != 4 && third != second);
        // In shuffle the previous index is the row played before, not the row above in the table.
        // At the third row it is the second.
        QCOMPARE(params()->getPlayListIndexLast(), second);
        shuffled->previewFile();
        QCOMPARE(shuffled->m_current, second);
        QCOMPARE(lastLoaded(), m_files.at(second));
        QCOMPARE(params()->getPlayListIndex(), second);
        // After one step back it names the row before that in the history, which is the starting
        // row.
        QCOMPARE(params()->getPlayListIndexLast(), 4);
        shuffled->previewFile();
        QCOMPARE(shuffled->m_current, 4);
        QCOMPARE(lastLoaded(), m_files.at(4));
        // At the start of the history the previous index stays.
        QCOMPARE(params()->getPlayListIndexLast(), 4);
    }

    // A whole round of six, then Previous back through all of it in reverse.
    void shuffleRoundWalksBackInReverse()
    {
        auto shuffled = freshView(6, 4, true, false);
        QList<int> order{4};
        for (int i = 0; i < 5; ++i) {
            shuffled->nextFile();
            order << shuffled->m_current;
            QCOMPARE(lastLoaded(), m_files.at(shuffled->m_current));
        }
        QCOMPARE(QSet<int>(order.begin(), order.end()), QSet<int>({0, 1, 2, 3, 4, 5}));
        // The last element is the row now playing, so the walk starts one before it. At k = 3 the
        // current row must be order[3] and the previous index order[2]; at k = 0 nothing lies
        // further back, and the index stays at order[0].
        for (int k = order.size() - 2; k >= 0; --k) {
            shuffled->previewFile();
            QCOMPARE(shuffled->m_current, order.at(k));
            QCOMPARE(lastLoaded(), m_files.at(order.at(k)));
            QCOMPARE(params()->getPlayListIndexLast(), order.at(qMax(0, k - 1)));
        }
    }

    void activationPlaysTheRow()
    {
        start(4, 0, false);
        view()->getPLName(view()->model()->index(2, 0));
        QCOMPARE(view()->m_current, 2);
        QCOMPARE(lastLoaded(), m_files.at(2));
        QVERIFY(f.window()->isPlaying());
        QCOMPARE(params()->getPlayListIndex(), 2);
        // Activating a row stores the row above it, here 2 - 1 = 1, and not row 0 from which the
        // listener came.
        QCOMPARE(params()->getPlayListIndexLast(), 1);
    }

    void returnKeyOnTheTimeCellPlaysThatRow()
    {
        start(4, 0, false);
        // Column 1 is the time. The key must play the row of the focused cell whichever visible
        // column has the focus.
        view()->setCurrentIndex(view()->model()->index(3, 1));
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(view()->m_current, 3);
        QCOMPARE(lastLoaded(), m_files.at(3));
        QVERIFY(f.window()->isPlaying());
    }

    void rowWithoutPathWarnsAndSteps()
    {
        start(3, 0, true);
        QList<QStringList> table = view()->table();
        // Only the path is blanked; the row keeps its title and time and can still be activated.
        table[3][1] = QString();
        view()->setColumns(table);
        view()->getPLName(view()->model()->index(1, 0));
        QCOMPARE(f.messages(), QStringList({"Cannot load this file!"}));
        QCOMPARE(f.requests.first().title, QString("Error"));
        // The Next step follows the failed activation.
        QCOMPARE(view()->m_current, 2);
        QCOMPARE(lastLoaded(), m_files.at(2));
    }

    void playSelected_data()
    {
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("previous");
        QTest::newRow("second row") << QList<int>({2}) << 2 << 1;
        // The order of selecting decides, not the position in the table: row 3 was selected first
        // and plays, although row 1 stands above it.
        QTest::newRow("first of several, in selection order") << QList<int>({3, 1}) << 3 << 2;
        // The previous index is the played row minus one without a lower limit, so row 0 gives -1.
        QTest::newRow("row 0 stores -1") << QList<int>({0}) << 0 << -1;
    }

    void playSelected()
    {
        QFETCH(QList<int>, selection);
        QFETCH(int, row);
        QFETCH(int, previous);
        // Starts stopped on row 4, which no case selects, so the row and the playing state must
        // both change.
        start(5, 4, false);
        f.selectRows(selection);
        f.window()->playFile();
        QCOMPARE(view()->m_current, row);
        QCOMPARE(lastLoaded(), m_files.at(row));
        QVERIFY(f.window()->isPlaying());
        QCOMPARE(params()->getPlayListIndexLast(), previous);
    }

    void removal_data()
    {
        QTest::addColumn<int>("playing");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QList<int>>("remaining"); // indexes into m_files
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("loaded"); // the file loaded afterwards
        // Removing 1 and 4 leaves the files 0, 2, 3 and 5. File 2 keeps playing, and its row drops
        // from 2 to 1 because one row above it went.
        QTest::newRow("rows above and below the playing one")
            << 2 << QList<int>({4, 1}) << QList<int>({0, 2, 3, 5}) << 1 << 2;
        // File 3 moves up into the freed row, so the current row stays 2 while the loaded file
        // changes.
        QTest::newRow("the playing row moves playback on")
            << 2 << QList<int>({2}) << QList<int>({0, 1, 3, 4, 5}) << 2 << 3;
        QTest::newRow("playing row and the next one")
            << 1 << QList<int>({2, 1}) << QList<int>({0, 3, 4, 5}) << 1 << 3;
        // Nothing follows the last row, so the list goes on from row 0.
        QTest::newRow("the last row while it plays")
            << 5 << QList<int>({5}) << QList<int>({0, 1, 2, 3, 4}) << 0 << 0;
        // The entry after the playing one plays, the selected rows after it already gone.
        QTest::newRow("every other row, the playing one among them")
            << 2 << QList<int>({0, 4, 2}) << QList<int>({1, 3, 5}) << 1 << 3;
        QTest::newRow("every other row, the playing one not")
            << 3 << QList<int>({0, 2, 4}) << QList<int>({1, 3, 5}) << 1 << 3;
        QTest::newRow("every other row, the last one playing")
            << 5 << QList<int>({1, 3, 5}) << QList<int>({0, 2, 4}) << 0 << 0;
    }

    void removal()
    {
        QFETCH(int, playing);
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, remaining);
        QFETCH(int, current);
        QFETCH(int, loaded);
        start(6, playing, true);
        f.selectRows(selection);
        // Delete is the list's while the focus is in it.
        view()->setFocus();
        QTRY_VERIFY(view()->hasFocus());
        QTest::keyClick(view(), Qt::Key_Delete);
        QStringList expected;
        for (int i : remaining)
            expected << m_files.at(i);
        QCOMPARE(f.column(3), expected);
        QCOMPARE(f.column(0).size(), expected.size());
        QCOMPARE(view()->m_current, current);
        QCOMPARE(lastLoaded(), m_files.at(loaded));
        QCOMPARE(f.column(3).at(current), m_files.at(loaded));
        // Written through and mirrored.
        QCOMPARE(params()->getPlayListPath(), expected);
        QCOMPARE(params()->getPlayListIndex(), current);
        QCOMPARE(view()->selectionModel()->selectedIndexes().size(), 0);
    }

    void removingEverythingStops()
    {
        start(3, 1, true);
        // No entry is left to move on to, so playback has to stop here, while removing part of the
        // list lets it continue. "NoFile" then takes the place of the last file.
        f.selectRows({0, 1, 2});
        f.window()->removePL();
        QVERIFY(f.column(3).isEmpty());
        QVERIFY(!f.window()->isPlaying());
        QCOMPARE(lastLoaded(), QString("NoFile"));
        QVERIFY(params()->getPlayListPath().isEmpty());
        QVERIFY(params()->getPlayListName().isEmpty());
        QVERIFY(f.window()->zFileIsNull() == false);
    }

    void sortKeepsThePlayingEntry_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("order"); // the key column after sorting
        // Letter case is ignored; ordering by character code would put Bravo first. The expected
        // orders ascend, although the call passes Qt::DescendingOrder.
        QTest::newRow("title") << 0 << QStringList({"alpha", "Bravo", "charlie"});
        QTest::newRow("author") << 2 << QStringList({"", "Ann", "zed"});
        // Sorting by time must leave the rows as they were.
        QTest::newRow("time is no key") << 1 << QStringList({"0:03", "0:01", "0:02"});
    }

    void sortKeepsThePlayingEntry()
    {
        QFETCH(int, column);
        QFETCH(QStringList, order);
        start(3, 0, true);
        QList<QStringList> table = view()->table();
        table[0] = QStringList({"charlie", "alpha", "Bravo"});
        table[1] = QStringList({"0:03", "0:01", "0:02"});
        table[2] = QStringList({"zed", "", "Ann"});
        view()->setColumns(table);
        view()->refreshList(QStringList());
        f.window()->sortPlayList(column, Qt::DescendingOrder);
        QCOMPARE(f.column(column), order);
        // The entry of m_files[0] is still current wherever it went, and rows stayed whole.
        const int at = f.column(3).indexOf(m_files.at(0));
        // With charlie in row 0, sorting by title moves the playing entry to row 2, and by author
        // zed also ends at 2. For the time column it stays at 0.
        QCOMPARE(view()->m_current, at);
        QCOMPARE(f.column(0).at(at), QString("charlie"));
        QCOMPARE(params()->getPlayListPath(), f.column(3));
        QCOMPARE(params()->getPlayListIndex(), at);
    }

    void sortActionsUseTheirOwnColumns()
    {
        start(3, 0, false);
        QList<QStringList> table = view()->table();
        // Sorting by author comes first because the paths are already in order at the start. It
        // moves the rows to 2, 0, 1, which gives the later sort by path something to restore.
        table[2] = QStringList({"b", "c", "a"});
        view()->setColumns(table);
        // Paths tone0 < tone1 < tone2; authors order them 2, 0, 1.
        IZPAction actions(nullptr);
        actions.getAction(IZPAction::SortAuthor)->trigger();
        QCOMPARE(f.column(2), QStringList({"a", "b", "c"}));
        actions.getAction(IZPAction::SortPath)->trigger();
        QCOMPARE(f.column(3), m_files.mid(0, 3));
    }

    void toolTipNamesAuthorTitleAndSuffix()
    {
        start(2, 0, false);
        QList<QStringList> table = view()->table();
        table[2][1] = "Band";
        view()->setColumns(table);
        for (int row : {0, 1}) {
            // Called by name, with the index the view would report for the pointer, so no real
            // mouse movement is needed.
            QMetaObject::invokeMethod(view(), "enterCursor",
                                      Q_ARG(QModelIndex, view()->model()->index(row, 0)));
            const QString expected =
                table[2][row] + " - " + table[0][row] + "." + QFileInfo(m_files.at(row)).suffix();
            QCOMPARE(QToolTip::text(), expected);
        }
        // The tip still holds the last row visited, with the author given above.
        QVERIFY(QToolTip::text().startsWith("Band - tone1."));
        QCOMPARE(view()->cursor().shape(), Qt::PointingHandCursor);
    }

    void tagDialogShowsTheFocusedRow()
    {
        start(3, 0, false);
        QList<QStringList> table = view()->table();
        table[0][2] = "Song";
        table[2][2] = "Artist";
        view()->setColumns(table);
        // The focus is on the time cell of row 2, while row 0 is the loaded one. The dialog must
        // follow the focus and not the current entry.
        view()->setCurrentIndex(view()->model()->index(2, 1));
        QString file, title, artist;
        bool readOnly = false;
        QString caption;
        // Runs while the dialog is being requested. The texts are copied into local variables
        // because the checks come after the call has returned, when the dialog need no longer
        // exist. Requests without a tag editor are passed over, which leaves the texts empty and
        // makes the checks fail.
        f.inspect = [&](const ZModal::Request& request) {
            auto* editor = qobject_cast<ZTagEditor*>(request.dialog);
            if (!editor)
                return;
            caption = request.title;
            file = editor->findChild<QLineEdit*>("fileEdit")->text();
            title = editor->findChild<QLineEdit*>("titleEdit")->text();
            artist = editor->findChild<QLineEdit*>("artistEdit")->text();
            readOnly = editor->findChild<QLineEdit*>("titleEdit")->isReadOnly();
        };
        QMetaObject::invokeMethod(view(), "viewInfo");
        // The callback refers to local variables of this test, so it must not stay installed after
        // the function ends.
        f.inspect = nullptr;
        QCOMPARE(caption, QString("Tags"));
        QCOMPARE(file, m_files.at(2));
        QCOMPARE(title, QString("Song"));
        QCOMPARE(artist, QString("Artist"));
        QVERIFY(readOnly);
    }

    // "View file info" of the options menu on a file tagged with its place on the album.
    void tagDialogNamesTheTrackNumber()
    {
        const QString file = f.path("numbered.ogg");
        QProcess sox;
        sox.start("sox", {"-n", "--comment", "TITLE=Seventh", "--add-comment", "TRACKNUMBER=7",
                          "-r", "8000", file, "synth", "2", "sine", "440"});
        QVERIFY(sox.waitForFinished(30000) && sox.exitCode() == 0);
        f.setPlaylist({file});
        QVERIFY(f.window()->load(file, true, false));
        QStringList labels; // beside each field that shows "7"
        f.inspect = [&](const ZModal::Request& request) {
            auto* editor = qobject_cast<ZTagEditor*>(request.dialog);
            if (!editor)
                return;
            auto* form = editor->findChild<QFormLayout*>();
            for (QLineEdit* field : editor->findChildren<QLineEdit*>()) {
                if (field->text() != "7")
                    continue;
                auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
                labels << (label ? label->text() : "no label");
            }
        };
        // The tags are read once the back end has looked at the file.
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->nowPlaying().title, QString("Seventh"), 10000);
        const QString chosen =
            chooseFromButton(f.window()->findChild<ZButton*>("optionButton"), {"View file info"});
        f.inspect = nullptr;
        QCOMPARE(chosen, QString());
        QCOMPARE(labels, QStringList{"Track number"});
    }
};

QTEST_MAIN(TestPlayListView)
#include "tst_playlistview.moc"
