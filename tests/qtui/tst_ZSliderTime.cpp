/*
 * Checks that the slider jumps to the pointer, follows a drag and obeys keys, reporting each user
 * change as a fraction of its range through sliderMoved(double). Most mouse tests install a style
 * whose handle has no length, so that expected values follow directly from pixel positions; one
 * test keeps the normal style to cover a handle with a real size. The last test makes sure that
 * values set by the program stay unreported.
 */
#include "ZSliderTime.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyleOptionComplex>
#include <QTest>

namespace {
// The groove is the whole widget and the handle has no length, so a pixel is a value.
class PointHandleStyle : public QProxyStyle
{
public:
    // Only the groove and the handle of a slider are changed; other controls and parts go to the
    // base style, so the widget still works normally.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control == CC_Slider && sub == SC_SliderGroove)
            return option->rect;
        // With an empty handle there is no half handle to subtract at either end: 101 pixels map
        // to the values 0 to 100 one by one.
        if (control == CC_Slider && sub == SC_SliderHandle)
            return QRect(option->rect.topLeft(), QSize(0, 0));
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};

// The left button is passed as the cause of the event, while buttons tells which ones are held
// afterwards. A release therefore passes Qt::NoButton, and so does a move without a drag.
void sendMouse(QWidget& widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Needs at least one recorded signal, because last() must not be called on an empty list.
double lastFraction(const QSignalSpy& spy)
{
    return spy.last().at(0).toDouble();
}
} // namespace

class TestZSliderTime : public QObject
{
    Q_OBJECT

private slots:
    void pressJumpsToPosition_data();
    void pressJumpsToPosition();
    void pressWithRealStyleReachesBothEnds();
    void dragFollowsPointer();
    void keysMoveAndReport_data();
    void keysMoveAndReport();
    void programmaticValueIsNotReported();

private:
    // QWidget::setStyle does not take ownership, so the style is a member and outlives the
    // sliders, which are local to the test functions.
    PointHandleStyle m_style;
};

void TestZSliderTime::pressJumpsToPosition_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<double>("fraction");
    // Range 0-100 over 101 pixels; page step 1, so page stepping would move by 0.01 only.
    QTest::newRow("left end") << int(Qt::Horizontal) << 0 << 0.0;
    // Pixel 25 of 0 to 100 gives 25 / 100 = 0.25.
    QTest::newRow("quarter") << int(Qt::Horizontal) << 25 << 0.25;
    QTest::newRow("middle") << int(Qt::Horizontal) << 50 << 0.5;
    QTest::newRow("most") << int(Qt::Horizontal) << 80 << 0.8;
    QTest::newRow("right end") << int(Qt::Horizontal) << 100 << 1.0;
    // A vertical slider has its maximum at the top.
    QTest::newRow("top") << int(Qt::Vertical) << 0 << 1.0;
    // Counted from the bottom, pixel 75 is (100 - 75) / 100 = 0.25.
    QTest::newRow("vertical quarter") << int(Qt::Vertical) << 75 << 0.25;
    QTest::newRow("bottom") << int(Qt::Vertical) << 100 << 0.0;
}

void TestZSliderTime::pressJumpsToPosition()
{
    QFETCH(int, orientation);
    QFETCH(int, pixel);
    QFETCH(double, fraction);
    ZSliderTime slider;
    slider.setStyle(&m_style);
    slider.setOrientation(Qt::Orientation(orientation));
    slider.setRange(0, 100);
    slider.setPageStep(1);
    slider.resize(orientation == Qt::Horizontal ? QSize(101, 12) : QSize(12, 101));
    // No row expects 40, so each press changes the value and must cause a report.
    slider.setValue(40);
    // The signature is written out because QAbstractSlider has a sliderMoved(int) as well; the spy
    // has to listen to the one that carries a fraction.
    QSignalSpy moved(&slider, SIGNAL(sliderMoved(double)));

    const QPoint at = orientation == Qt::Horizontal ? QPoint(pixel, 6) : QPoint(6, pixel);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(lastFraction(moved), fraction);
    QCOMPARE(slider.value(), qRound(fraction * 100));
    // Releasing at the same place changes nothing, so the count must stay at 1 while the slider
    // stops being held down.
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(moved.count(), 1);
    QVERIFY(!slider.isSliderDown());
}

