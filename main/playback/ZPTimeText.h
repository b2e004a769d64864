#ifndef ZPTIMETEXT_H
#define ZPTIMETEXT_H

#include <QString>
#include <QTime>

// Duration texts of the player. Hours are shown whenever there are any ("1:15:00"), so a
// 65-minute file never reads 5:00; below an hour the label pads the minutes ("05:00") and the
// playlist does not ("5:00").
namespace ZPTimeText {
enum class Minutes
{
    Padded,
    Plain
};

QString fromSeconds(qint64 seconds, Minutes minutes);
// The seconds of a text made by fromSeconds ("m:ss", "mm:ss" or "h:mm:ss"); -1 when it is none.
qint64 toSeconds(const QString& text);
inline qint64 secondsOf(const QTime& time)
{
    return QTime(0, 0).secsTo(time);
}
} // namespace ZPTimeText

#endif
