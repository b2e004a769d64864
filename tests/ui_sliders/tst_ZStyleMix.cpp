// The mixing sliders' style: its slider metrics, the groove and handle rectangles it computes,
// and the skin images it draws, the lit handle only for a hovered mixing slider.
#include "SkinPixels.h"
#include "ZStyleMix.h"

#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>

namespace {
// Builds the smallest slider option the style can be asked about. Fields not set here keep Qt's
// defaults, so a test that depends on the range, position, direction or upside-down flag must set
// them itself, as subControlRects does. Passing 0 for the ticks means QSlider::NoTicks.
QStyleOptionSlider sliderOption(Qt::Orientation orientation, const QRect& rect, int ticks)
{
    QStyleOptionSlider option;
    option.orientation = orientation;
    option.rect = rect;
    option.tickPosition = QSlider::TickPosition(ticks);
    return option;
}

// Plain ints rather than enum values, because the "orientation" columns are declared as int and
// QTest requires an inserted value to have exactly its column's type. The tick positions in the
// rows are wrapped in int() for the same reason.
const int vertical = Qt::Vertical;
const int horizontal = Qt::Horizontal;
} // namespace

// QTest runs initTestCase before the other slots and finds a test's rows by name, through the slot
// with the same name plus "_data". Renaming one of a pair without the other leaves the QFETCH
// calls without their columns.
class TestZStyleMix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sliderMetrics_data();
    void sliderMetrics();
    void metricsWithoutSliderOption();
    void subControlRects_data();
    void subControlRects();
    void otherControlsHaveNoRect();
    void drawsGrooveAndHandle_data();
    void drawsGrooveAndHandle();
};

// A failed check here makes QTest skip the remaining tests, so the drawing test cannot run on
// images that are absent or look the same. The resources must be loaded before the ":/Design"
// paths are read.
void TestZStyleMix::initTestCase()
{
    QVERIFY(loadSkinResources());
    // The two handles are opaque and differ at their centre, so a match tells them apart.
    const QRgb plain = QImage(":/Design/Sliders/MixHandle").pixel(11, 12);
    const QRgb over = QImage(":/Design/Sliders/MixHandleOver").pixel(11, 12);
    QCOMPARE(qAlpha(plain), 255);
    QCOMPARE(qAlpha(over), 255);
    QVERIFY(plain != over);
}

void TestZStyleMix::sliderMetrics_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("tickOffset");
    QTest::addColumn<int>("length");

    QTest::newRow("mixing slider")
        << vertical << QSize(22, 208) << int(QSlider::NoTicks) << 22 << 0 << 26;
    // With no ticks the groove takes the whole cross size, here the height. The handle length
    // depends on the orientation alone: 18 horizontally, 26 vertically.
    QTest::newRow("horizontal") << horizontal << QSize(208, 22) << int(QSlider::NoTicks) << 22 << 0
                                << 18;
    // 6 + 18/4 = 10, then 10 + 20*2/3 = 23.
    QTest::newRow("ticks above") << horizontal << QSize(100, 30) << int(QSlider::TicksAbove) << 23
                                 << 7 << 18;
    // The thickness is the same as with ticks above, but the offset falls to 0 since the free 30 -
    // 23 = 7 pixels now lie below the groove.
    QTest::newRow("ticks below") << horizontal << QSize(100, 30) << int(QSlider::TicksBelow) << 23
                                 << 0 << 18;
    // 6 + 24*2/4 = 18, centred between the two rows of ticks.
    QTest::newRow("ticks both sides")
        << horizontal << QSize(100, 30) << int(QSlider::TicksBothSides) << 18 << 6 << 18;
    // 6 + 26/4 = 12, then 12 + 10*2/3 = 18.
    QTest::newRow("vertical ticks left")
        << vertical << QSize(22, 208) << int(QSlider::TicksLeft) << 18 << 4 << 26;
    // 6 + 26/4 = 12 already exceeds the width of 8, so there is no spare room to share out: the
    // thickness stays 12 and the offset is 0, not negative.
    QTest::newRow("too narrow for ticks")
        << vertical << QSize(8, 208) << int(QSlider::TicksRight) << 12 << 0 << 26;
}

void TestZStyleMix::sliderMetrics()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, ticks);
    QFETCH(int, thickness);
    QFETCH(int, tickOffset);
    QFETCH(int, length);
    ZStyleMix style;
    // The rectangle starts at (3, 4) instead of the origin, so a metric that mixed the position
    // into the size would fail here.
    const QStyleOptionSlider option =
        sliderOption(Qt::Orientation(orientation), QRect(QPoint(3, 4), size), ticks);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderControlThickness, &option), thickness);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderTickmarkOffset, &option), tickOffset);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength, &option), length);
}

// A style may be asked for a metric with a plain QStyleOption or with no option at all. Neither
// gives an orientation or ticks, so the thickness and offset must be 0 and the length must be the
// horizontal 18, even though the rectangle here is upright.
void TestZStyleMix::metricsWithoutSliderOption()
{
    ZStyleMix style;
    QStyleOption option;
    option.rect = QRect(0, 0, 22, 208);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderControlThickness, &option), 0);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderTickmarkOffset, &option), 0);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength, &option), 18);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderControlThickness), 0);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength), 18);
}

