#ifndef ZABUCLI_H
#define ZABUCLI_H

#include <QCommandLineParser>
#include <QPair>
#include <QString>
#include <QStringList>

// Shared pieces of the sub-commands: exit codes, messages and value parsing.
namespace ZabuCli {
enum Exit
{
    Ok = 0,
    Failed = 1,
    BadInput = 2
};

// Prints "zabu <command>: message" on standard error and returns code.
int fail(const QString& command, const QString& message, int code = BadInput);
void print(const QString& text);
// Parses args (without the program name) for a sub-command; handles --help. Returns -1 to go
// on, or the exit code to return.
int parse(QCommandLineParser& parser, const QString& command, const QStringList& args,
          const QString& usage);
// "KEY=VALUE"; false when there is no "=" or the key is empty.
bool splitPair(const QString& text, QPair<QString, QString>* pair);
// A level in tenths of a dB within -240..60.
bool parseLevel(const QString& text, int* level);
// A time of the song, "M:SS.S" or seconds ("1:02.5", "62.5"), not negative.
bool parseTime(const QString& text, double* seconds);
} // namespace ZabuCli

#endif
