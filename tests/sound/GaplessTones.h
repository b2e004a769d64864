#ifndef GAPLESSTONES_H
#define GAPLESSTONES_H

#include <QString>
#include <QStringList>

// Two files cut at a sample boundary from one continuous 440 Hz tone (44.1 kHz, stereo, half
// of full scale): played one after the other without a gap they sound as the one tone. Both
// parts last whole seconds, so whole periods: a part repeated loops without a jump as well.
namespace GaplessTones {
constexpr int SecondSeconds = 2;
// The formats a gapless join is measured for.
QStringList formats(); // flac, ogg, opus, mp3
// Makes dir/NAME-1.FORMAT, firstSeconds long, and dir/NAME-2.FORMAT, SecondSeconds long; empty
// on failure, with the reason in why.
QStringList makeCutPair(const QString& dir, const QString& name, const QString& format,
                        int firstSeconds, QString* why);
} // namespace GaplessTones

#endif
