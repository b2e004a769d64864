// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2), as the program
// starts it: its shape stays the logical outline of the skin and its images are the "@2x"
// twins, drawn pixel for pixel rather than scaled up.
#include "PlaylistFixture.h"

#include <QApplication>
#include <QBitmap>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>

namespace {

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestScale2 : public QObject
{
    Q_OBJECT

    PlaylistFixture f;

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QVERIFY(f.setUp());
        f.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }

    void cleanupTestCase() { f.tearDown(); }

    void windowKeepsItsLogicalShape_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        // Logical pixels of the 773 x 471 skin: its body, its rounded corners and the tab on
        // the right edge that carries the reduce and quit keys.
        QTest::newRow("body") << QPoint(386, 235) << true;
        QTest::newRow("reduce key on the tab") << QPoint(764, 60) << true;
        QTest::newRow("quit key on the tab") << QPoint(764, 110) << true;
        QTest::newRow("beside the tab, above it") << QPoint(764, 20) << false;
        QTest::newRow("beside the tab, below it") << QPoint(764, 300) << false;
        QTest::newRow("top left corner") << QPoint(0, 0) << false;
        QTest::newRow("bottom left corner") << QPoint(0, 470) << false;
        QTest::newRow("past the right edge") << QPoint(800, 60) << false;
    }

    void windowKeepsItsLogicalShape()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        ZPMainWindow* window = f.window();
        // At scale 1 the window's shape is the outline of the 1x background: the same here.
        const QRegion atScale1(QPixmap(":/Design/Windows/Background").mask());
        QCOMPARE(window->mask(), atScale1);
        QCOMPARE(window->mask().contains(point), inside);
    }

    void keysShowTheirSharpImages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("image");
        QTest::newRow("play") << "playButton"
                              << ":/Design/Buttons/PlayOff";
        QTest::newRow("stop") << "stopButton"
                              << ":/Design/Buttons/StopOff";
        QTest::newRow("help") << "helpButton"
                              << ":/Design/Buttons/HelpOff";
    }

    void keysShowTheirSharpImages()
    {
        QFETCH(QString, key);
        QFETCH(QString, image);
        auto* button = f.window()->findChild<ZButton*>(key);
        QVERIFY(button);
        const QImage normal(image);
        const QImage twin(image + "@2x");
        QCOMPARE(twin.size(), normal.size() * 2);
        // The twin is painted at scale 2: it is not the 1x image made larger.
        QVERIFY(rgb(twin) != rgb(normal.scaled(twin.size())));
        QVERIFY(rgb(twin) !=
                rgb(normal.scaled(twin.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));

        const QPixmap shown = button->grab();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(rgb(shown.toImage()), rgb(twin));
    }

    void backgroundIsDrawnSharp()
    {
        // A strip of the brushed body below the keys, where no widget lies.
        const QRect strip(60, 430, 200, 10);
        const QImage shown = f.window()->grab(strip).toImage();
        QCOMPARE(shown.size(), strip.size() * 2);
        const QImage twin(":/Design/Windows/Background@2x");
        QCOMPARE(rgb(shown), rgb(twin.copy(QRect(strip.topLeft() * 2, strip.size() * 2))));
    }
};

int main(int argc, char* argv[])
{
    // As the program starts on a 2x screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    TestScale2 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scale2.moc"
