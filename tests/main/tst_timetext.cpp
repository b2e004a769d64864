/*
 * Checks second counts turned into duration texts and back again, driven by tables. Each slot
 * ending in _data fills rows that Qt Test feeds, one at a time, to the slot of the same name
 * without that ending. Good values are formatted in both minute styles and read back, while
 * malformed texts must give -1.
 */
#include <QtTest>
#include <ZPTimeText.h>

// Duration texts: hours appear only when there are some, and texts read back to seconds.
class TestTimeText : public QObject
{
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("column");
        QTest::newRow("zero") << qint64(0) << "00:00"
                              << "0:00";
        QTest::newRow("five minutes") << qint64(300) << "05:00"
                                      << "5:00";
        QTest::newRow("just under an hour") << qint64(3599) << "59:59"
                                            << "59:59";
        QTest::newRow("an hour") << qint64(3600) << "1:00:00"
                                 << "1:00:00";
        QTest::newRow("65 minutes never reads 5:00") << qint64(3900) << "1:05:00"
                                                     << "1:05:00";
        QTest::newRow("75 minutes") << qint64(4500) << "1:15:00"
                                    << "1:15:00";
        // 90061 is 25 * 3600 + 60 + 1, so hours run on past 24 instead of wrapping into days.
        QTest::newRow("past a day") << qint64(90061) << "25:01:01"
                                    << "25:01:01";
        QTest::newRow("negative reads as zero") << qint64(-5) << "00:00"
                                                << "0:00";
    }

    void texts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QFETCH(QString, column);
        QCOMPARE(ZPTimeText::fromSeconds(seconds, ZPTimeText::Minutes::Padded), label);
        QCOMPARE(ZPTimeText::fromSeconds(seconds, ZPTimeText::Minutes::Plain), column);
        // A negative count is printed as zero, so the -5 row must read back as 0; the other rows
        // return their own value.
        QCOMPARE(ZPTimeText::toSeconds(column), qMax<qint64>(seconds, 0));
    }

    void notATime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one field") << "42";
        QTest::newRow("four fields") << "1:2:3:4";
        QTest::newRow("letters") << "a:bc";
        QTest::newRow("negative") << "-1:00";
    }

    void notATime()
    {
        QFETCH(QString, text);
        QCOMPARE(ZPTimeText::toSeconds(text), qint64(-1));
    }
};

QTEST_APPLESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