// The groove fills the slider's full length and is narrowed across it by the ticks. The handle's
// offset is its distance from the starting end, scaled from the range of 300 to the slider's
// length less the handle's.
void TestZStyleMix::subControlRects_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("groove");
    QTest::addColumn<QRect>("handle");

    // A mixing slider: range -240..60 drawn upside down (maximum at the top), span 208 - 26.
    const QRect mix(0, 0, 22, 208);
    QTest::newRow("mix at maximum")
        << vertical << mix << 0 << 60 << false << mix << QRect(0, 0, 22, 26);
    // 60 steps below the maximum: 60 * 182 / 300 = 36.4, which becomes 36.
    QTest::newRow("mix at 0") << vertical << mix << 0 << 0 << false << mix << QRect(0, 36, 22, 26);
    QTest::newRow("mix at minimum")
        << vertical << mix << 0 << -240 << false << mix << QRect(0, 182, 22, 26);
    const QRect moved(10, 5, 208, 22);
    // The span is 208 - 18 = 190, so 0 lies at 240 * 190 / 300 = 152, to which the rectangle's own
    // left edge of 10 is added. A result without that offset would pass the rows that start at the
    // origin.
    QTest::newRow("horizontal, moved")
        << horizontal << moved << 0 << 0 << false << moved << QRect(10 + 152, 5, 18, 22);
    // The minimum moves to the right-hand end when mirrored: 208 - 18 = 190.
    QTest::newRow("horizontal, right to left")
        << horizontal << QRect(0, 0, 208, 22) << 0 << -240 << true << QRect(0, 0, 208, 22)
        << QRect(190, 0, 18, 22);
    // The 7 and 23 are the tick offset and thickness from sliderMetrics_data, so the metrics and
    // the rectangles must change together.
    QTest::newRow("ticks above") << horizontal << QRect(0, 0, 208, 30) << int(QSlider::TicksAbove)
                                 << -240 << false << QRect(0, 7, 208, 23) << QRect(0, 7, 18, 23);
    QTest::newRow("vertical ticks both sides")
        << vertical << QRect(0, 0, 30, 208) << int(QSlider::TicksBothSides) << 60 << false
        << QRect(6, 0, 18, 208) << QRect(6, 0, 18, 26);
}

void TestZStyleMix::subControlRects()
{
    QFETCH(int, orientation);
    QFETCH(QRect, rect);
    QFETCH(int, ticks);
    QFETCH(int, position);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, groove);
    QFETCH(QRect, handle);
    ZStyleMix style;
    QStyleOptionSlider option = sliderOption(Qt::Orientation(orientation), rect, ticks);
    option.minimum = -240;
    option.maximum = 60;
    option.sliderPosition = position;
    // Mirrors a vertical slider, whose maximum is at the top. Without it the 60 and -240 rows
    // would swap ends.
    option.upsideDown = orientation == vertical;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QCOMPARE(style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove), groove);
    QCOMPARE(style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle), handle);
}

// An unsupported part, another control and an option that is not a slider's must each give a null
// rectangle.
void TestZStyleMix::otherControlsHaveNoRect()
{
    ZStyleMix style;
    QStyleOptionSlider option = sliderOption(Qt::Vertical, QRect(0, 0, 22, 208), 0);
    QCOMPARE(style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderTickmarks), QRect());
    QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider),
             QRect());
    QStyleOptionComplex plain;
    plain.rect = QRect(0, 0, 22, 208);
    QCOMPARE(style.subControlRect(QStyle::CC_Slider, &plain, QStyle::SC_SliderGroove), QRect());
}

// An invalid QVariant stands for a slider that lacks the "hover" property, while QVariant(0) is
// valid and sets the property to 0. Both must show the plain handle, but they reach the style
// differently.
void TestZStyleMix::drawsGrooveAndHandle_data()
{
    QTest::addColumn<QVariant>("hover");
    QTest::addColumn<QString>("handleImage");
    QTest::newRow("not a mixing slider") << QVariant() << ":/Design/Sliders/MixHandle";
    QTest::newRow("mouse away") << QVariant(0) << ":/Design/Sliders/MixHandle";
    QTest::newRow("mouse over") << QVariant(1) << ":/Design/Sliders/MixHandleOver";
}

// Paints a real slider and compares it with the skin images piece by piece. At value 0 the handle
// covers rows 36 to 61, as in the "mix at 0" row of subControlRects_data.
void TestZStyleMix::drawsGrooveAndHandle()
{
    QFETCH(QVariant, hover);
    QFETCH(QString, handleImage);
    // Declared before the slider so that it is destroyed after it: setStyle does not take
    // ownership of the style.
    ZStyleMix style;
    QSlider slider(Qt::Vertical);
    slider.setStyle(&style);
    slider.setRange(-240, 60);
    slider.setValue(0);
    slider.resize(22, 208);
    if (hover.isValid())
        slider.setProperty("hover", hover);

    const QImage painted = paintedImage(slider);
    const QImage groove(":/Design/Sliders/MixGroove");
    const QImage handle(handleImage);
    QString mismatch = opaqueMismatch(painted, handle, 0, 36);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The groove shows above and below the handle.
    const QImage grooveTop = groove.copy(0, 0, 22, 36);
    mismatch = opaqueMismatch(painted, grooveTop, 0, 0);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // The groove resumes at 36 + 26 = 62 and has 208 - 62 = 146 rows left.
    const QImage grooveBottom = groove.copy(0, 62, 22, 146);
    mismatch = opaqueMismatch(painted, grooveBottom, 0, 62);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// QSlider needs the application object that this macro creates. The moc file has to be included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestZStyleMix)
#include "tst_ZStyleMix.moc"
