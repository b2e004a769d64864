#include <LetteredTable.h>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <ZPPlaylistTable.h>
#include <memory>
#include <vector>

namespace {
QVector<ZPPlaylistRow> rowsOf(const QString& names)
{
    QVector<ZPPlaylistRow> rows;
    for (const QChar& c : names)
        rows << ZPPlaylistRow{QString("title ") + c, "0:01", QString("author ") + c, c};
    return rows;
}

// What a table announced, as text: the emissions of one signal after the other (inserted,
// removed, moved, changed, reset, cell, current), "; " between them.
// Each "about to" signal must have come with the same arguments as its counterpart.
class Announcements
{
public:
    explicit Announcements(ZPPlaylistTable* table)
    {
        watch(table, SIGNAL(rowsInserted(int, int)), SIGNAL(rowsAboutToBeInserted(int, int)),
              "inserted %1-%2");
        watch(table, SIGNAL(rowsRemoved(int, int)), SIGNAL(rowsAboutToBeRemoved(int, int)),
              "removed %1-%2");
        watch(table, SIGNAL(rowsMoved(int, int, int)), SIGNAL(rowsAboutToBeMoved(int, int, int)),
              "moved %1-%2 before %3");
        watch(table, SIGNAL(rowsChanged(int, int)), nullptr, "changed %1-%2");
        watch(table, SIGNAL(wasReset()), SIGNAL(aboutToBeReset()), "reset");
        watch(table, SIGNAL(cellChanged(int, int)), nullptr, "cell %1,%2");
        watch(table, SIGNAL(currentRowChanged(int, int)), nullptr, "current %1 from %2");
    }

    QString text() const
    {
        QStringList seen;
        for (const Watch& w : m_watches) {
            for (const QList<QVariant>& arguments : *w.after) {
                QString entry = w.pattern;
                for (const QVariant& argument : arguments)
                    entry = entry.arg(argument.toInt());
                seen << entry;
            }
            if (w.before && *w.before != *w.after)
                seen << QString("unpaired ") + w.pattern;
        }
        return seen.join("; ");
    }

private:
    struct Watch
    {
        std::unique_ptr<QSignalSpy> after;
        std::unique_ptr<QSignalSpy> before;
        QString pattern;
    };

    void watch(ZPPlaylistTable* table, const char* after, const char* before, const char* pattern)
    {
        Watch w;
        w.after = std::make_unique<QSignalSpy>(table, after);
        if (before)
            w.before = std::make_unique<QSignalSpy>(table, before);
        w.pattern = pattern;
        m_watches.push_back(std::move(w));
    }

    std::vector<Watch> m_watches;
};

// A table of the lettered rows with row current current.
std::unique_ptr<ZPPlaylistTable> tableOf(const QString& rows, int current)
{
    auto table = std::make_unique<ZPPlaylistTable>();
    table->setColumns(lettered(rows));
    table->setCurrentRow(current);
    return table;
}
} // namespace

