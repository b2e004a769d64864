#ifndef ZPICONS_H
#define ZPICONS_H

#include <QIcon>
#include <QString>

// The icons of the resources, each made once. A QIcon made again from the same file is a new
// icon to Qt's pixmap cache, so icons set at every load or play would fill that cache with
// copies. GUI thread only.
namespace ZPIcons {
QIcon fromResource(const QString& path);
} // namespace ZPIcons

#endif
