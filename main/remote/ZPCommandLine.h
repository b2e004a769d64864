#ifndef ZPCOMMANDLINE_H
#define ZPCOMMANDLINE_H

#include <QStringList>

// The files and folders a command line names, as absolute paths in the order given (a running
// player started from elsewhere must find them); file: URIs become paths, web addresses stay.
// Options ("-x", "--name") are passed over up to a "--"; everything after it is a path.
namespace ZPCommandLine {
QStringList paths(const QStringList& args);
} // namespace ZPCommandLine

#endif
