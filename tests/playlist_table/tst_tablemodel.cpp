#include <LetteredTable.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <ZPListModel.h>
#include <functional>

namespace {
using Edit = std::function<void(ZPPlaylistTable*)>;

QVector<ZPPlaylistRow> rowsOf(const QString& names)
{
    QVector<ZPPlaylistRow> rows;
    for (const QChar& c : names)
        rows << ZPPlaylistRow{QString("title ") + c, "0:01", QString("author ") + c, c};
    return rows;
}

// The model's cells, column by column, as the table keeps them.
QList<QStringList> shown(const QAbstractItemModel& model)
{
    QList<QStringList> columns{{}, {}, {}, {}};
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            columns[c] << model.index(r, c).data().toString();
    return columns;
}

// What the model announced, in order.
class ModelLog : public QObject
{
public:
    explicit ModelLog(QAbstractItemModel* model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    entries << QString("inserted %1-%2").arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    entries << QString("removed %1-%2").arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                    entries << QString("moved %1-%2 before %3").arg(first).arg(last).arg(to);
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    entries << QString("data %1,%2-%3,%4")
                                   .arg(from.row())
                                   .arg(from.column())
                                   .arg(to.row())
                                   .arg(to.column());
                });
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation, int first, int last) {
                    entries << QString("header %1-%2").arg(first).arg(last);
                });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { entries << "reset"; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { entries << "layout"; });
    }
    QStringList entries;
};

SItemSkinPL colouredSkin()
{
    SItemSkinPL skin;
    skin.colorTextOn = QColor("#99FF00");
    skin.colorTextOff = QColor("#CCCCCC");
    return skin;
}
} // namespace

Q_DECLARE_METATYPE(Edit)

// The playlist model shows the table it owns and follows each of its edits with the model
// signal that fits, a reset only where rows cannot be told one by one.
class TestTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void followsEachEdit_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("insert") << Edit([](ZPPlaylistTable* t) { t->insertRows(3, rowsOf("xy")); })
                                << QStringList({"inserted 3-4"});
        QTest::newRow("insert in front of the current row")
            << Edit([](ZPPlaylistTable* t) { t->insertRows(0, rowsOf("x")); })
            << QStringList({"inserted 0-0", "data 2,0-2,3", "data 3,0-3,3"});
        QTest::newRow("remove a run") << Edit([](ZPPlaylistTable* t) {
            t->removeRows({4, 3});
        }) << QStringList({"removed 3-4"});
        QTest::newRow("remove scattered rows") << Edit([](ZPPlaylistTable* t) {
            t->removeRows({5, 3});
        }) << QStringList({"reset"});
        QTest::newRow("move a row")
            << Edit([](ZPPlaylistTable* t) { t->moveRow(0, 4); })
            << QStringList({"moved 0-0 before 5", "data 2,0-2,3", "data 1,0-1,3"});
        QTest::newRow("move a block") << Edit([](ZPPlaylistTable* t) {
            t->moveRowsEndingAt({3, 5}, 1);
        }) << QStringList({"data 0,0-5,3", "data 2,0-2,3", "data 4,0-4,3"});
        QTest::newRow("sort") << Edit([](ZPPlaylistTable* t) { t->sort(ZPPlaylistTable::Path); })
                              << QStringList({"data 0,0-5,3", "data 2,0-2,3", "data 1,0-1,3"});
        QTest::newRow("time correction") << Edit([](ZPPlaylistTable* t) { t->setTime(1, "4:05"); })
                                         << QStringList({"data 1,1-1,1"});
        QTest::newRow("current row") << Edit([](ZPPlaylistTable* t) { t->setCurrentRow(5); })
                                     << QStringList({"data 2,0-2,3", "data 5,0-5,3"});
        QTest::newRow("a new table, shorter")
            << Edit([](ZPPlaylistTable* t) { t->setColumns(lettered("uvw")); })
            << QStringList({"removed 3-5", "data 0,0-2,3"});
        QTest::newRow("a new table, longer")
            << Edit([](ZPPlaylistTable* t) { t->setColumns(lettered("stuvwxyz")); })
            << QStringList({"data 0,0-5,3", "inserted 6-7"});
        QTest::newRow("clear") << Edit([](ZPPlaylistTable* t) { t->clear(); })
                               << QStringList({"removed 0-5"});
    }

    void followsEachEdit()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, announced);
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSkinPL(colouredSkin());
        ZPPlaylistTable* table = model.table();
        // Sorted by path, "cfbead" becomes "abcdef".
        table->setColumns(lettered("cfbead"));
        table->setCurrentRow(2);
        ModelLog log(&model);
        edit(table);
        QCOMPARE(log.entries, announced);
        QCOMPARE(shown(model), table->columns());
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(model.index(r, 2).data(Qt::ForegroundRole).value<QColor>(),
                     r == table->currentRow() ? QColor("#99FF00") : QColor("#CCCCCC"));
    }

    // A Path column filled in from elsewhere: the model shows the Title column's rows.
    void columnsOfOtherLengthsShowTheTitleRows()
    {
        ZPListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QAbstractItemModel& cells = model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.table()->setColumns({{"one"}, {}, {}, {"a", "b", "c"}});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.table()->rowCount(), 3);
        QCOMPARE(cells.index(0, 0).data().toString(), QString("one"));
        QVERIFY(!cells.index(0, 1).data().isValid());
        model.table()->insertRows(0, rowsOf("x"));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cells.index(0, 3).data().toString(), QString("x"));
        QCOMPARE(reset.count(), 2);
    }
};

QTEST_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