void TestZSliderTime::pressWithRealStyleReachesBothEnds()
{
    // With a real handle the pointer is its centre: both ends must still be reachable.
    ZSliderTime slider;
    slider.setOrientation(Qt::Horizontal);
    // The range is larger than the distance a handle can travel in 258 pixels, so several values
    // share a pixel or are skipped, and the ends are the critical cases.
    slider.setRange(0, 258);
    slider.setPageStep(1);
    slider.resize(258, 12);
    QSignalSpy moved(&slider, SIGNAL(sliderMoved(double)));

    // Pixels 1 and 256 lie close to the edges, where the handle cannot be centred on the pointer;
    // the result has to be clamped to exactly 0 and 1.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(1, 6));
    QCOMPARE(lastFraction(moved), 0.0);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(256, 6));
    QCOMPARE(lastFraction(moved), 1.0);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(129, 6));
    // The middle gets a tolerance, since it depends on the handle length of the style. 0.01 of 258
    // is about two and a half steps.
    QVERIFY2(qAbs(lastFraction(moved) - 0.5) < 0.01,
             qPrintable(QString::number(lastFraction(moved))));
}

void TestZSliderTime::dragFollowsPointer()
{
    ZSliderTime slider;
    slider.setStyle(&m_style);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(101, 12);
    QSignalSpy moved(&slider, SIGNAL(sliderMoved(double)));
    QSignalSpy values(&slider, &QSlider::valueChanged);

    // The slider starts at 0. The press gives 10, the first move 60 and the move to 400 is held at
    // 100, so three reports and three value changes are expected from six events.
    sendMouse(slider, QEvent::MouseButtonPress, QPoint(10, 6), Qt::LeftButton);
    QVERIFY(slider.isSliderDown());
    sendMouse(slider, QEvent::MouseMove, QPoint(60, 6), Qt::LeftButton);
    sendMouse(slider, QEvent::MouseMove, QPoint(60, 8), Qt::LeftButton);  // same value: no notice
    sendMouse(slider, QEvent::MouseMove, QPoint(400, 6), Qt::LeftButton); // past the end: clamped
    sendMouse(slider, QEvent::MouseButtonRelease, QPoint(400, 6), Qt::NoButton);
    sendMouse(slider, QEvent::MouseMove, QPoint(30, 6), Qt::NoButton); // released: ignored

    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.at(0).at(0).toDouble(), 0.1);
    QCOMPARE(moved.at(1).at(0).toDouble(), 0.6);
    QCOMPARE(moved.at(2).at(0).toDouble(), 1.0);
    QCOMPARE(slider.value(), 100);
    QCOMPARE(values.count(), 3);
    QVERIFY(!slider.isSliderDown());
}

void TestZSliderTime::keysMoveAndReport_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // Arrow keys go by the single step of 2 and page keys by the page step of 10, so from 50 the
    // keys lead to 52, 48 and 60.
    QTest::newRow("right") << 50 << int(Qt::Key_Right) << 52;
    QTest::newRow("left") << 50 << int(Qt::Key_Left) << 48;
    QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 60;
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 50 << int(Qt::Key_End) << 100;
    // The value is already at its maximum, so the key changes nothing and nothing may be reported.
    QTest::newRow("right at the end") << 100 << int(Qt::Key_Right) << 100;
}

void TestZSliderTime::keysMoveAndReport()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    ZSliderTime slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.setSingleStep(2);
    slider.setPageStep(10);
    slider.setValue(start);
    // Attached after setValue, so that only the key press can be counted.
    QSignalSpy moved(&slider, SIGNAL(sliderMoved(double)));

    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.value(), expected);
    if (expected == start) {
        QCOMPARE(moved.count(), 0);
    } else {
        QCOMPARE(moved.count(), 1);
        // The range is 0 to 100, so the value 52 has to be reported as 0.52.
        QCOMPARE(lastFraction(moved), expected / 100.0);
    }
}

void TestZSliderTime::programmaticValueIsNotReported()
{
    // Playback moves the slider all the time; only the user's choices may seek.
    ZSliderTime slider;
    slider.setRange(0, 258);
    QSignalSpy moved(&slider, SIGNAL(sliderMoved(double)));
    slider.setValue(100);
    // The slider is not held down here, so moving its position is also a change by the program and
    // not by the user.
    slider.setSliderPosition(120);
    QCOMPARE(moved.count(), 0);
}

QTEST_MAIN(TestZSliderTime)
#include "tst_ZSliderTime.moc"
