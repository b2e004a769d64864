#ifndef MIXOPTIONS_H
#define MIXOPTIONS_H

#include <QCommandLineOption>
#include <QCommandLineParser>

class ZCtrlFile;

// The mix choice shared by the commands that play a multitrack file:
// [--mix NAME | --mixfile F] [--level ELEMENT=VALUE]...
class MixOptions
{
public:
    MixOptions();
    void addTo(QCommandLineParser& parser) const;
    // Applies the options to an opened file. Returns -1 when done, else the exit code, after the
    // reason went to standard error.
    int apply(const QCommandLineParser& parser, ZCtrlFile& file, const QString& command) const;
    // Opens the file the first positional argument names, then applies the options; the same
    // return convention.
    int open(const QCommandLineParser& parser, ZCtrlFile& file, const QString& command) const;

private:
    QCommandLineOption m_mix;
    QCommandLineOption m_mixFile;
    QCommandLineOption m_level;
};

#endif
