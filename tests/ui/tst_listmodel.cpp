/*
 * Tests ZPListModel, which holds a song table as four columns of strings: title, time, author and
 * path. Most tests fill it through addSongs() and read it back with data(), headerData() or
 * dataSongs(). Sorting is checked twice: against hand-written results and against
 * exchangeSorted(), a reference routine that also fixes the order of keys differing only in case.
 * Several tests attach a QAbstractItemModelTester, which watches the model and reports broken
 * model rules as test failures.
 */
#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <ZPListModel.h>

namespace {
// A table of rows given as (title, time, author, path).
QList<QStringList> table(const QList<QStringList>& rows)
{
    // Turns rows into the column lists the model takes: (a, "", "", 1) and (b, "", "", 2) become
    // {a, b}, two lists of empty strings and {1, 2}. The four lists exist even without rows, and
    // each row must have at least four entries.
    QList<QStringList> columns{{}, {}, {}, {}};
    for (const QStringList& row : rows)
        for (int c = 0; c < 4; ++c)
            columns[c] << row.at(c);
    return columns;
}

// Undoes table() for one row; each of the four columns must be longer than r.
QStringList rowOf(const QList<QStringList>& columns, int r)
{
    return {columns[0][r], columns[1][r], columns[2][r], columns[3][r]};
}

// The ordinary table index, as views get it through the base class.
QModelIndex cell(const QAbstractItemModel& model, int row, int column)
{
    // Going through the base reference matters: index() called on a ZPListModel itself gives
    // column 0 whatever column is asked for.
    return model.index(row, column);
}

// The exchange sort the model used before, as the reference order: each row in turn swaps with
// every later row whose key is smaller, case-insensitively.
QList<QStringList> exchangeSorted(QList<QStringList> columns, int column)
{
    const int n = columns[column].size();
    // Equal keys are not swapped with each other, but they can still change places when a smaller
    // key is fetched. For Bee, bee, Ant the first pass swaps Bee with Ant and gives Ant, bee, Bee,
    // so the later "bee" ends up before "Bee".
    for (int a = 0; a < n - 1; ++a)
        for (int i = a + 1; i < n; ++i)
            if (QString::compare(columns[column].at(a), columns[column].at(i),
                                 Qt::CaseInsensitive) > 0)
                for (QStringList& list : columns)
                    if (i < list.size())
                        list.swapItemsAt(a, i);
    return columns;
}

// Rows whose keys differ even without case, in a random order, some with capitals.
QList<QStringList> randomDistinctRows(quint32 seed, int count)
{
    // A fixed seed gives the same rows in every run, so a failure can be repeated.
    QRandomGenerator rng(seed);
    QSet<QString> seen;
    QList<QStringList> rows;
    // Ends only if enough different keys exist. One to four letters out of a to d give 4 + 16 + 64
    // + 256 = 340 keys when case is ignored, so a count above that would loop forever.
    while (rows.size() < count) {
        QString key;
        const int length = 1 + int(rng.bounded(4));
        for (int k = 0; k < length; ++k)
            key += QChar(QLatin1Char(rng.bounded(2) ? 'A' : 'a').unicode() + rng.bounded(4));
        if (seen.contains(key.toLower()))
            continue;
        seen.insert(key.toLower());
        // The row number goes into time and author, so the cells there are unique and one that
        // lands in the wrong row is noticed.
        const QString id = QString::number(rows.size());
        rows << QStringList({key, id + ":00", key + id, "/" + key});
    }
    return rows;
}

// Uses three different colours, so a test can tell from a colour which field it came from.
SItemSkinPL colouredSkin()
{
    SItemSkinPL skin;
    skin.colorTextOn = QColor("#99FF00");
    skin.colorTextOff = QColor("#CCCCCC");
    skin.colorItem = QColor("#000000");
    skin.font = QFont("Tahoma");
    skin.font.setPixelSize(11);
    return skin;
}
} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    // The spies on layoutChanged record its arguments, and for that both argument types must be
    // known to the meta-type system.
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void emptyModel()
    {
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 4);
        // Row 0 does not exist yet, so no role may deliver a value, while the column count is four
        // even without rows.
        for (int role : {Qt::DisplayRole, Qt::FontRole, Qt::BackgroundRole, Qt::ForegroundRole})
            QVERIFY(!model.data(cell(model, 0, 0), role).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    void dataByRole()
    {
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addSongs(table({{"Song", "3:35", "Artist", "/m/a.ogg"}}));
        const QModelIndex path = cell(model, 0, 3);
        QCOMPARE(model.data(path, Qt::DisplayRole).toString(), QString("/m/a.ogg"));
        QCOMPARE(model.data(cell(model, 0, 1), Qt::DisplayRole).toString(), QString("3:35"));
        // Nothing but the four roles.
        QVERIFY(!model.data(path, Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(path, Qt::DecorationRole).isValid());
        // An invalid skin gives no colours at all.
        QVERIFY(!model.data(path, Qt::BackgroundRole).isValid());
        QVERIFY(!model.data(path, Qt::ForegroundRole).isValid());

        // The same cell that gave no colour before must deliver one as soon as a skin is set.
        model.setSkinPL(colouredSkin());
        QCOMPARE(model.data(path, Qt::BackgroundRole).value<QColor>(), QColor("#000000"));
        QCOMPARE(model.data(path, Qt::FontRole).value<QFont>().pixelSize(), 11);
    }

    void currentRowForeground_data()
    {
        QTest::addColumn<bool>("offValid");
        QTest::addColumn<int>("current");
        QTest::newRow("row 1 current") << true << 1;
        QTest::newRow("row 0 current") << true << 0;
        QTest::newRow("off colour invalid") << false << 1;
    }

    // The text colour depends on whether a row is the current one, and a row's vertical header
    // must follow its cells.
    void currentRowForeground()
    {
        QFETCH(bool, offValid);
        QFETCH(int, current);
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        SItemSkinPL skin = colouredSkin();
        if (!offValid)
            skin.colorTextOff = QColor();
        model.setSkinPL(skin);
        model.addSongs(table({{"a", "", "", "1"}, {"b", "", "", "2"}, {"c", "", "", "3"}}));
        // Created after addSongs(), which emits the same signal, so the count of one belongs to
        // setIndex() alone.
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        model.setIndex(current);
        QCOMPARE(layout.count(), 1);
        for (int row = 0; row < 3; ++row) {
            const QVariant item = model.data(cell(model, row, 2), Qt::ForegroundRole);
            const QVariant header = model.headerData(row, Qt::Vertical, Qt::ForegroundRole);
            // An invalid "off" colour switches the text colour off for every row, even for the
            // current row, whose "on" colour is valid.
            if (!offValid) {
                QVERIFY(!item.isValid());
                QVERIFY(!header.isValid());
                continue;
            }
            const QColor expected = row == current ? skin.colorTextOn : skin.colorTextOff;
            QCOMPARE(item.value<QColor>(), expected);
            QCOMPARE(header.value<QColor>(), expected);
        }
    }

    void headers()
    {
        ZPListModel model;
        model.setSkinPL(colouredSkin());
        model.addSongs(table({{"a", "", "", "1"}, {"b", "", "", "2"}, {"c", "", "", "3"}}));
        QStringList numbers;
        // Sections count from 0 but the labels from 1, so section 0 reads "1.".
        for (int s = 0; s < 3; ++s)
            numbers << model.headerData(s, Qt::Vertical, Qt::DisplayRole).toString();
        QCOMPARE(numbers, QStringList({"1.", "2.", "3."}));
        QCOMPARE(model.headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().pixelSize(), 11);
        const QVariant first = model.headerData(0, Qt::Horizontal, Qt::DisplayRole);
        // The type is checked too, because an invalid QVariant would also convert to an empty
        // string. The first horizontal section holds a real empty string, the next one nothing.
        QCOMPARE(first.userType(), int(QMetaType::QString));
        QCOMPARE(first.toString(), QString(""));
        QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::DisplayRole).isValid());
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
            QCOMPARE(model.headerData(1, o, Qt::BackgroundRole).value<QColor>(), QColor(Qt::black));
    }

    void flagsAndDrops()
    {
        ZPListModel model;
        model.addSongs(table({{"a", "", "", "1"}}));
        const Qt::ItemFlags item = model.flags(cell(model, 0, 1));
        for (Qt::ItemFlag f : {Qt::ItemIsSelectable, Qt::ItemIsDragEnabled, Qt::ItemIsDropEnabled,
                               Qt::ItemIsEnabled})
            QVERIFY(item.testFlag(f));
        // The invalid index stands for the area outside the items; it accepts drops but cannot be
        // selected or dragged.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
        QCOMPARE(model.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    }

    void indexIsAlwaysInColumnZero()
    {
        ZPListModel model;
        model.addSongs(table({{"a", "", "", "1"}, {"b", "", "", "2"}}));
        QCOMPARE(model.index(1, 3).column(), 0);
        QCOMPARE(model.index(1, 3).row(), 1);
        // Through the base class the column is kept, which is what views rely on to reach all four
        // columns.
        QAbstractItemModel* base = &model;
        QCOMPARE(base->index(1, 3).column(), 3);
    }

    void addSongsReplacesTheTable()
    {
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addSongs(table({{"a", "", "", "1"}, {"b", "", "", "2"}}));
        // Attached after the first fill, so it counts the replacement only. The old rows must be
        // gone afterwards, not extended.
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        model.addSongs(table({{"c", "", "", "3"}}));
        QCOMPARE(layout.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.dataSongs(), table({{"c", "", "", "3"}}));
    }

    void sort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("expected"); // key column after the sort

        // Two keys differ only in case and come with capitals first, so the result shows how such
        // a tie is broken.
        const QList<QStringList> bees = {
            {"Bee", "0:01", "x", "/1"}, {"bee", "0:02", "y", "/2"}, {"Ant", "0:03", "z", "/3"}};
        QTest::newRow("equal but for case: lower case first")
            << 0 << int(Qt::AscendingOrder) << bees << QStringList({"Ant", "bee", "Bee"});
        // The requested order has no effect: the expected list is the same as in the row above.
        QTest::newRow("descending is ascending")
            << 0 << int(Qt::DescendingOrder) << bees << QStringList({"Ant", "bee", "Bee"});
        QTest::newRow("case is ignored")
            << 0 << int(Qt::AscendingOrder)
            << QList<QStringList>({{"zebra", "", "", "/1"}, {"Apple", "", "", "/2"}})
            << QStringList({"Apple", "zebra"});
        // An empty author comes first, and "al" stands before "Moe" although a case-sensitive
        // comparison would put the capital first.
        QTest::newRow("by author")
            << 2 << int(Qt::AscendingOrder)
            << QList<QStringList>(
                   {{"a", "", "Moe", "/1"}, {"b", "", "", "/2"}, {"c", "", "al", "/3"}})
            << QStringList({"", "al", "Moe"});
        QTest::newRow("by path") << 3 << int(Qt::AscendingOrder)
                                 << QList<QStringList>({{"a", "1:00", "p", "/z.ogg"},
                                                        {"b", "2:00", "q", "/B.ogg"}})
                                 << QStringList({"/B.ogg", "/z.ogg"});
        // Sorting by time leaves the table as it is, so 9:00 stays before 1:00.
        QTest::newRow("time column untouched")
            << 1 << int(Qt::AscendingOrder)
            << QList<QStringList>({{"a", "9:00", "", "/1"}, {"b", "1:00", "", "/2"}})
            << QStringList({"9:00", "1:00"});
        // Column 5 does not exist, so nothing may move. The test then looks at the path column,
        // because 5 is bounded to 3 there.
        QTest::newRow("no such column")
            << 5 << int(Qt::AscendingOrder)
            << QList<QStringList>({{"b", "", "", "/1"}, {"a", "", "", "/2"}})
            << QStringList({"/1", "/2"});
    }

    void sort()
    {
        QFETCH(int, column);
        // Travels as an int in the data table and is turned back into a Qt::SortOrder for the
        // call.
        QFETCH(int, order);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, expected);
        ZPListModel model;
        model.addSongs(table(rows));
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        model.sort(column, Qt::SortOrder(order));
        // sort() emits no layoutChanged, so whoever calls it cannot count on that signal to
        // refresh a view.
        QCOMPARE(layout.count(), 0);
        const QList<QStringList> sorted = model.dataSongs();
        // The key column is the one compared; a column number outside the table is bounded to 0 or
        // 3.
        QCOMPARE(sorted[qBound(0, column, 3)], expected);
        // Rows stay whole: every sorted row is one of the rows given.
        for (int r = 0; r < rows.size(); ++r)
            QVERIFY2(rows.contains(rowOf(sorted, r)), qPrintable(rowOf(sorted, r).join('|')));
    }

    void sortGivesTheExchangeSortOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<QStringList>>("rows");
        // Three seeds and three columns make nine rows of 60 songs each. Column 1 is left out
        // because sort() does not touch it.
        for (quint32 seed : {1u, 2u, 3u})
            for (int column : {0, 2, 3})
                QTest::addRow("random distinct keys, seed %u, column %d", seed, column)
                    << column << randomDistinctRows(seed, 60);
        // The keys here are not distinct without case, so this row pins the tie order of the
        // reference, with "bee" before "Bee".
        QTest::newRow("keys equal but for case")
            << 0
            << QList<QStringList>({{"Bee", "0:01", "x", "/1"},
                                   {"bee", "0:02", "y", "/2"},
                                   {"Ant", "0:03", "z", "/3"}});
        QTest::newRow("empty author")
            << 2
            << QList<QStringList>(
                   {{"a", "", "Moe", "/1"}, {"b", "", "", "/2"}, {"c", "", "al", "/3"}});
        QTest::newRow("one row") << 0 << QList<QStringList>({{"a", "", "", "/1"}});
    }

    void sortGivesTheExchangeSortOrder()
    {
        QFETCH(int, column);
        QFETCH(QList<QStringList>, rows);
        ZPListModel model;
        model.addSongs(table(rows));
        model.sort(column);
        // Compares all four columns, so it also proves that the other cells moved along with their
        // key.
        QCOMPARE(model.dataSongs(), exchangeSorted(table(rows), column));
    }

    // Fully identical keys are where the model departs from exchangeSorted(). The reference would
    // swap the first "b" with "a" and give /3, /2, /1, whereas the model keeps the two in their
    // given order: /3, /1, /2.
    void identicalKeysKeepTheirOrder()
    {
        ZPListModel model;
        model.addSongs(table({{"b", "", "", "/1"}, {"b", "", "", "/2"}, {"a", "", "", "/3"}}));
        model.sort(0);
        QCOMPARE(model.dataSongs()[3], QStringList({"/3", "/1", "/2"}));
    }

    // A column shorter than the key keeps its length and its entries the order of their rows;
    // a longer one keeps the rows past the key's end in place.
    void columnsOfOtherLengths()
    {
        ZPListModel model;
        // The sorted key takes the rows in the order 1, 2, 0. The times follow, and "9:00" in row
        // 3 stays last because the key has no such row. The third column has entries for rows 0
        // and 1 only, so it becomes A, C; the empty column stays empty.
        model.addSongs({{"c", "a", "b"}, {"3:00", "1:00", "2:00", "9:00"}, {"C", "A"}, {}});
        model.sort(0);
        const QList<QStringList> sorted = model.dataSongs();
        QCOMPARE(sorted[0], QStringList({"a", "b", "c"}));
        QCOMPARE(sorted[1], QStringList({"1:00", "2:00", "3:00", "9:00"}));
        QCOMPARE(sorted[2], QStringList({"A", "C"}));
        QVERIFY(sorted[3].isEmpty());
    }

    void sortingTwiceGivesTheSameOrder()
    {
        ZPListModel model;
        model.addSongs(table({{"c", "", "", "/1"}, {"A", "", "", "/2"}, {"b", "", "", "/3"}}));
        model.sort(0);
        const QList<QStringList> once = model.dataSongs();
        // Sorting a sorted table must change nothing, in the key column or in the others.
        model.sort(0);
        QCOMPARE(model.dataSongs(), once);
        QCOMPARE(once[0], QStringList({"A", "b", "c"}));
    }
};

// Supplies main() and runs the private slots of the class. The moc output is included after it
// because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_MAIN(TestListModel)
#include "tst_listmodel.moc"
