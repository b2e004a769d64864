#ifndef ZTOOLSQT_H
#define ZTOOLSQT_H

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// Small helpers of the player family, gathered as static functions. GUI thread for the ones
// that open documents; the others are pure and may run anywhere.
class ZToolsQT
{
public:
    ZToolsQT() = delete;

    // The user name of a band page on the music site: "http://www.<host>/thebandname" and
    // "http://<host>/thebandname/" both give "thebandname". host may be a bare host name or the
    // site's address; the comparison ignores case and a leading "www.". Empty for another host,
    // another scheme than http(s), a path of more than one name, or an empty link.
    static QString getBaseName(const QString& link, const QString& host);

    // The version text of this build, "<major> (<date>)" such as "3 (Dec 22 2026)": the
    // project's major version and the date this kit was compiled (__DATE__, so it honours
    // SOURCE_DATE_EPOCH). The arguments name the release the caller was written for
    // ("3", "Oct 31 2008"); they are not echoed, so that the about box and bug reports say
    // which build really runs.
    static QString getVersion(const QString& major, const QString& releaseDate);

    // Hands a web address or a document to the desktop. With localFile false, text is a URL
    // or an absolute path; with true, it is a file path, relative ones against the current
    // folder. False when the text is empty or invalid, or the desktop refused it.
    static bool openDoc(const QString& urlOrPath, bool localFile);
    // Shows a PDF file with the desktop's viewer, through the desktop's opener (xdg-open),
    // which is watched: false at once when the file does not exist; otherwise failed is called
    // later, in the GUI thread, with the reason when the opener cannot start or says that
    // nothing opened the document. The watch ends with context.
    static bool openPdf(const QString& path, QObject* context,
                        const std::function<void(const QString& reason)>& failed);

    // The first of the command-line arguments that names an existing file the player opens
    // (by suffix, any case: mp3, wma, wav, ogg, aiff, aif, flac, zabu, zbx), as an absolute
    // path; empty when there is none. Options ("-x", "--x") are skipped until a "--", after
    // which every argument is a file name. The program name needs no special case: it never
    // has one of those suffixes.
    static QString searchFileInList(const QStringList& args);
};

#endif
