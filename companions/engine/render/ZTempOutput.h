#ifndef ZTEMPOUTPUT_H
#define ZTEMPOUTPUT_H

#include <QString>

// An output written beside its target under a fresh name, then renamed over the target in one
// step (rename(2) replaces it atomically: the target is never missing, and a failed write leaves
// it as it was). The name ".TARGET.zabu-tmp-XXXXXX" is created exclusively, never through a
// link, and locked while in use; unlocked ones, left by killed runs for the same target, are
// removed when the next run starts. One thread.
class ZTempOutput
{
public:
    enum class Kind
    {
        File,  // written through fd()
        Folder // a private folder for a writer that makes temporaries of its own (libzip)
    };

    ZTempOutput(const QString& target, Kind kind);
    ~ZTempOutput(); // removes what was not committed
    ZTempOutput(const ZTempOutput&) = delete;
    ZTempOutput& operator=(const ZTempOutput&) = delete;

    bool create(QString* error);
    // File: its open descriptor, kept here; Folder: -1.
    int fd() const { return m_kind == Kind::File ? m_fd : -1; }
    // Where to write: the temporary file, or the target's name inside the folder.
    QString path() const { return m_path; }
    bool commit(QString* error);
    // The prefix of every temporary of a target.
    static QString prefix(const QString& target);

private:
    void removeStale() const;
    void discard();

    const QString m_target;
    const Kind m_kind;
    QString m_temp; // the file or folder created
    QString m_path;
    int m_fd = -1; // holds the lock
};

#endif
