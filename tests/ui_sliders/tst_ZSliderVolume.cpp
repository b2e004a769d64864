// The volume slider: its constants for the main window's parameters, the wedge widths, the value
// set by a release, the tooltip while hovering, and the bars it paints.
#include "SkinPixels.h"
#include "ZSliderVolume.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <functional>

namespace {
// Opens the protected parts to the test.
class VolumeProbe : public ZSliderVolume
{
public:
    // The parameters the main window passes.
    explicit VolumeProbe(QWidget* parent = nullptr)
        : ZSliderVolume(285, 290, 45, 2, 20, 2, 30, 55, 0, 100, 100, 100, 22, 37, 0, 153, 255, 0,
                        parent)
    {
    }

    using QAbstractSlider::repeatAction;
    using ZSliderVolume::barCount;
    using ZSliderVolume::barGap;
    using ZSliderVolume::barHeight;
    using ZSliderVolume::endColor;
    using ZSliderVolume::hoverColor;
    using ZSliderVolume::hoverY;
    using ZSliderVolume::maxWidth;
    using ZSliderVolume::offColor;
    using ZSliderVolume::setColors;
    using ZSliderVolume::setConst;
    using ZSliderVolume::startColor;
    using ZSliderVolume::stepBlue;
    using ZSliderVolume::stepGreen;
    using ZSliderVolume::stepRed;
    using ZSliderVolume::totalHeight;
    using ZSliderVolume::WidthRect;
};

const QRgb hoverRgb = qRgb(30, 55, 0);
const QRgb offRgb = qRgb(100, 100, 100);

// Bar i of the shipped wedge: its top row and its lit colour.
int barTop(int i)
{
    return 78 - 4 * i;
}

QRgb litRgb(int i)
{
    return qRgb(22 + 6 * i, 37 + 10 * i, 0);
}

const int shippedWidths[20] = {0,  1,  2,  3,  4,  5,  7,  8,  10, 11,
                               13, 15, 17, 19, 22, 25, 29, 34, 40, 48};

// At the widget's horizontal centre, where QSlider's own groove lies.
void sendMouse(QWidget& widget, QEvent::Type type, int y, Qt::MouseButtons buttons)
{
    const QPoint pos(22, y);
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void sendLeave(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

// Both rows of every visible bar carry the expected colour over the bar's width, and the pixel
// just right of a bar narrower than the widget does not: the wedge keeps its shape.
QString barMismatch(const QImage& painted, const std::function<QRgb(int)>& expected)
{
    for (int i = 1; i < 20; ++i) {
        const int width = qMin(shippedWidths[i], painted.width());
        for (int y = barTop(i); y < barTop(i) + 2; ++y) {
            for (int x : {0, width - 1}) {
                const QRgb actual = painted.pixel(x, y) & 0xffffff;
                if (actual != (expected(i) & 0xffffff))
                    return QString("bar %1 at %2,%3: %4, expected %5")
                        .arg(i)
                        .arg(x)
                        .arg(y)
                        .arg(rgbText(actual), rgbText(expected(i)));
            }
            if (width < painted.width() && painted.pixel(width, y) == painted.pixel(0, y))
                return QString("bar %1 is wider than %2").arg(i).arg(width);
        }
    }
    return QString();
}
} // namespace

class TestZSliderVolume : public QObject
{
    Q_OBJECT

private slots:
    void shippedParameters();
    void derivedConstants_data();
    void derivedConstants();
    void wedgeWidths_data();
    void wedgeWidths();
    void degenerateWedgeStaysFinite();
    void releaseSetsValue_data();
    void releaseSetsValue();
    void dragDecidesOnRelease();
    void hoverShowsValueTooltip_data();
    void hoverShowsValueTooltip();
    void leaveResetsHover();
    void paintsLevel_data();
    void paintsLevel();
    void paintsHoverBelowPointer();
};

void TestZSliderVolume::shippedParameters()
{
    VolumeProbe slider;
    QCOMPARE(slider.size(), QSize(45, 78));
    QCOMPARE(slider.orientation(), Qt::Vertical);
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 100);
    QVERIFY(slider.hasMouseTracking());
    QCOMPARE(slider.hoverColor, QColor(30, 55, 0));
    QCOMPARE(slider.offColor, QColor(100, 100, 100));
    QCOMPARE(slider.startColor, QColor(22, 37, 0));
    QCOMPARE(slider.endColor, QColor(153, 255, 0));
    QCOMPARE(slider.maxWidth, 45);
    QCOMPARE(slider.barHeight, 2);
    QCOMPARE(slider.barCount, 20);
    QCOMPARE(slider.barGap, 2);
    QCOMPARE(slider.stepRed, 6);
    QCOMPARE(slider.stepGreen, 10);
    QCOMPARE(slider.stepBlue, 0);
    QCOMPARE(slider.totalHeight, 78);
    QCOMPARE(slider.hoverY, 100);
}

void TestZSliderVolume::derivedConstants_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<int>("barGap");
    QTest::addColumn<QVector<int>>("steps");
    QTest::addColumn<int>("totalHeight");

