#ifndef ZPACKER_H
#define ZPACKER_H

#include "ZManifest.h"

#include <QString>

// Writes a multitrack file. The manifest comes as a pack source: its entries are the paths of
// the audio files (and cover) to store. Every track must decode to its end, all at one rate.
// The output replaces the target only once it is complete.
class ZPacker
{
public:
    bool pack(const ZManifest& source, const QString& outPath);
    QString errorString() const { return m_error; }
    // The last failure came from the input (rather than from writing the output).
    bool badInput() const { return m_badInput; }
    // The id given to the last file packed.
    QString id() const { return m_id; }

private:
    bool checkAudio(const QString& what, const QString& path, int* rate);

    QString m_error;
    QString m_id;
    bool m_badInput = false;
};

#endif
