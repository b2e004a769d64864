#ifndef ZPUIMIX_H
#define ZPUIMIX_H

#include <QWidget>

class QLabel;
class ZButton;
class ZLevelMeter;
class ZSliderMix;
class ZStyleMix;
class ZTextBox;

// One channel strip of a mixing table: the element's name, its level slider on the skin's
// background, the level in decibels, its mute and solo buttons and, for a group, the button that
// opens the group's own table. A level put on the slider by setValue() is not announced back as
// a move. The mute and solo buttons show what they are told, not their own clicks: the file
// decides, and may refuse.
//
// The level meter beside the slider shows what the element sounds like; it is fed from outside
// (ZLevelMeterFeed).
class ZPUiMix : public QWidget
{
    Q_OBJECT

public:
    explicit ZPUiMix(QWidget* parent);

    void setElementName(const QString& name);
    void setGroup(bool group);
    // Lights the group button while the group's own table is shown.
    void setGroupShown(bool shown);
    void showMuted(bool muted);
    void showSoloed(bool soloed);
    ZLevelMeter* meter() const { return m_meter; }
    // The fader takes the keyboard focus.
    void takeFocus();

signals:
    void sliderMoved(int value, QString label);
    void buttonIsCliked(QString label);
    void muteClicked(QString label);
    void soloClicked(QString label);
    // The listener double-clicked the level: back to the level of the mix being played.
    void levelResetAsked(QString label);
    // Left or Right on the fader: the focus should go to the strip step places along.
    void neighbourAsked(int step);

public slots:
    void setValue(int value);
    void setNum(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sliderMoved_slot(int value);
    void isClicked_slot();

private:
    QString elementName() const;
    ZButton* makeSwitch(const QString& image, const QString& objectName, const QRect& geometry);

    bool m_fromEngine = false;
    ZSliderMix* m_slider = nullptr;
    ZStyleMix* m_style = nullptr;
    QLabel* m_background = nullptr;
    ZTextBox* m_nameBox = nullptr;
    QLabel* m_valueLabel = nullptr;
    ZButton* m_button = nullptr;
    ZButton* m_muteButton = nullptr;
    ZButton* m_soloButton = nullptr;
    ZLevelMeter* m_meter = nullptr;
};

#endif
