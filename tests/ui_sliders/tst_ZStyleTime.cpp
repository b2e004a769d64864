// The time slider's style: the skin's groove two pixels down, its played part stretched from the
// groove's start to the handle, the handle on top, all at the Windows style's handle geometry.
#include "SkinPixels.h"
#include "ZSliderTime.h"
#include "ZStyleTime.h"

#include <QStyleOptionSlider>
#include <QTest>

namespace {
class TimeProbe : public ZSliderTime
{
public:
    using ZSliderTime::initStyleOption;
};

// The main window's time slider.
void setUpMainTimeSlider(ZSliderTime& slider, QStyle& style)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 258);
    slider.setPageStep(1);
    slider.resize(258, 12);
    slider.setStyle(&style);
}

QRect handleRect(TimeProbe& slider)
{
    QStyleOptionSlider option;
    slider.initStyleOption(&option);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                          &slider);
}

// The played image's rows are one colour each, so its stretched copy has that colour throughout.
bool rowsAreUniform(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, y))
                return false;
    return true;
}
} // namespace

class TestZStyleTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsPlayedPartUpToHandle_data();
    void drawsPlayedPartUpToHandle();
    void metricsAreWindows();

private:
    QImage m_groove;
    QImage m_played;
    QImage m_handle;
};

void TestZStyleTime::initTestCase()
{
    QVERIFY(loadSkinResources());
    m_groove = QImage(":/Design/Sliders/TimeGroove").convertToFormat(QImage::Format_ARGB32);
    m_played = QImage(":/Design/Sliders/TimeGrooveOver").convertToFormat(QImage::Format_ARGB32);
    m_handle = QImage(":/Design/Sliders/TimeHandle").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(m_groove.size(), QSize(258, 8));
    QCOMPARE(m_handle.size(), QSize(11, 12));
    QVERIFY(rowsAreUniform(m_played));
    // The played and unplayed groove must differ, or the test could not tell them apart.
    QVERIFY(m_played.pixel(0, 5) != m_groove.pixel(0, 5));
}

void TestZStyleTime::drawsPlayedPartUpToHandle_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("handleLeft");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("handle at 100") << 104 << 100;
    QTest::newRow("half") << 129 << 124;
    QTest::newRow("end") << 258 << 247; // 258 less the Windows style's 11-pixel handle
}

void TestZStyleTime::drawsPlayedPartUpToHandle()
{
    QFETCH(int, value);
    QFETCH(int, handleLeft);
    ZStyleTime style;
    TimeProbe slider;
    setUpMainTimeSlider(slider, style);
    slider.setValue(value);
    QCOMPARE(handleRect(slider), QRect(handleLeft, 0, 11, 12));

    const QImage painted = paintedImage(slider);
    for (int y = 2; y < 10; ++y) {
        for (int x = 0; x < 258; ++x) {
            if (x >= handleLeft && x < handleLeft + 11)
                continue;
            const QImage& part = x < handleLeft ? m_played : m_groove;
            const QRgb expected = part.pixel(x, y - 2) & 0xffffff;
            const QRgb actual = painted.pixel(x, y) & 0xffffff;
            if (actual != expected)
                QFAIL(qPrintable(QString("%1 groove at %2,%3: %4, expected %5")
                                     .arg(x < handleLeft ? "played" : "unplayed")
                                     .arg(x)
                                     .arg(y)
                                     .arg(rgbText(actual), rgbText(expected))));
        }
    }
    const QString handle = opaqueMismatch(painted, m_handle, handleLeft, 0);
    QVERIFY2(handle.isEmpty(), qPrintable(handle));
}

void TestZStyleTime::metricsAreWindows()
{
    ZStyleTime style;
    QVERIFY(style.baseStyle());
    QCOMPARE(style.baseStyle()->objectName().toLower(), QString("windows"));
    QStyleOptionSlider option;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 258, 12);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength, &option), 11);
}

QTEST_MAIN(TestZStyleTime)
#include "tst_ZStyleTime.moc"
