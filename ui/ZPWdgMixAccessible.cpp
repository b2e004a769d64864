#include "ZPWdgMixAccessible.h"

#include "ZPWdgMix.h"

namespace {
QAccessibleInterface* mixWindowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZPWdgMix") && object && object->isWidgetType())
        return new ZPWdgMixAccessible(static_cast<ZPWdgMix*>(object));
    return nullptr;
}
} // namespace

ZPWdgMixAccessible::ZPWdgMixAccessible(ZPWdgMix* window)
    : QAccessibleWidget(window, QAccessible::Window)
{
}

void ZPWdgMixAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(mixWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