    QTest::newRow("ten thick bars") << QColor(22, 37, 0) << QColor(153, 255, 0) << 3 << 10 << 1
                                    << QVector<int>{13, 21, 0} << 39;
    // Integer division truncates toward zero for a falling gradient too.
    QTest::newRow("falling gradient") << QColor(153, 255, 40) << QColor(22, 37, 0) << 2 << 20 << 2
                                      << QVector<int>{-6, -10, -2} << 78;
    QTest::newRow("one bar") << QColor(0, 0, 0) << QColor(255, 128, 7) << 5 << 1 << 3
                             << QVector<int>{255, 128, 7} << 5;
    QTest::newRow("no bars") << QColor(0, 0, 0) << QColor(255, 255, 255) << 2 << 0 << 2
                             << QVector<int>{0, 0, 0} << -2;
}

void TestZSliderVolume::derivedConstants()
{
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(int, barHeight);
    QFETCH(int, barCount);
    QFETCH(int, barGap);
    QFETCH(QVector<int>, steps);
    QFETCH(int, totalHeight);

    VolumeProbe slider;
    slider.setColors(30, 55, 0, 100, 100, 100, start.red(), start.green(), start.blue(), end.red(),
                     end.green(), end.blue());
    slider.setConst(45, barHeight, barCount, barGap);
    QCOMPARE(slider.stepRed, steps[0]);
    QCOMPARE(slider.stepGreen, steps[1]);
    QCOMPARE(slider.stepBlue, steps[2]);
    QCOMPARE(slider.totalHeight, totalHeight);
    // Painting with these constants must not fault either.
    slider.setValue(60);
    QVERIFY(!paintedImage(slider).isNull());
}

void TestZSliderVolume::wedgeWidths_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("width");
    for (int i = 0; i < 20; ++i)
        QTest::addRow("bar %d", i) << i << shippedWidths[i];
}

void TestZSliderVolume::wedgeWidths()
{
    QFETCH(int, bar);
    QFETCH(int, width);
    VolumeProbe slider;
    QCOMPARE(slider.WidthRect(bar), width);
}

void TestZSliderVolume::degenerateWedgeStaysFinite()
{
    VolumeProbe slider;
    // Two tall bars: the top bar's logarithm argument falls below 0.
    slider.setConst(45, 10, 2, 0);
    QCOMPARE(slider.WidthRect(0), 44);
    QCOMPARE(slider.WidthRect(1), 45);
    // One bar: the wedge formula divides by zero.
    slider.setConst(45, 10, 1, 0);
    QCOMPARE(slider.WidthRect(0), 45);
}

void TestZSliderVolume::releaseSetsValue_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("value");
    QTest::newRow("top") << 0 << 100;
    QTest::newRow("middle") << 39 << 50;
    QTest::newRow("row 40") << 40 << 49;
    // 100 - 98: a release keeps values close to the minimum (a hover does not).
    QTest::newRow("last row") << 77 << 2;
    QTest::newRow("bottom edge") << 78 << 0;
    QTest::newRow("above the widget") << -12 << 100;
    QTest::newRow("below the widget") << 120 << 0;
}

void TestZSliderVolume::releaseSetsValue()
{
    QFETCH(int, y);
    QFETCH(int, value);
    VolumeProbe slider;
    slider.setValue(30);
    QSignalSpy changed(&slider, &QAbstractSlider::valueChanged);
    sendMouse(slider, QEvent::MouseButtonRelease, y, Qt::NoButton);
    QCOMPARE(slider.value(), value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), value);

    // Releasing again at the same place changes nothing and announces nothing.
    sendMouse(slider, QEvent::MouseButtonRelease, y, Qt::NoButton);
    QCOMPARE(changed.count(), 1);
}

