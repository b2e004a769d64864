#ifndef PLAYCOMMAND_H
#define PLAYCOMMAND_H

#include <QStringList>

// "zabu play": plays a multitrack file in real time through the player and the audio device.
namespace PlayCommand {
int run(const QStringList& args);
}

#endif
