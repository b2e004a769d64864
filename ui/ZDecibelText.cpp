#include "ZDecibelText.h"

#include <QCoreApplication>

namespace ZDecibelText {
QString of(double db)
{
    const QString number = QString::number(db).replace(QLatin1Char('-'), QChar(0x2212));
    return QCoreApplication::translate("ZDecibelText", "%1 dB").arg(number);
}

QString silent()
{
    return QCoreApplication::translate("ZDecibelText", "silent");
}
} // namespace ZDecibelText
