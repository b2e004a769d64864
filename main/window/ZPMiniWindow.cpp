#include "ZPMiniWindow.h"

#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMiniWindowForm.h"
#include "ZPWindowPlacement.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>
#include <ZButton.h>
#include <ZFocusRing.h>
#include <ZSkinPixmap.h>
#include <ZSliderTime.h>
#include <ZStyleTime.h>
#include <ZTabOrder.h>
#include <ZTextBox.h>
#include <tuple>

namespace {
QIcon image(const char* name)
{
    return name ? QIcon(QString::fromLatin1(name)) : QIcon();
}

struct ButtonImages
{
    ZButton* Ui::ZPMiniWindowClass::*button;
    const char* normal;
    const char* over;
    const char* checked;
    // Whether it takes clicks only while a file is loaded.
    bool needsFile;
};

using Form = Ui::ZPMiniWindowClass;

const ButtonImages buttonImages[] = {
    {&Form::playButton, ":/Design/Buttons/PlayOff", ":/Design/Buttons/PlayOver",
     ":/Design/Buttons/PlayOn", true},
    {&Form::pauseButton, ":/Design/Buttons/PauseOff", ":/Design/Buttons/PauseOver",
     ":/Design/Buttons/PauseOn", true},
    {&Form::stopButton, ":/Design/Buttons/StopOff", ":/Design/Buttons/StopOver", nullptr, true},
    {&Form::RWButton, ":/Design/Buttons/RWOff", ":/Design/Buttons/RWOver", nullptr, true},
    {&Form::FWButton, ":/Design/Buttons/FWOff", ":/Design/Buttons/FWOver", nullptr, true},
    {&Form::switchButton, ":/Design/Buttons/CompleteOff", ":/Design/Buttons/CompleteOver", nullptr,
     false},
    {&Form::quitButton, ":/Design/Buttons/QuitFlatOff", ":/Design/Buttons/QuitFlatOn", nullptr,
     false},
    {&Form::reduceButton, ":/Design/Buttons/ReduceFlatOff", ":/Design/Buttons/ReduceFlatOn",
     nullptr, false},
};

// A frameless window shown again is placed anew by some window managers (under Openbox it
// landed as far again from the screen's corner): its position goes to the windowing system
// again before it shows, also when Qt holds it already.
void placeForShowing(QWidget* window, const QPoint& at)
{
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition(at);
    else
        window->move(at);
}

} // namespace

ZPMiniWindow::ZPMiniWindow(QWidget* parent, Qt::WindowFlags flags)
    // The skin draws the whole window, its quit and reduce buttons included.
    : QMainWindow(parent, flags | Qt::FramelessWindowHint)
{
    ui = new Ui::ZPMiniWindowClass;
    ui->setupUi(this);
    ZPMainWindow* main = ZPMainWindow::getInstance();
    main->m_compact = this;
    setWindowTitle(main->windowTitle());
    m_action = new IZPAction(nullptr);

    const QString backgroundImage = QStringLiteral(":/Design/Windows/miniBackground");
    const QPixmap background = ZSkinPixmap::load(backgroundImage);
    QPalette backgroundPalette = palette();
    backgroundPalette.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    setPalette(backgroundPalette);
    if (!background.isNull())
        setMask(ZSkinPixmap::mask(backgroundImage));

    setButtonImages();
    ui->quitButton->setAction(m_action->getAction(IZPAction::Quit));
    m_action->addShortcuts(this, IZPAction::InCompactWindow);

    auto* timeStyle = new ZStyleTime;
    // A child made after the slider: the slider is deleted before its style.
    timeStyle->setParent(this);
    ui->timeSlider->setStyle(timeStyle);

    m_titleBox = new ZTextBox(ZPMainWindow::public_design("Design/MiniPlayer/TextTitle/w").toInt(),
                              tr("No file loaded"), this);
    QPalette whiteText;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        whiteText.setColor(group, QPalette::Text, QColor(255, 255, 255));
        whiteText.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
        whiteText.setColor(group, QPalette::WindowText, QColor(255, 255, 255));
    }
    m_titleBox->setPalette(whiteText);
    // The size is read as points and truncated, as in the main window.
    m_titleBox->setFont(QFont(
        ZPMainWindow::public_design("Design/MediaInfo/WinFont/name").toString(),
        int(ZPMainWindow::public_design("Design/MediaInfo/WinFont/pixelSize").toDouble()),
        ZPMainWindow::public_design("Design/MediaInfo/WinFont/bold").toBool() ? 75 : 50, false));
    m_titleBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    setSizesAndPositions();
    connectToMainWindow();
    // The time and the transport as they read, then the window's own buttons.
    ZTabOrder::set({ui->timeSlider, ui->RWButton, ui->playButton, ui->FWButton, ui->pauseButton,
                    ui->stopButton, ui->switchButton, ui->reduceButton, ui->quitButton});
    new ZFocusRing(this);
}

void ZPMiniWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Never a window button: the first Space must not hide the window.
    if (!focusWidget())
        ui->playButton->setFocus(Qt::OtherFocusReason);
}

ZPMiniWindow::~ZPMiniWindow()
{
    delete m_action;
    delete ui;
}

void ZPMiniWindow::setButtonImages()
{
    for (const ButtonImages& entry : buttonImages) {
        ZButton* button = ui->*entry.button;
        button->setIcons(image(entry.normal), image(entry.over), image(entry.checked));
        if (entry.needsFile)
            button->setActiveFunc(fileLoadedFunc);
    }
    ui->playButton->setCheckable(true);
    ui->pauseButton->setCheckable(true);
}

void ZPMiniWindow::setSizesAndPositions()
{
    const std::pair<QWidget*, const char*> places[] = {
        {ui->playButton, "ButtonPlay"},     {ui->pauseButton, "ButtonPause"},
        {ui->stopButton, "ButtonStop"},     {ui->FWButton, "ButtonFW"},
        {ui->RWButton, "ButtonRW"},         {ui->switchButton, "ButtonSwitch"},
        {m_titleBox, "TextTitle"},          {ui->timeSlider, "SlideTime"},
        {ui->reduceButton, "ButtonReduce"}, {ui->quitButton, "ButtonQuit"},
    };
    for (const auto& [widget, element] : places) {
        const QString key = QStringLiteral("Design/MiniPlayer/") + QLatin1String(element);
        widget->move(ZPMainWindow::public_design(key + "/x").toInt(),
                     ZPMainWindow::public_design(key + "/y").toInt());
        widget->setFixedSize(ZPMainWindow::public_design(key + "/w").toInt(),
                             ZPMainWindow::public_design(key + "/h").toInt());
    }
}

