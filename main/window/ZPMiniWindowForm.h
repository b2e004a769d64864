#ifndef ZPMINIWINDOWFORM_H
#define ZPMINIWINDOWFORM_H

class QMainWindow;
class ZButton;
class ZSliderTime;

namespace Ui {

// The child widgets of the compact window ("ZPMiniWindowClass"). They sit directly on the
// window, with no size until the window places them from the design description.
class ZPMiniWindowClass
{
public:
    ZSliderTime* timeSlider = nullptr;
    ZButton* playButton = nullptr;
    ZButton* RWButton = nullptr;
    ZButton* FWButton = nullptr;
    ZButton* stopButton = nullptr;
    ZButton* pauseButton = nullptr;
    ZButton* switchButton = nullptr;
    ZButton* reduceButton = nullptr;
    ZButton* quitButton = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};

} // namespace Ui

#endif
