#ifndef ZPPRACTICEPANEL_H
#define ZPPRACTICEPANEL_H

#include <QPointer>
#include <QWidget>
#include <functional>

class IZPAction;
class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;
class ZCtrlFile;
class ZSliderTime;
struct ZPractice;

// The practice panel: tempo and pitch, the A-B loop, the beat with its click and count-in, for
// the open multitrack file. It edits the file's practice settings only, which the player and
// the export follow, and shows them as they are whoever changed them. The buttons are the
// actions of the keys, so a button and its key do one thing. A tool window in the skin's
// colours, its sliders drawn as the time slider. GUI thread.
class ZPPracticePanel : public QWidget
{
    Q_OBJECT
public:
    // The actions are not owned and must outlive the panel.
    ZPPracticePanel(IZPAction* actions, QWidget* parent);

    // The file whose settings are shown, null while none that can be practised is open. Not
    // owned; the panel lets go of it when it is deleted.
    void setFile(ZCtrlFile* file);
    // The name of the song, in the title.
    void setSongName(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* actionButton(const QString& text, int actionId, const char* name);
    ZSliderTime* slider(const char* name, int minimum, int maximum, int singleStep);
    QLabel* valueLabel(const char* name);
    QLabel* caption(const QString& text);
    // The file's settings, changed as edit says.
    void change(const std::function<void(ZPractice&)>& edit);
    void showPractice(const ZPractice& practice);
    void showFile();

    IZPAction* m_actions;
    QPointer<ZCtrlFile> m_file;
    QString m_songName;
    QLabel* m_title = nullptr;
    QLabel* m_none = nullptr;
    QWidget* m_controls = nullptr;
    ZSliderTime* m_tempo = nullptr;
    QLabel* m_tempoText = nullptr;
    ZSliderTime* m_semitones = nullptr;
    QSpinBox* m_cents = nullptr;
    QLabel* m_pitchText = nullptr;
    QLabel* m_aText = nullptr;
    QLabel* m_bText = nullptr;
    QLabel* m_beatText = nullptr;
    QSpinBox* m_beatsPerBar = nullptr;
    QCheckBox* m_click = nullptr;
    ZSliderTime* m_clickLevel = nullptr;
    QLabel* m_clickLevelText = nullptr;
    QCheckBox* m_countIn = nullptr;
    bool m_showing = false;
};

#endif
