// A mixing strip as a screen reader reads it: its slider and its meter named after the element,
// their values told in decibels.
#include "ZLevelMeter.h"
#include "ZPUiMix.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSlider>
#include <QtTest>

namespace {
QAccessibleInterface* readerOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

const QString minus = QString(QChar(0x2212));
} // namespace

class TestMeterAccessible : public QObject
{
    Q_OBJECT
private slots:
    // Levels from the engine and from the user read alike, with a real minus sign.
    void stripSliderTellsItsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("unity") << 0 << "0 dB";
        QTest::newRow("a tenth") << -65 << minus + "6.5 dB";
        QTest::newRow("above unity") << 35 << "3.5 dB";
        QTest::newRow("the bottom is silence") << -240 << "silent";
    }

    void stripSliderTellsItsLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        ZPUiMix strip(nullptr);
        strip.setElementName("Drums");
        strip.setValue(level);
        auto* slider = strip.findChild<QSlider*>("mixSlider");
        QVERIFY(slider);
        QAccessibleInterface* reader = readerOf(slider);
        QCOMPARE(reader->role(), QAccessible::Slider);
        QCOMPARE(reader->text(QAccessible::Name), QString("Drums"));
        QCOMPARE(reader->text(QAccessible::Description), text);
        // Moved by the user, through the keys, it tells the new level as well.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageUp);
        if (level < 60)
            QVERIFY2(reader->text(QAccessible::Description) != text,
                     qPrintable(reader->text(QAccessible::Description)));
    }

    void meterTellsWhatItShows_data()
    {
        QTest::addColumn<float>("peak");
        QTest::addColumn<QString>("text");
        QTest::newRow("full scale") << 1.0f << "0 dB";
        QTest::newRow("half") << 0.5f << minus + "6 dB";
        QTest::newRow("nothing") << 0.0f << "silent";
    }

    void meterTellsWhatItShows()
    {
        QFETCH(float, peak);
        QFETCH(QString, text);
        ZPUiMix strip(nullptr);
        strip.setElementName("Drums");
        strip.meter()->advance(peak, 0.03);
        QAccessibleInterface* reader = readerOf(strip.meter());
        QCOMPARE(reader->role(), QAccessible::ProgressBar);
        QCOMPARE(reader->text(QAccessible::Name), QString("Drums level"));
        QCOMPARE(reader->text(QAccessible::Description), text);
        QAccessibleValueInterface* value = reader->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), strip.meter()->levelDb());
        QCOMPARE(value->minimumValue().toDouble(), ZLevelMeter::MinDb);
        QCOMPARE(value->maximumValue().toDouble(), ZLevelMeter::MaxDb);
    }
};

QTEST_MAIN(TestMeterAccessible)
#include "tst_meteraccessible.moc"
