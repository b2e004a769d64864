#ifndef ZSTEMCONVERTER_H
#define ZSTEMCONVERTER_H

#include <QString>

// Turns a stem file into a multitrack file: each stem decoded and stored as 24-bit FLAC under
// its name and colour, the master as the master entry, tags and cover kept. The FLAC files
// are written to a private temporary folder and packed from there.
class ZStemConverter
{
public:
    bool convert(const QString& stemPath, const QString& outPath);
    QString errorString() const { return m_error; }
    // The last failure came from the stem file (rather than from writing the output).
    bool badInput() const { return m_badInput; }
    QString id() const { return m_id; }

private:
    QString m_error;
    QString m_id;
    bool m_badInput = false;
};

#endif
