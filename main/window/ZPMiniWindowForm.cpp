#include "ZPMiniWindowForm.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <ZButton.h>
#include <ZSliderTime.h>

namespace Ui {

namespace {
using F = ZPMiniWindowClass;

struct ButtonSpec
{
    ZButton* ZPMiniWindowClass::*member;
    const char* name;
    int iconWidth, iconHeight;
    bool checkable;
    bool strongFocus;
    const char* tip;
};

// In creation order, which is also the tab order.
const ButtonSpec buttons[] = {
    {&F::playButton, "playButton", 35, 48, true, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Play")},
    {&F::RWButton, "RWButton", 37, 40, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Previous")},
    {&F::FWButton, "FWButton", 37, 40, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Next")},
    {&F::stopButton, "stopButton", 34, 34, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Stop")},
    {&F::pauseButton, "pauseButton", 34, 34, false, true,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Pause")},
    {&F::switchButton, "switchButton", 36, 36, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Switch to Full Mode")},
    {&F::reduceButton, "reduceButton", 32, 15, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Reduce the window")},
    {&F::quitButton, "quitButton", 31, 15, false, false,
     QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Please, don't click here!")},
};

// Named apart from QCoreApplication::translate, which lupdate would take these calls for.
QString formText(const char* text)
{
    return QCoreApplication::translate("ZPMiniWindowClass", text);
}
} // namespace

void ZPMiniWindowClass::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("ZPMiniWindowClass"));
    window->resize(306, 114);
    window->setMaximumSize(306, 114);
    window->setMouseTracking(true);

    timeSlider = new ZSliderTime(window);
    timeSlider->setObjectName(QStringLiteral("timeSlider"));
    timeSlider->setGeometry(0, 0, 0, 0);
    timeSlider->setOrientation(Qt::Horizontal);
    timeSlider->setMaximum(258);
    timeSlider->setPageStep(1);

    for (const ButtonSpec& entry : buttons) {
        auto* button = new ZButton(window);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(0, 0, 0, 0);
        button->setIconSize(QSize(entry.iconWidth, entry.iconHeight));
        button->setCheckable(entry.checkable);
        button->setAutoDefault(true);
        if (entry.strongFocus)
            button->setFocusPolicy(Qt::StrongFocus);
        this->*entry.member = button;
    }

    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void ZPMiniWindowClass::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(formText("ZPMiniWindow"));
    for (const ButtonSpec& entry : buttons)
        (this->*entry.member)->setToolTip(formText(entry.tip));
    timeSlider->setAccessibleName(formText(QT_TRANSLATE_NOOP("ZPMiniWindowClass", "Position")));
}

} // namespace Ui
