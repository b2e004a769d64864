#ifndef ZPENTRYPROBE_H
#define ZPENTRYPROBE_H

#include <QCoreApplication>
#include <QString>
#include <memory>

class ZCtrlFile;

// What the playlist learns of one entry before adding or saving it.
struct ZPEntryInfo
{
    enum class Kind
    {
        Unreadable, // neither the engine nor TagLib could open it
        Multitrack, // opened by the engine
        Ordinary,   // read by TagLib
        Stream      // a URL or a CD track: Phonon plays it, nothing can be read beforehand
    };
    Kind kind = Kind::Unreadable;
    QString title; // as tagged; may be empty
    QString author;
    int seconds = -1; // -1 when unknown
    QString reason;   // why it is unreadable, in words for the user

    bool readable() const { return kind != Kind::Unreadable; }
    // The title, or the file's base name when it has none.
    QString listTitle(const QString& path) const;
};

// Reads entries one after the other: multitrack files through one engine file object, ordinary
// files with TagLib (a Phonon probe yields nothing unless it plays, and can stall the GUI).
// GUI thread.
class ZPEntryProbe
{
    Q_DECLARE_TR_FUNCTIONS(ZPEntryProbe)

public:
    ZPEntryProbe();
    ~ZPEntryProbe();

    static bool isMultitrack(const QString& path);
    ZPEntryInfo probe(const QString& path);

private:
    std::unique_ptr<ZCtrlFile> m_engine;
};

#endif
