#ifndef INFOCOMMAND_H
#define INFOCOMMAND_H

#include <QStringList>

// "zabu info": prints what a multitrack file holds; --check decodes every track.
namespace InfoCommand {
int run(const QStringList& args);
}

#endif
