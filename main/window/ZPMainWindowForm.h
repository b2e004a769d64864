#ifndef ZPMAINWINDOWFORM_H
#define ZPMAINWINDOWFORM_H

class QLabel;
class QMainWindow;
class QStatusBar;
class QWidget;
class ZButton;
class ZSliderTime;

namespace Ui {

// The fixed child widgets of the main window ("ZPMainWindowClass"), laid out at fixed places
// that the skin's background was drawn for.
class ZPMainWindowClass
{
public:
    QWidget* centralWidget = nullptr;
    ZButton* reduceButton = nullptr;
    ZButton* quitButton = nullptr;
    ZButton* improviseButton = nullptr;
    ZButton* mixButton = nullptr;
    ZButton* mixVolumeButton = nullptr;
    ZButton* optionButton = nullptr;
    ZButton* helpButton = nullptr;
    ZButton* stopButton = nullptr;
    ZButton* muteButton = nullptr;
    ZButton* repeatButton = nullptr;
    ZButton* loadButton = nullptr;
    ZButton* pauseButton = nullptr;
    ZButton* playButton = nullptr;
    ZSliderTime* timeSlider = nullptr;
    QLabel* timeLabel = nullptr;
    ZButton* RWButton = nullptr;
    ZButton* FWButton = nullptr;
    QLabel* pictMuteLabel = nullptr;
    QLabel* pictRepeatLabel = nullptr;
    ZButton* lastConfigButton = nullptr;
    ZButton* nextConfigButton = nullptr;
    ZButton* backButton = nullptr;
    ZButton* nextButton = nullptr;
    ZButton* playListButton = nullptr;
    ZButton* plusButton = nullptr;
    ZButton* moinsButton = nullptr;
    ZButton* rdmButton = nullptr;
    ZButton* manageButton = nullptr;
    ZButton* zabuButton = nullptr;
    QLabel* topLineLabel = nullptr;
    QLabel* bottomLineLabel = nullptr;
    QLabel* musicLabel = nullptr;
    ZButton* repeatPLButton = nullptr;
    ZButton* miniButton = nullptr;
    QLabel* indexLabel = nullptr;
    QStatusBar* statusBar = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};

} // namespace Ui

#endif
