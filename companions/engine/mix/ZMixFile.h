#ifndef ZMIXFILE_H
#define ZMIXFILE_H

#include "ZManifest.h"

#include <QByteArray>
#include <QString>

// A mix file (".zabumix", ".zmx"): the id of the multitrack file it belongs to, a mix name, a
// level per element, and the loop and the beat a musician kept with the mix (docs/
// zabumix-format.md).
struct ZMixFile
{
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 1;
    static constexpr int MaxBytes = 1 << 20;

    QString fileId;
    QString name;
    ZLevelList levels;
    ZMixPractice practice{};

    bool parse(const QByteArray& xml, QString* error);
    QByteArray toXml() const;
    bool read(const QString& path, QString* error);
    // Atomic: the old file stays whole until the new one is complete.
    bool write(const QString& path, QString* error) const;
    // Reads the root element alone; empty when path is no mix file.
    static QString readFileId(const QString& path);
};

#endif
