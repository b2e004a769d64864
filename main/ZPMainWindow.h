#ifndef ZPMAINWINDOW_H
#define ZPMAINWINDOW_H

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <phonon/phononnamespace.h>

class PlayerParams;
class QDomDocument;
class QDomNode;
class QPixmap;
class ZAudioFilePlayer;
class ZTextBox;
class ZCtrlFile;
struct ZPLock;

namespace Phonon {
class AudioOutput;
class MediaObject;
} // namespace Phonon

namespace Ui {
class ZPMainWindowClass;
}

// The player's one window. Created on first use by getInstance() and kept for the life of
// the process. GUI thread only.
class ZPMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    ZPMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~ZPMainWindow() override;

    static ZPMainWindow* getInstance();
    static QVariant public_design(const QString& key);

    PlayerParams* getParams();
    // True while a file is loaded, whatever the name says: the buttons' activity test.
    bool zFileIsNull();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

signals:
    void newZOFile(ZCtrlFile* zOFile);

public slots:
    void setArguments(QStringList args);
    void stop();
    void beforeClose();

private slots:
    void moreMusic();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int NoVolume = -1;
    static ZPMainWindow* instance;

    QVariant design(const QString& key) const;
    bool checkXmlPath(const QDomNode& node, QStringList path) const;
    void initUI();
    void setIcons();
    void setButtonImages();
    void setSizesAndPositions();
    void placeFromDesign(QWidget* widget, const QString& element);
    QPoint frameOffset() const;

    Ui::ZPMainWindowClass* ui = nullptr;
    QDomDocument* m_design = nullptr;
    ZPLock* m_lock = nullptr;
    PlayerParams* m_params = nullptr;
    QPixmap* m_muteIcon = nullptr;
    QPixmap* m_repeatIcon = nullptr;
    QPixmap* m_background = nullptr;
    ZTextBox* m_titleBox = nullptr;
    ZAudioFilePlayer* m_audioFilePlayer = nullptr;
    Phonon::AudioOutput* m_audioOutput = nullptr;
    Phonon::MediaObject* m_mediaObject = nullptr;
    Phonon::MediaObject* m_infoMediaObject = nullptr;
    ZCtrlFile* m_zOFile = nullptr;
    QString m_currentFile;
    QString m_currentMix;
    int m_volume = NoVolume;
    // The volume the user chose (0-100); the volume slider takes this role once it exists.
    int m_userVolume = 80;
    bool m_playing = false;
    bool m_repeat = false;
    bool m_mute = false;
    bool m_showRemaining = false;
    bool m_playMode = false;
    bool m_loadError = false;
    QPoint m_dragPosition;

    // The window's copy of the playlist: Title, Time, Author, Path.
    QList<QStringList> m_playListTable;
    QStringList m_titles;
    QStringList m_times;
    QStringList m_authors;
    QStringList m_paths;
};

// The buttons' activity test: true while a file is loaded.
bool fileLoadedFunc();

#endif
