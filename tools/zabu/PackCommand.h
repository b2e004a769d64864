#ifndef PACKCOMMAND_H
#define PACKCOMMAND_H

#include <QStringList>

// "zabu pack": builds a multitrack file from options or from a source manifest.
namespace PackCommand {
int run(const QStringList& args);
}

#endif
