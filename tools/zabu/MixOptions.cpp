/*
 * Turns the mix options into changes on an opened file. The order matters: a mix is chosen first,
 * by name or from a mix file, and the --level values are then set on top of it. The first option
 * that fails ends the work with an exit code, and levels set before it stay set.
 */
#include "MixOptions.h"

#include "ZCtrlFile.h"
#include "ZMixFile.h"
#include "ZSong.h"
#include "ZabuCli.h"

using namespace ZabuCli;

MixOptions::MixOptions()
    : m_mix("mix", "Mix of the file.", "NAME"), m_mixFile("mixfile", "Mix file.", "F"),
      m_level("level", "Element level.", "ELEMENT=VALUE")
{
}

void MixOptions::addTo(QCommandLineParser& parser) const
{
    parser.addOptions({m_mix, m_mixFile, m_level});
}

int MixOptions::apply(const QCommandLineParser& parser, ZCtrlFile& file,
                      const QString& command) const
{
    if (parser.isSet(m_mix) && parser.isSet(m_mixFile))
        return fail(command, "--mix and --mixfile exclude each other");
    QString mixName = parser.value(m_mix);
    if (parser.isSet(m_mixFile)) {
        ZMixFile data;
        QString error;
        // error is filled by read alone; when it is empty, the load into file failed and file
        // holds the reason.
        if (!data.read(parser.value(m_mixFile), &error) ||
            !file.loadZabumixFile(parser.value(m_mixFile)))
            return fail(command, parser.value(m_mixFile) + ": " +
                                     (error.isEmpty() ? file.errorString() : error));
        // A mix file is then selected through the same path as --mix, under the name stored in it.
        mixName = data.name;
    }
    if (!mixName.isEmpty()) {
        if (!file.getMixNames().contains(mixName))
            return fail(command, QString("no mix named \"%1\"; the mixes are: %2")
                                     .arg(mixName, file.getMixNames().join(", ")));
        file.setCurrentMix(mixName);
    }
    const QStringList levels = parser.values(m_level);
    if (!levels.isEmpty() && !file.canMixTracks())
        return fail(command, "the artist does not allow changing the levels of this file");
    for (const QString& text : levels) {
        QPair<QString, QString> pair;
        int value = 0;
        if (!splitPair(text, &pair) || !parseLevel(pair.second, &value))
            return fail(command,
                        QString("--level needs ELEMENT=VALUE with VALUE in -240..60, not \"%1\"")
                            .arg(text));
        if (file.song()->manifest().indexOf(pair.first) < 0)
            return fail(command, QString("no element named \"%1\"").arg(pair.first));
        file.setElementLevel(pair.first, value, 1);
    }
    return -1;
}

int MixOptions::open(const QCommandLineParser& parser, ZCtrlFile& file,
                     const QString& command) const
{
    // first() needs an argument to be there, so callers must check the count of positional
    // arguments beforehand.
    const QString path = parser.positionalArguments().first();
    if (!file.loadZabuFile(path))
        return fail(command, "cannot open " + path + ": " + file.errorString());
    return apply(parser, file, command);
}