// The playlist's one copy of its rows, without a window: edits, the current row that follows
// its entry, and what each edit announces.
class TestPlaylistTable : public QObject
{
    Q_OBJECT

private slots:
    void insertions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("announced");
        QTest::newRow("two after row 3") << "abcde" << 1 << 3 << "xy"
                                         << "abcxyde" << 1 << "inserted 3-4";
        QTest::newRow("in front of the current row")
            << "abcde" << 3 << 3 << "xy"
            << "abcxyde" << 5 << "inserted 3-4; current 5 from 3";
        QTest::newRow("at the end") << "abcde" << 4 << 5 << "xy"
                                    << "abcdexy" << 4 << "inserted 5-6";
        QTest::newRow("past the end") << "abcde" << 4 << 9 << "xy"
                                      << "abcdexy" << 4 << "inserted 5-6";
        QTest::newRow("after the last row when negative") << "abcde" << 4 << -1 << "xy"
                                                          << "abcdexy" << 4 << "inserted 5-6";
        QTest::newRow("at the start") << "abcde" << 0 << 0 << "xy"
                                      << "xyabcde" << 2 << "inserted 0-1; current 2 from 0";
        QTest::newRow("into an empty table") << "" << 0 << 0 << "xy"
                                             << "xy" << 0 << "inserted 0-1";
        QTest::newRow("a current row past the end stays") << "abc" << 7 << 0 << "x"
                                                          << "xabc" << 7 << "inserted 0-0";
        QTest::newRow("nothing") << "abcde" << 1 << 1 << ""
                                 << "abcde" << 1 << "";
    }

    void insertions()
    {
        QFETCH(QString, table);
        QFETCH(int, current);
        QFETCH(int, at);
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        QFETCH(int, currentAfter);
        QFETCH(QString, announced);
        auto t = tableOf(table, current);
        Announcements seen(t.get());
        t->insertRows(at, rowsOf(rows));
        QCOMPARE(letters(t->columns()), expected);
        QCOMPARE(t->rowCount(), expected.size());
        QCOMPARE(t->currentRow(), currentAfter);
        QCOMPARE(seen.text(), announced);
    }

    void removals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("announced");
        QTest::newRow("one run above the current row")
            << "abcdef" << 4 << QList<int>({2, 1}) << "adef" << 2
            << "removed 1-2; current 2 from 4";
        QTest::newRow("below the current row")
            << "abcdef" << 1 << QList<int>({4, 5}) << "abcd" << 1 << "removed 4-5";
        // In one pass, which rows cannot announce one by one.
        QTest::newRow("scattered, around the current row")
            << "abcdef" << 2 << QList<int>({4, 1}) << "acdf" << 1 << "reset; current 1 from 2";
        QTest::newRow("every other row")
            << "abcdef" << 3 << QList<int>({0, 2, 4}) << "bdf" << 1 << "reset; current 1 from 3";
        // The entry that takes its place becomes current.
        QTest::newRow("the current row itself")
            << "abcdef" << 2 << QList<int>({2}) << "abdef" << 2 << "removed 2-2";
        QTest::newRow("repeats and rows outside the table")
            << "abcdefg" << 3 << QList<int>({6, 0, 3, 9, 3, -1}) << "bcef" << 2
            << "reset; current 2 from 3";
        QTest::newRow("every row")
            << "abc" << 1 << QList<int>({0, 1, 2}) << "" << 0 << "removed 0-2; current 0 from 1";
        QTest::newRow("a current row past the end stays")
            << "abcd" << 6 << QList<int>({0}) << "bcd" << 6 << "removed 0-0";
        QTest::newRow("nothing there") << "abc" << 1 << QList<int>({5}) << "abc" << 1 << "";
    }

    void removals()
    {
        QFETCH(QString, table);
        QFETCH(int, current);
        QFETCH(QList<int>, rows);
        QFETCH(QString, expected);
        QFETCH(int, currentAfter);
        QFETCH(QString, announced);
        auto t = tableOf(table, current);
        Announcements seen(t.get());
        t->removeRows(rows);
        QCOMPARE(letters(t->columns()), expected);
        QCOMPARE(t->currentRow(), currentAfter);
        QCOMPARE(seen.text(), announced);
    }

    void rowMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("announced");
        QTest::newRow("down over the current row")
            << 0 << 3 << 2 << "bcdaef" << 1 << "moved 0-0 before 4; current 1 from 2";
        QTest::newRow("the current row up")
            << 4 << 1 << 4 << "aebcdf" << 1 << "moved 4-4 before 1; current 1 from 4";
        QTest::newRow("up over the current row")
            << 5 << 0 << 3 << "fabcde" << 4 << "moved 5-5 before 0; current 4 from 3";
        QTest::newRow("away from the current row")
            << 4 << 5 << 1 << "abcdfe" << 1 << "moved 4-4 before 6";
        QTest::newRow("onto itself") << 2 << 2 << 2 << "abcdef" << 2 << "";
        QTest::newRow("outside the table") << 2 << 6 << 2 << "abcdef" << 2 << "";
    }

    void rowMoves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, current);
        QFETCH(QString, expected);
        QFETCH(int, currentAfter);
        QFETCH(QString, announced);
        auto t = tableOf("abcdef", current);
        Announcements seen(t.get());
        t->moveRow(from, to);
        QCOMPARE(letters(t->columns()), expected);
        QCOMPARE(t->currentRow(), currentAfter);
        QCOMPARE(seen.text(), announced);
    }

    void blockMoves_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("announced");
        QTest::newRow("one row down") << "abcde" << QList<int>({0}) << 3 << "bcdae" << 0 << 3
                                      << "changed 0-3; current 3 from 0";
        QTest::newRow("adjacent pair down one") << "abcde" << QList<int>({1, 2}) << 3 << "adbce"
                                                << 3 << 1 << "changed 1-3; current 1 from 3";
        QTest::newRow("scattered rows gather") << "abcdef" << QList<int>({0, 2}) << 5 << "bdefac"
                                               << 1 << 0 << "changed 0-5; current 0 from 1";
        QTest::newRow("onto itself")
            << "abcde" << QList<int>({0, 1}) << 1 << "abcde" << 1 << 1 << "";
        QTest::newRow("past the start is clamped")
            << "abcde" << QList<int>({0, 1, 2}) << 1 << "abcde" << 4 << 4 << "";
        QTest::newRow("to the end") << "abcde" << QList<int>({1}) << 4 << "acdeb" << 4 << 3
                                    << "changed 1-4; current 3 from 4";
    }

    void blockMoves()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, rows);
        QFETCH(int, last);
        QFETCH(QString, expected);
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        QFETCH(QString, announced);
        auto t = tableOf(table, current);
        Announcements seen(t.get());
        t->moveRowsEndingAt(rows, last);
        QCOMPARE(letters(t->columns()), expected);
        QCOMPARE(t->currentRow(), currentAfter);
        QCOMPARE(seen.text(), announced);
    }

    void sortRules_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("expected"); // the key column after the sort
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("announced");
        QTest::newRow("equal but for case: lower case first")
            << 0 << QStringList({"Bee", "bee", "Ant"}) << 0 << QStringList({"Ant", "bee", "Bee"})
            << 2 << "changed 0-2; current 2 from 0";
        QTest::newRow("case is ignored")
            << 0 << QStringList({"zebra", "Apple"}) << 1 << QStringList({"Apple", "zebra"}) << 0
            << "changed 0-1; current 0 from 1";
        QTest::newRow("by author")
            << 2 << QStringList({"Moe", "", "al"}) << 1 << QStringList({"", "al", "Moe"}) << 0
            << "changed 0-2; current 0 from 1";
        QTest::newRow("by path, only the rows that move")
            << 3 << QStringList({"/a", "/c", "/B", "/d"}) << 3
            << QStringList({"/a", "/B", "/c", "/d"}) << 3 << "changed 1-2";
        QTest::newRow("time is no key")
            << 1 << QStringList({"9:00", "1:00"}) << 0 << QStringList({"9:00", "1:00"}) << 0 << "";
        QTest::newRow("no such column")
            << 5 << QStringList({"b", "a"}) << 0 << QStringList({"b", "a"}) << 0 << "";
        QTest::newRow("already sorted")
            << 0 << QStringList({"a", "B", "c"}) << 1 << QStringList({"a", "B", "c"}) << 1 << "";
    }

    // The keys go into their column of otherwise distinct rows; rows must stay whole.
    void sortRules()
    {
        QFETCH(int, column);
        QFETCH(QStringList, keys);
        QFETCH(int, current);
        QFETCH(QStringList, expected);
        QFETCH(int, currentAfter);
        QFETCH(QString, announced);
        const int c = qBound(0, column, 3);
        QList<QStringList> columns{{}, {}, {}, {}};
        for (int r = 0; r < keys.size(); ++r)
            for (int k = 0; k < 4; ++k)
                columns[k] << (k == c ? keys[r] : QString("%1.%2").arg(r).arg(k));
        ZPPlaylistTable t;
        t.setColumns(columns);
        t.setCurrentRow(current);
        const QString playing = t.column((c + 1) % 4).at(current);
        Announcements seen(&t);
        t.sort(column);
        QCOMPARE(t.column(c), expected);
        for (int r = 0; r < keys.size(); ++r) {
            const int origin = t.column(c == 0 ? 1 : 0).at(r).section('.', 0, 0).toInt();
            for (int k = 0; k < 4; ++k)
                QCOMPARE(t.column(k).at(r),
                         k == c ? keys.at(origin) : QString("%1.%2").arg(origin).arg(k));
        }
        QCOMPARE(t.currentRow(), currentAfter);
        QCOMPARE(t.column((c + 1) % 4).at(currentAfter), playing);
        QCOMPARE(seen.text(), announced);
    }

    // Many keys alike, some but for case: ascending without case, lower case first among
    // those, and rows of one key in the order they had.
    void sortIsStable_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void sortIsStable()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        QList<QStringList> columns{{}, {}, {}, {}};
        for (int r = 0; r < 200; ++r) {
            const QString key =
                QStringList({"ab", "Ab", "aB", "b", "B", "c"}).at(int(rng.bounded(6)));
            columns[0] << key;
            columns[1] << "0:01";
            columns[2] << QString();
            columns[3] << QString::number(r);
        }
        ZPPlaylistTable t;
        t.setColumns(columns);
        t.setCurrentRow(int(rng.bounded(200)));
        const QString playing = t.column(3).at(t.currentRow());
        t.sort(0);
        const QStringList& titles = t.column(0);
        const QStringList& paths = t.column(3);
        for (int r = 1; r < titles.size(); ++r) {
            const int folded = QString::compare(titles[r - 1], titles[r], Qt::CaseInsensitive);
            QVERIFY2(folded <= 0, qPrintable(titles[r - 1] + " before " + titles[r]));
            if (folded == 0)
                QVERIFY(QString::compare(titles[r - 1], titles[r]) >= 0);
            if (titles[r - 1] == titles[r])
                QVERIFY(paths[r - 1].toInt() < paths[r].toInt());
        }
        QCOMPARE(paths.at(t.currentRow()), playing);
    }

    void timeCorrection_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("announced");
        QTest::newRow("a new duration")
            << 1 << "4:05" << QStringList({"0:01", "4:05", "0:01"}) << "cell 1,1";
        QTest::newRow("the same duration again")
            << 1 << "0:01" << QStringList({"0:01", "0:01", "0:01"}) << "";
        QTest::newRow("past the end") << 3 << "4:05" << QStringList({"0:01", "0:01", "0:01"}) << "";
        QTest::newRow("no current row")
            << -1 << "4:05" << QStringList({"0:01", "0:01", "0:01"}) << "";
    }

    void timeCorrection()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QStringList, times);
        QFETCH(QString, announced);
        auto t = tableOf("abc", 0);
        Announcements seen(t.get());
        t->setTime(row, text);
        QCOMPARE(t->column(ZPPlaylistTable::Time), times);
        QCOMPARE(letters(t->columns()), QString("abc"));
        QCOMPARE(seen.text(), announced);
    }

    void replacements_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<QStringList>>("columns");
        QTest::addColumn<QString>("announced");
        QTest::newRow("fewer rows") << "abc" << lettered("de") << "removed 2-2; changed 0-1";
        QTest::newRow("more rows") << "ab" << lettered("cde") << "inserted 2-2; changed 0-1";
        QTest::newRow("into an empty table") << "" << lettered("ab") << "inserted 0-1";
        QTest::newRow("columns of other lengths")
            << "abc" << QList<QStringList>({{"title a"}, {}, {}, {"a", "b"}}) << "reset";
        QTest::newRow("columns missing") << "ab" << QList<QStringList>({{"t"}}) << "reset";
    }

    // A whole new table; the current row is no part of it.
    void replacements()
    {
        QFETCH(QString, before);
        QFETCH(QList<QStringList>, columns);
        QFETCH(QString, announced);
        auto t = tableOf(before, 1);
        Announcements seen(t.get());
        t->setColumns(columns);
        QList<QStringList> expected = columns;
        while (expected.size() < 4)
            expected << QStringList();
        QCOMPARE(t->columns(), expected);
        QCOMPARE(t->rowCount(), expected[3].size());
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(seen.text(), announced);
    }

    // A Path column filled in from elsewhere: each column is edited where it has the row.
    void columnsOfOtherLengthsAreEditedWhereTheyHaveTheRow()
    {
        ZPPlaylistTable t;
        t.setColumns({{"title a"}, {}, {}, {"a", "b", "c"}});
        t.setCurrentRow(2);
        Announcements seen(&t);
        t.insertRows(-1, rowsOf("x"));
        QCOMPARE(t.column(0), QStringList({"title a", "title x"}));
        QCOMPARE(t.column(1), QStringList({"0:01"}));
        QCOMPARE(t.column(3), QStringList({"a", "b", "c", "x"}));
        t.removeRows({1, 0});
        QCOMPARE(t.column(0), QStringList());
        QCOMPARE(t.column(3), QStringList({"c", "x"}));
        QCOMPARE(t.currentRow(), 0);
        t.moveRow(1, 0);
        QCOMPARE(t.column(3), QStringList({"x", "c"}));
        QCOMPARE(t.currentRow(), 1);
        t.clear();
        QCOMPARE(t.rowCount(), 0);
        QCOMPARE(seen.text(), "reset; reset; reset; reset; current 0 from 2; current 1 from 0");
    }

    void clearing()
    {
        auto t = tableOf("abc", 1);
        Announcements seen(t.get());
        t->clear();
        t->clear();
        QCOMPARE(t->columns(), lettered(""));
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(seen.text(), "removed 0-2");
    }

    void currentRow()
    {
        auto t = tableOf("abc", 0);
        Announcements seen(t.get());
        t->setCurrentRow(2);
        t->setCurrentRow(2);
        t->setCurrentRow(-1);
        // Writes through the alias are the owner's to announce.
        t->currentRowAlias() = 1;
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(seen.text(), "current 2 from 0; current -1 from 2");
    }
};

QTEST_GUILESS_MAIN(TestPlaylistTable)
#include "tst_playlisttable.moc"
