#include <QtTest>
#include <ZPWindowPlacement.h>

// Where a window comes back at start, against the screens there are then.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void onScreen_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("placed");
        const QSize window(773, 492);
        const QRect laptop(0, 0, 1024, 640);
        const QRect right(1024, 0, 1920, 1080);
        // In the middle of the laptop's screen.
        const QPoint middle(125, 73);
        QTest::newRow("on the screen")
            << QPoint(100, 50) << QList<QRect>{laptop} << QPoint(100, 50);
        QTest::newRow("on a second screen")
            << QPoint(1500, 300) << QList<QRect>{laptop, right} << QPoint(1500, 300);
        QTest::newRow("second screen gone") << QPoint(1500, 300) << QList<QRect>{laptop} << middle;
        QTest::newRow("screen on the left gone")
            << QPoint(-1000, 200) << QList<QRect>{laptop} << middle;
        QTest::newRow("across two screens")
            << QPoint(800, 100) << QList<QRect>{laptop, right} << QPoint(800, 100);
        QTest::newRow("a grip left at the right edge")
            << QPoint(1024 - 64, 300) << QList<QRect>{laptop} << QPoint(1024 - 64, 300);
        QTest::newRow("less than a grip at the right edge")
            << QPoint(1024 - 63, 300) << QList<QRect>{laptop} << middle;
        QTest::newRow("a grip left at the bottom")
            << QPoint(200, 640 - 32) << QList<QRect>{laptop} << QPoint(200, 640 - 32);
        QTest::newRow("above the top") << QPoint(200, -480) << QList<QRect>{laptop} << middle;
        QTest::newRow("between screens that do not touch")
            << QPoint(1100, 0) << QList<QRect>{laptop, QRect(2000, 0, 800, 600)} << middle;
        QTest::newRow("no screen at all") << QPoint(100, 50) << QList<QRect>{} << middle;
    }

    void onScreen()
    {
        QFETCH(QPoint, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, placed);
        const QRect primary(0, 0, 1024, 640);
        QCOMPARE(ZPWindowPlacement::onScreen(saved, QSize(773, 492), screens, primary), placed);
    }

    // A window larger than the primary screen shows its top left corner there.
    void largerThanTheScreen()
    {
        const QRect primary(0, 30, 640, 480); // a panel above
        QCOMPARE(ZPWindowPlacement::onScreen(QPoint(5000, 0), QSize(773, 492), {primary}, primary),
                 QPoint(0, 30));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
