// The skinned windows on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2), as the program
// starts them: their shape stays the logical outline of the skin and their images are the
// "@2x" twins, drawn pixel for pixel rather than scaled up.
#include "PlaylistFixture.h"

#include <QApplication>
#include <QBitmap>
#include <QScopeGuard>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZViewer.h>
#include <ZWinTips.h>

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
    ZPMiniWindow* m_compact = nullptr; // made as the program makes it, after the main window

private slots:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QVERIFY(f.setUp());
        f.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }

    void cleanupTestCase()
    {
        delete m_compact;
        f.tearDown();
    }

    // Back to the main window after a look at the compact one.
    void cleanup()
    {
        if (m_compact && m_compact->isVisible())
            clickButton(m_compact, "switchButton");
    }

    void windowKeepsItsLogicalShape_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        // Logical pixels of the 773 x 471 main skin: its body, its rounded corners and the tab
        // on the right edge that carries the reduce and quit keys; of the 406 x 306 tips.
        const struct
        {
            const char* name;
            const char* window;
            QPoint point;
            bool inside;
        } rows[] = {
            {"body", "main", {386, 235}, true},
            {"reduce key on the tab", "main", {764, 60}, true},
            {"quit key on the tab", "main", {764, 110}, true},
            {"beside the tab, above it", "main", {764, 20}, false},
            {"beside the tab, below it", "main", {764, 300}, false},
            {"top left corner", "main", {0, 0}, false},
            {"bottom left corner", "main", {0, 470}, false},
            {"past the right edge", "main", {800, 60}, false},
            {"tips body", "tips", {203, 153}, true},
            {"tips bottom right", "tips", {395, 295}, true},
            {"tips top left corner", "tips", {0, 0}, false},
            {"tips bottom right corner", "tips", {405, 305}, false},
            {"past the tips", "tips", {420, 153}, false},
            {"compact body", "compact", {153, 57}, true},
            {"compact top left corner", "compact", {0, 0}, false},
            {"compact bottom right corner", "compact", {305, 113}, false},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.window << row.point << row.inside;
    }

    void windowKeepsItsLogicalShape()
    {
        QFETCH(QString, window);
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QWidget* shown = skinned(window);
        QVERIFY(shown);
        // At scale 1 a window's shape is the outline of its 1x background: the same here.
        const QRegion atScale1(QPixmap(background(window)).mask());
        QCOMPARE(shown->mask(), atScale1);
        QCOMPARE(shown->mask().contains(point), inside);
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

    void timeSliderHandleIsSharp()
    {
        auto* slider = f.window()->findChild<QSlider*>("timeSlider");
        QVERIFY(slider);
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.subControls = QStyle::SC_SliderHandle;
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        const QImage twin(":/Design/Sliders/TimeHandle@2x");
        const QRect drawn(handle.topLeft(), twin.size() / 2);
        QCOMPARE(rgb(slider->grab(drawn).toImage()), rgb(twin));
    }

    void backgroundIsDrawnSharp_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("strip");
        // Strips of the body where no widget lies: below the main window's keys, above the
        // tips' picture.
        QTest::newRow("main") << "main" << QRect(60, 430, 200, 10);
        QTest::newRow("tips") << "tips" << QRect(30, 2, 100, 5);
        QTest::newRow("compact's grille") << "compact" << QRect(142, 64, 24, 26);
    }

    void backgroundIsDrawnSharp()
    {
        QFETCH(QString, window);
        QFETCH(QRect, strip);
        QWidget* shown = skinned(window);
        QVERIFY(shown);
        const QImage drawn = shown->grab(strip).toImage();
        QCOMPARE(drawn.size(), strip.size() * 2);
        const QImage twin(background(window) + "@2x");
        QCOMPARE(rgb(drawn), rgb(twin.copy(QRect(strip.topLeft() * 2, strip.size() * 2))));
    }

    // A cover of twice the pane's logical size is shown pixel for pixel, not decoded at the
    // logical size and drawn twice as large.
    void coverIsDrawnSharp()
    {
        auto* viewer = f.window()->findChild<ZViewer*>();
        QVERIFY(viewer);
        QImage picture(viewer->size() * 2, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, (x + y) % 2 ? qRgb(250, 200, 0) : qRgb(0, 40, 160));
        QVERIFY(QDir().mkpath(f.path("album")));
        QVERIFY(picture.save(f.path("album/cover.png")));
        const QString song = f.makeTone("album/song.wav", 1);
        QVERIFY(!song.isEmpty());
        // The window as the other functions expect it, whatever happens here: nothing playing.
        const auto putBack = qScopeGuard([this] {
            const QString left = f.reset();
            if (!left.isEmpty())
                qWarning("not put back: %s", qPrintable(left));
        });
        f.setPlaylist({song});
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->nowPlaying().path, song, 10000);
        viewer->setCurrentIndex(0);
        const QPixmap shown = viewer->grab();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        picture.setDevicePixelRatio(2);
        QCOMPARE(rgb(shown.toImage()), picture);
    }

private:
    static QString background(const QString& window)
    {
        if (window == "compact")
            return ":/Design/Windows/miniBackground";
        return window == "main" ? ":/Design/Windows/Background" : ":/Design/Windows/tipsBackground";
    }

    static void clickButton(QWidget* window, const char* name)
    {
        auto* button = window->findChild<ZButton*>(name);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        else
            qWarning("no %s", name);
    }

    // The main window, the compact window switched to with its button, or the tips window opened
    // as a user does, from the options menu.
    QWidget* skinned(const QString& window)
    {
        if (window == "main")
            return f.window();
        if (window == "compact") {
            if (!m_compact)
                m_compact = new ZPMiniWindow;
            clickButton(f.window(), "miniButton");
            return QTest::qWaitForWindowExposed(m_compact) ? m_compact : nullptr;
        }
        if (auto* tips = f.window()->findChild<ZWinTips*>())
            return tips;
        const QString problem = chooseFromButton(f.window()->findChild<ZButton*>("optionButton"),
                                                 {"Parameters", "Show tips"});
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        auto* tips = f.window()->findChild<ZWinTips*>();
        if (tips && !QTest::qWaitForWindowExposed(tips))
            return nullptr;
        return tips;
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
