#include "ZPFolderScan.h"

#include "ZPFormats.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
void sortNames(QStringList& names)
{
    // ICU has no numeric collation for the C locale (a session without LANG); English rules
    // stand in for it there.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collator holds equal ("b" and "B") still get one fixed order.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}
} // namespace

QStringList ZPFolderScan::scan(const QString& path)
{
    QStringList files;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || m_seen.contains(canonical))
        return files;
    m_seen.insert(canonical);

    const QDir dir(path);
    const QString separator = QDir::separator();
    QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    sortNames(names);
    for (const QString& name : names)
        if (ZPFormats::isSupported(QFileInfo(name).suffix()))
            files << path + separator + name;
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    sortNames(folders);
    for (const QString& name : folders) {
        QString sub = path + separator + name;
        const QFileInfo info(sub);
        if (info.isSymLink())
            sub = info.symLinkTarget();
        files << scan(sub);
    }
    return files;
}
