#ifndef PLAYLISTFIXTURE_H
#define PLAYLISTFIXTURE_H

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <WindowReset.h>
#include <ZModal.h>
#include <functional>

class PlayerParams;
class QAction;
class QMenu;
class QProgressDialog;
class QWidget;
class ZButton;
class ZPMainWindow;
class ZPlayList;

// What the playlist tests share: settings in a temporary home, the real main window, real short
// audio files made with sox and the zabu command, and the dialogs answered in order.
class PlaylistFixture
{
public:
    // Call before the window is first used: isolates the settings and installs the answerer.
    bool setUp();
    // The same without making the window, for tests that want something else to make it.
    bool isolate();
    void tearDown();
    // From init(): the window as the first call found it, no dialogs asked or answered yet.
    // Empty when done, else what could not be put back.
    QString reset();

    QString dir() const { return m_home.path(); }
    QString path(const QString& name) const { return m_home.filePath(name); }

    ZPMainWindow* window() const;
    ZPlayList* view() const;
    PlayerParams* params() const;
    // The main window's own button of this name, not a mix window's strip button of the same
    // name; null when there is none.
    ZButton* formButton(const char* name) const;

    // A tone of the given length, the format chosen by the suffix (wav, ogg, mp3, flac), with
    // title and artist tags where the format takes them. Empty on failure.
    QString makeTone(const QString& name, double seconds, const QString& title = QString(),
                     const QString& artist = QString());
    // A silent 8 kHz 16-bit WAV file of any length, written sparse so that hours cost nothing.
    QString makeSilentWav(const QString& name, int seconds);
    // A multitrack file of one track, a tone or the given audio file; empty on failure.
    QString makeMultitrack(const QString& name, double seconds, const QString& title,
                           const QString& author);
    QString makeMultitrackOf(const QString& name, const QString& stem, const QString& title,
                             const QString& author);
    // A multitrack file packed with these arguments of "zabu pack"; empty on failure.
    QString pack(const QString& name, const QStringList& arguments);
    // A file whose name promises audio but that holds none.
    QString makeBroken(const QString& name);

    // Puts these paths into the playlist as if they had been added (titles are the base
    // names), without playing anything, and makes row current the current row.
    void setPlaylist(const QStringList& paths, int current = 0);
    QStringList column(int c) const;
    // Plays row of the list as a double click on it does: press, release, then the second
    // press that the desktop delivers as a double click, and its release.
    void playRow(int row);
    // Exports through the mix menu, answering the save dialog with target and filter; then lets
    // the progress dialog run until it closes itself, first doing what act does with it, and
    // answers with the result it closed with. Empty when the menu led there, else what went
    // wrong.
    QString exportThroughMenu(const QString& target, const QString& filter,
                              const std::function<void(QProgressDialog*)>& act = nullptr);
    // Ticks or clears the check box of this name in the preferences window, opened from the
    // options menu, and presses OK. Empty when done, else what went wrong.
    QString setPreference(const char* checkBox, bool checked);
    // Switches the element on or off by its check box in the main window's track tree, with
    // the Space key. Empty when done, else what went wrong.
    QString toggleInTree(const QString& element);
    // Selects whole rows of the view, in this order.
    void selectRows(const QList<int>& rows);

    // Every dialog the player asked for, in order; answers are used up in the same order, and
    // an empty queue answers Ok / cancel.
    QList<ZModal::Request> requests;
    QList<QVariant> answers;
    // Called with each request while its dialog exists, before it is answered.
    std::function<void(const ZModal::Request&)> inspect;
    QStringList messages() const;    // the texts of the message boxes
    QStringList errorsShown() const; // those of the boxes titled "Error"

private:
    QTemporaryDir m_home;
    WindowReset m_reset;
};

// A menu as text: entries by their text, "-" for a separator, submenus as "Title[...]".
QString menuShape(const QMenu* menu);
// What differs in after from before, "key=value" joined by "; ": a facet table's changes.
QString changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after);
// The entry of menu with this text, null when there is none.
QAction* menuEntry(const QMenu* menu, const QString& text);
void closePopups();
// Clicks through the open menu along path ("Sub menu/Entry") as a mouse does: a press and a
// release on each entry, waiting for each submenu to open. An empty result means done.
QString choose(QMenu* menu, const QStringList& path);
// Clicks the button and, in the menu it opens, the entry along path; empty when done, else
// what went wrong.
QString chooseFromButton(QWidget* button, const QStringList& path);
// Clicks the button and describes the menu it opens as menuShape() does; "no menu" without one.
QString menuShapeOfButton(QWidget* button);
// Clicks the button and gives the texts of the checked entries of the menu it opens; "no menu"
// alone without one.
QStringList checkedEntriesOfButton(QWidget* button);

#endif
