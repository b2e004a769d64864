#pragma once

#include <QByteArray>
#include <QString>

// Writes the input to path, making its folder first, and returns path. The temporary folder
// must take the input: when it does not, the run traps.
QString writeFile(const QString& path, const QByteArray& bytes);
