#include "ZSkinPixmap.h"

#include <QGuiApplication>

QPixmap ZSkinPixmap::load(const QString& resource)
{
    if (qApp && qApp->devicePixelRatio() > 1) {
        // QImageReader reads the ratio 2 from the "@2x" ending of the name.
        const QPixmap twin(resource + QStringLiteral("@2x"));
        if (!twin.isNull())
            return twin;
    }
    return QPixmap(resource);
}

QBitmap ZSkinPixmap::mask(const QString& resource)
{
    return QPixmap(resource).mask();
}