void ZPMiniWindow::connectToMainWindow()
{
    ZPMainWindow* main = ZPMainWindow::getInstance();
    Ui::ZPMainWindowClass* twin = main->ui;

    connect(ui->quitButton, SIGNAL(isClicked()), this, SLOT(close()));
    connect(ui->reduceButton, SIGNAL(isClicked()), this, SLOT(showMinimized()));
    using Control = ZPMainWindow::Control;
    const std::tuple<ZButton*, ZButton*, Control> twins[] = {
        {ui->stopButton, twin->stopButton, Control::Stop},
        {ui->pauseButton, twin->pauseButton, Control::Pause},
        {ui->playButton, twin->playButton, Control::Play},
    };
    for (const auto& [button, mainButton, control] : twins) {
        connect(button, &ZButton::isClicked, button,
                [button = button, mainButton = mainButton, control = control, main] {
                    main->perform(control);
                    // The click toggled this button; the main one shows what the transport did.
                    button->setState(mainButton->isChecked());
                });
        connect(mainButton, SIGNAL(stateChanged(bool)), button, SLOT(setState(bool)),
                Qt::DirectConnection);
        // A window made while something plays starts out showing it.
        button->setState(mainButton->isChecked());
    }
    connect(ui->RWButton, &ZButton::isClicked, this, [main] { main->perform(Control::Previous); });
    connect(ui->FWButton, &ZButton::isClicked, this, [main] { main->perform(Control::Next); });
    connect(ui->timeSlider, SIGNAL(sliderMoved(double)), main, SLOT(newUserTime(double)));
    connect(twin->timeSlider, SIGNAL(valueChanged(int)), ui->timeSlider, SLOT(setValue(int)));
    ui->timeSlider->setValue(twin->timeSlider->value());
    connect(twin->timeSlider, &ZSliderTime::valueTextChanged, ui->timeSlider,
            &ZSliderTime::setValueText);
    ui->timeSlider->setValueText(twin->timeSlider->accessibleDescription());
    connect(main->m_titleBox, SIGNAL(textChanged(QString)), m_titleBox, SLOT(setText(QString)),
            Qt::DirectConnection);
    connect(main->m_titleBox, SIGNAL(textChanged(QString)), this, SLOT(setTitle(QString)),
            Qt::DirectConnection);
    m_titleBox->setText(main->m_titleBox->text());
    connect(twin->miniButton, SIGNAL(isClicked()), this, SLOT(switchToMiniPL()));
    connect(ui->switchButton, SIGNAL(isClicked()), this, SLOT(switchToMainPL()));
}

void ZPMiniWindow::showLastWindows()
{
    ZPMainWindow* main = ZPMainWindow::getInstance();
    PlayerParams* params = main->getParams();
    ZPWindowPlacement::restore(main, params->getWindowPosition(PlayerParams::Window::Main));
    const std::optional<QPoint> compactAt =
        params->getWindowPosition(PlayerParams::Window::Compact);
    if (compactAt) {
        ZPWindowPlacement::restore(this, compactAt);
        m_compactAt = pos();
    }
    if (params->getLastCompact())
        switchToMiniPL();
    else
        main->show();
}

void ZPMiniWindow::saveWindows(PlayerParams* params) const
{
    const bool compact = m_compactMode;
    params->setLastCompact(compact);
    const std::optional<QPoint> mainAt = compact ? m_mainAt : ZPMainWindow::getInstance()->pos();
    if (mainAt)
        params->setWindowPosition(PlayerParams::Window::Main, *mainAt);
    const std::optional<QPoint> compactAt = compact ? pos() : m_compactAt;
    if (compactAt)
        params->setWindowPosition(PlayerParams::Window::Compact, *compactAt);
}

void ZPMiniWindow::switchWindows()
{
    if (isVisible())
        switchToMainPL();
    else
        switchToMiniPL();
}

void ZPMiniWindow::switchToMiniPL()
{
    ZPMainWindow* main = ZPMainWindow::getInstance();
    m_mainAt = main->pos();
    // The first time, where the main window was; afterwards where the user left it.
    placeForShowing(this, m_compactAt.value_or(*m_mainAt));
    m_compactMode = true;
    main->hide();
    show();
    // The keys go on to the window shown, also without a window manager to give it the focus.
    activateWindow();
}

void ZPMiniWindow::switchToMainPL()
{
    ZPMainWindow* main = ZPMainWindow::getInstance();
    m_compactAt = pos();
    m_compactMode = false;
    if (m_mainAt)
        placeForShowing(main, *m_mainAt);
    main->show();
    hide();
    main->activateWindow();
}

void ZPMiniWindow::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void ZPMiniWindow::closeEvent(QCloseEvent* event)
{
    // The desktop closed it rather than the quit button, whose action closes the main window
    // itself: the player ends all the same, and saves.
    if (event->spontaneous())
        ZPMainWindow::getInstance()->close();
    QMainWindow::closeEvent(event);
}

void ZPMiniWindow::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(event->pos());
}

void ZPMiniWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}

void ZPMiniWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(event->globalPos());
}
