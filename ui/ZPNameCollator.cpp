#include "ZPNameCollator.h"

#include <QLocale>

QCollator ZPNameCollator::make()
{
    // ICU has no numeric collation for the C locale (a session without LANG); English rules
    // stand in for it there.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}
