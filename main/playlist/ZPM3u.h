#ifndef ZPM3U_H
#define ZPM3U_H

#include <QSaveFile>
#include <QString>
#include <QStringList>

// M3U playlist files, written as UTF-8; read as UTF-8, or as Latin-1 when a ".m3u" is not valid
// UTF-8. Writing goes to a temporary file that replaces the target only on commit(), so a failed
// save never leaves half a playlist.
class ZPM3u
{
public:
    explicit ZPM3u(const QString& fileName);

    // Starts the file with its header; false when it cannot be written.
    bool open();
    // An information line (when seconds is known) and the path line.
    void addEntry(const QString& path, int seconds, const QString& display);
    // False, with the old file kept, when any part of the playlist could not be written.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const;

    // The paths of a playlist's text, in order. Comments ("#" first) and empty lines are
    // skipped; absolute paths, URLs and drive-letter paths stay as they are ("file://" URLs
    // become local paths); other lines are relative to folder, with "\" read as "/".
    static QStringList parse(const QString& text, const QString& folder);
    // False when the file cannot be opened; the reason goes to error.
    static bool read(const QString& fileName, QStringList* paths, QString* error);

private:
    void write(const QString& line);

    QSaveFile m_file;
    bool m_failed = false;
    QString m_error;
};

#endif