void TestZSliderVolume::dragDecidesOnRelease()
{
    VolumeProbe slider;
    slider.setValue(40);
    sendMouse(slider, QEvent::MouseButtonPress, 10, Qt::LeftButton);
    // At the centre the press lands on QSlider's own groove and pages towards the pointer.
    const int afterPress = slider.value();
    sendMouse(slider, QEvent::MouseMove, 30, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseMove, 60, Qt::LeftButton);
    QCOMPARE(slider.value(), afterPress);
    sendMouse(slider, QEvent::MouseButtonRelease, 60, Qt::NoButton);
    QCOMPARE(slider.value(), 24); // 100 - 6000 / 78
    // The press's page-step repeat ends with the release, so the value stays put.
    QCOMPARE(slider.repeatAction(), QAbstractSlider::SliderNoAction);
    QVERIFY(!slider.isSliderDown());
}

void TestZSliderVolume::hoverShowsValueTooltip_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("hoverY");
    QTest::addColumn<QString>("tip");
    QTest::newRow("top") << 0 << 0 << "100";
    QTest::newRow("middle") << 39 << 39 << "50";
    QTest::newRow("three above the minimum") << 76 << 76 << "3";
    QTest::newRow("two above the minimum") << 77 << 77 << "0";
    QTest::newRow("above the widget") << -20 << 0 << "100";
    QTest::newRow("below the widget") << 200 << 78 << "0";
}

void TestZSliderVolume::hoverShowsValueTooltip()
{
    QFETCH(int, y);
    QFETCH(int, hoverY);
    QFETCH(QString, tip);
    VolumeProbe slider;
    slider.setValue(70);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QSignalSpy changed(&slider, &QAbstractSlider::valueChanged);
    sendMouse(slider, QEvent::MouseMove, y, Qt::NoButton);
    QCOMPARE(slider.hoverY, hoverY);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QCOMPARE(slider.value(), 70);
    QCOMPARE(changed.count(), 0);
    QToolTip::hideText();
}

void TestZSliderVolume::leaveResetsHover()
{
    VolumeProbe slider;
    sendMouse(slider, QEvent::MouseMove, 20, Qt::NoButton);
    QCOMPARE(slider.hoverY, 20);
    sendLeave(slider);
    QCOMPARE(slider.hoverY, 78);
    QToolTip::hideText();
}

void TestZSliderVolume::paintsLevel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("litBars"); // bars 0 .. litBars-1 show the gradient
    QTest::newRow("silent") << 0 << 0;
    QTest::newRow("quarter") << 25 << 5; // level line at y 59: bar 4 at y 62 lit, bar 5 at 58 not
    QTest::newRow("half") << 50 << 10;   // level line at y 39: bar 9 at y 42 lit, bar 10 at 38 not
    QTest::newRow("full") << 100 << 20;
}

void TestZSliderVolume::paintsLevel()
{
    QFETCH(int, value);
    QFETCH(int, litBars);
    VolumeProbe slider;
    slider.setValue(value);
    const QImage painted = paintedImage(slider);
    QCOMPARE(painted.size(), QSize(45, 78));
    const QString mismatch =
        barMismatch(painted, [litBars](int i) { return i < litBars ? litRgb(i) : offRgb; });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    if (value == 100)
        QCOMPARE(painted.pixel(44, 2) & 0xffffff, qRgb(136, 227, 0) & 0xffffff);
}

void TestZSliderVolume::paintsHoverBelowPointer()
{
    VolumeProbe slider;
    slider.setValue(100);
    sendMouse(slider, QEvent::MouseMove, 40, Qt::NoButton);
    // Bars below the pointer (bar 9 at y 42 and lower) take the hover colour, even where lit.
    QString mismatch = barMismatch(paintedImage(slider),
                                   [](int i) { return barTop(i) > 40 ? hoverRgb : litRgb(i); });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    sendLeave(slider);
    mismatch = barMismatch(paintedImage(slider), [](int i) { return litRgb(i); });
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QToolTip::hideText();
}

QTEST_MAIN(TestZSliderVolume)
#include "tst_ZSliderVolume.moc"
