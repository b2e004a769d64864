#include "ZLevelMeterAccessible.h"

#include "ZDecibelText.h"
#include "ZLevelMeter.h"

#include <QCoreApplication>
#include <cmath>

namespace {
QAccessibleInterface* meterFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZLevelMeter") && object && object->isWidgetType())
        return new ZLevelMeterAccessible(static_cast<ZLevelMeter*>(object));
    return nullptr;
}
} // namespace

ZLevelMeterAccessible::ZLevelMeterAccessible(ZLevelMeter* meter)
    : QAccessibleWidget(meter, QAccessible::ProgressBar)
{
}

void ZLevelMeterAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(meterFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString ZLevelMeterAccessible::levelText(double db)
{
    if (db <= ZLevelMeter::MinDb)
        return ZDecibelText::silent();
    return ZDecibelText::of(double(std::lround(db)));
}

ZLevelMeter* ZLevelMeterAccessible::meter() const
{
    return static_cast<ZLevelMeter*>(widget());
}

void* ZLevelMeterAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ZLevelMeterAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!meter()->accessibleName().isEmpty())
            return meter()->accessibleName();
        return QCoreApplication::translate("ZLevelMeter", "Level");
    case QAccessible::Description:
    case QAccessible::Value:
        return levelText(meter()->levelDb());
    default:
        return QAccessibleWidget::text(t);
    }
}

QVariant ZLevelMeterAccessible::currentValue() const
{
    return meter()->levelDb();
}

QVariant ZLevelMeterAccessible::maximumValue() const
{
    return ZLevelMeter::MaxDb;
}

QVariant ZLevelMeterAccessible::minimumValue() const
{
    return ZLevelMeter::MinDb;
}

QVariant ZLevelMeterAccessible::minimumStepSize() const
{
    return 0.0;
}
