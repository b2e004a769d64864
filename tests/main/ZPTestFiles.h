#ifndef ZPTESTFILES_H
#define ZPTESTFILES_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Short real audio files made with sox or ffmpeg for the player tests.
namespace ZPTestFiles {
// Writes a tone of the given length; tags as "KEY=value" comments where the format has them.
bool tone(const QString& path, double seconds, const QStringList& tags = {});
// Writes a tone with ffmpeg, in the format its suffix names (ffmpeg writes every format the
// player offers, WMA included); metadata as "key=value" (in a WAV file ffmpeg writes RIFF INFO).
// False, and the reason in error, when ffmpeg is missing or fails.
bool ffmpegTone(const QString& path, double seconds, const QStringList& metadata = {},
                QString* error = nullptr);
// As ffmpegTone, in every format the player offers: Musepack, which ffmpeg does not write, is
// encoded by mpcenc (musepack-tools) from a WAV file of ffmpeg's.
bool audioTone(const QString& path, double seconds, const QStringList& metadata = {},
               QString* error = nullptr);
// Appends an ID3v2.3 tag chunk ("id3 ") to a WAV file, frames by their ids ("TIT2", "TPE1",
// ...), written by hand so that no tag library writes what the player's tag library reads.
bool appendId3v2(const QString& wav, const QMap<QByteArray, QString>& frames);
// Settings and the playlist file in a temporary place, dialogs answered by the caller.
void isolateSettings(const QString& home);
} // namespace ZPTestFiles

#endif
