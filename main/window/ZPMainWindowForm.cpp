#include "ZPMainWindowForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QStatusBar>
#include <ZButton.h>
#include <ZSliderTime.h>

namespace Ui {

namespace {
enum ButtonTrait
{
    Plain = 0,
    Checkable = 1,
    AutoDefault = 2,
    StrongFocusDefault = 4
};

struct ButtonSpec
{
    ZButton* ZPMainWindowClass::*member;
    const char* name;
    int x, y, w, h;
    int traits;
};

struct LabelSpec
{
    QLabel* ZPMainWindowClass::*member;
    const char* name;
    int x, y, w, h;
};

using F = ZPMainWindowClass;

// In creation order; the order is also the tab order of the form.
const ButtonSpec buttons[] = {
    {&F::reduceButton, "reduceButton", 757, 52, 15, 32, AutoDefault},
    {&F::quitButton, "quitButton", 757, 84, 15, 31, AutoDefault},
    {&F::improviseButton, "improviseButton", 651, 376, 34, 34, Checkable | AutoDefault},
    {&F::mixButton, "mixButton", 537, 375, 53, 36, AutoDefault},
    {&F::mixVolumeButton, "mixVolumeButton", 601, 376, 34, 34, Checkable | AutoDefault},
    {&F::optionButton, "optionButton", 71, 374, 95, 36, AutoDefault},
    {&F::helpButton, "helpButton", 180, 375, 34, 34, AutoDefault},
    {&F::stopButton, "stopButton", 74, 336, 34, 34, AutoDefault},
    {&F::muteButton, "muteButton", 128, 336, 34, 34, Checkable | AutoDefault},
    {&F::repeatButton, "repeatButton", 180, 336, 34, 34, Checkable | AutoDefault},
    {&F::loadButton, "loadButton", 232, 336, 34, 34, AutoDefault},
    {&F::pauseButton, "pauseButton", 232, 288, 34, 34, AutoDefault | StrongFocusDefault},
    {&F::playButton, "playButton", 179, 283, 35, 48, Checkable | AutoDefault},
    {&F::RWButton, "RWButton", 74, 288, 37, 40, AutoDefault},
    {&F::FWButton, "FWButton", 126, 288, 37, 40, AutoDefault},
    {&F::lastConfigButton, "lastConfigButton", 452, 376, 34, 34, AutoDefault},
    {&F::nextConfigButton, "nextConfigButton", 487, 376, 34, 34, AutoDefault},
    {&F::backButton, "backButton", 59, 74, 13, 138, Plain},
    {&F::nextButton, "nextButton", 261, 74, 13, 138, Plain},
    {&F::playListButton, "playListButton", 432, 57, 85, 36, Checkable},
    {&F::plusButton, "plusButton", 432, 373, 53, 36, Plain},
    {&F::moinsButton, "moinsButton", 484, 373, 53, 36, Plain},
    {&F::rdmButton, "rdmButton", 636, 373, 36, 36, Checkable},
    {&F::manageButton, "manageButton", 536, 373, 85, 36, Plain},
    {&F::zabuButton, "zabuButton", 518, 57, 85, 36, Checkable},
    {&F::repeatPLButton, "repeatPLButton", 672, 374, 34, 34, Checkable},
    {&F::miniButton, "miniButton", 231, 374, 36, 36, AutoDefault},
};

const LabelSpec labels[] = {
    {&F::timeLabel, "timeLabel", 278, 238, 60, 20},
    {&F::pictMuteLabel, "pictMuteLabel", 242, 240, 17, 17},
    {&F::pictRepeatLabel, "pictRepeatLabel", 261, 240, 17, 17},
    {&F::topLineLabel, "topLineLabel", 430, 93, 283, 1},
    {&F::bottomLineLabel, "bottomLineLabel", 430, 372, 283, 1},
    {&F::musicLabel, "musicLabel", 360, 20, 50, 45},
    {&F::indexLabel, "indexLabel", 110, 48, 100, 20},
};

struct Tip
{
    ZButton* ZPMainWindowClass::*member;
    const char* text;
};

const Tip tips[] = {
    {&F::reduceButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Reduce Zabu Player")},
    {&F::quitButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Quit Zabu Player")},
    {&F::improviseButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Let's improvise!")},
    {&F::mixButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Save/Load an Zabumix")},
    {&F::mixVolumeButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Open Mix-Volume Controls")},
    {&F::optionButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Main menu")},
    {&F::helpButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Online help")},
    {&F::stopButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Stop")},
    {&F::muteButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Mute")},
    {&F::repeatButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Repeat Current File")},
    {&F::loadButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Load file(s)")},
    {&F::pauseButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Pause")},
    {&F::playButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Play")},
    {&F::RWButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Previous")},
    {&F::FWButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Next")},
    {&F::lastConfigButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Undo")},
    {&F::nextConfigButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Redo")},
    {&F::plusButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Add Files / Folder")},
    {&F::moinsButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Remove Files")},
    {&F::rdmButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Shuffle Playlist")},
    {&F::manageButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Manage Playlist")},
    {&F::repeatPLButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Repeat Playlist")},
    {&F::miniButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Switch to Compact Mode")},
};

// The buttons without a tooltip still need a name a screen reader can read.
const Tip names[] = {
    {&F::backButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Previous picture")},
    {&F::nextButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Next picture")},
    {&F::playListButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Show the playlist")},
    {&F::zabuButton, QT_TRANSLATE_NOOP("ZPMainWindowClass", "Show the tracks")},
};

// Named apart from QCoreApplication::translate, which lupdate would take these calls for.
QString formText(const char* text)
{
    return QCoreApplication::translate("ZPMainWindowClass", text);
}

QPalette formPalette()
{
    QPalette palette;
    const QColor clearWhite(255, 255, 255, 0);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, QColor(0, 0, 0));
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Window, clearWhite);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::Base, clearWhite);
    palette.setColor(QPalette::Disabled, QPalette::Window, clearWhite);
    return palette;
}
} // namespace

void ZPMainWindowClass::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("ZPMainWindowClass"));
    window->resize(773, 492);
    window->setMinimumSize(773, 492);
    window->setMaximumSize(773, 492);
    window->setWindowModality(Qt::NonModal);
    window->setPalette(formPalette());
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    centralWidget->setGeometry(0, 0, 773, 471);

    for (const ButtonSpec& entry : buttons) {
        auto* button = new ZButton(centralWidget);
        button->setObjectName(QLatin1String(entry.name));
        button->setGeometry(entry.x, entry.y, entry.w, entry.h);
        button->setIconSize(QSize(entry.w, entry.h));
        button->setCheckable(entry.traits & Checkable);
        button->setAutoDefault(entry.traits & AutoDefault);
        if (entry.traits & StrongFocusDefault) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->setDefault(true);
        }
        this->*entry.member = button;
    }

    timeSlider = new ZSliderTime(centralWidget);
    timeSlider->setObjectName(QStringLiteral("timeSlider"));
    timeSlider->setGeometry(67, 220, 258, 12);
    timeSlider->setOrientation(Qt::Horizontal);
    timeSlider->setMaximum(258);
    timeSlider->setPageStep(1);

    for (const LabelSpec& entry : labels) {
        auto* label = new QLabel(centralWidget);
        label->setObjectName(QLatin1String(entry.name));
        label->setGeometry(entry.x, entry.y, entry.w, entry.h);
        this->*entry.member = label;
    }
    QFont timeFont(QStringLiteral("Tahoma"));
    timeFont.setBold(true);
    timeLabel->setFont(timeFont);
    timeLabel->setAlignment(Qt::Alignment(0x86));
    timeLabel->setText(QStringLiteral(
        "<p><span style=\"font-size:8pt; font-weight:600; color:#ffffff;\"></span></p>"));
    musicLabel->setCursor(Qt::PointingHandCursor);

    window->setCentralWidget(centralWidget);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setGeometry(0, 471, 773, 21);
    window->setStatusBar(statusBar);

    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void ZPMainWindowClass::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(formText(QT_TRANSLATE_NOOP("ZPMainWindowClass", "Zabu Player Media")));
    for (const Tip& tip : tips)
        (this->*tip.member)->setToolTip(formText(tip.text));
    for (const Tip& name : names)
        (this->*name.member)->setAccessibleName(formText(name.text));
    timeSlider->setAccessibleName(formText(QT_TRANSLATE_NOOP("ZPMainWindowClass", "Position")));
    musicLabel->setToolTip(formText(QT_TRANSLATE_NOOP("ZPMainWindowClass", "Get more music!")));
    // A picture that opens the music site: its tooltip says what it is for.
    musicLabel->setAccessibleName(musicLabel->toolTip());
}

} // namespace Ui
