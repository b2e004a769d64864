#ifndef ZPTESTFILES_H
#define ZPTESTFILES_H

#include <QString>
#include <QStringList>

// Short real audio files made with sox for the player tests.
namespace ZPTestFiles {
// Writes a tone of the given length; tags as "KEY=value" comments where the format has them.
bool tone(const QString& path, double seconds, const QStringList& tags = {});
// Settings and the playlist file in a temporary place, dialogs answered by the caller.
void isolateSettings(const QString& home);
} // namespace ZPTestFiles

#endif
