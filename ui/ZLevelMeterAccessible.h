#ifndef ZLEVELMETERACCESSIBLE_H
#define ZLEVELMETERACCESSIBLE_H

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class ZLevelMeter;

// A level meter read by a screen reader: a read-only bar whose value is the level in dB and
// whose description says it in words. Read when asked: a meter changes thirty times a second,
// far too often to announce.
class ZLevelMeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ZLevelMeterAccessible(ZLevelMeter* meter);

    // Makes the meters use this interface; more calls add nothing.
    static void install();
    // Whole decibels ("−12 dB"), or silent at the bottom of the scale.
    static QString levelText(double db);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ZLevelMeter* meter() const;
};

#endif
