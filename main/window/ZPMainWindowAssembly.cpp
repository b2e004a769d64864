// Putting the main window together: the players, the skinned widgets, their images, the
// stored states and the wiring.
#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPEngineBackend.h"
#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPPhononBackend.h"
#include "ZPResume.h"
#include "ZPScrollSkin.h"
#include "ZPlayList.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZFocusRing.h>
#include <ZPItemDeleg.h>
#include <ZSkinPixmap.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>
#include <ZStyleScroll.h>
#include <ZStyleTime.h>
#include <ZStyleTree.h>
#include <ZTabOrder.h>
#include <ZTextBox.h>
#include <ZViewer.h>
#include <phonon/MediaObject>

void ZPMainWindow::initUI()
{
    ui->playButton->setCheckable(true);
    ui->pauseButton->setCheckable(true);

    m_action = new IZPAction(nullptr);
    auto* engine = new ZPEngineBackend(this);
    m_audioFilePlayer = engine->player();
    m_phonon = new ZPPhononBackend(this);
    m_transport = new ZPTransport(
        m_phonon, engine,
        [this](const QString& path) {
            return ZPFormats::isMultitrackFile(path) ||
                   (!m_practisedFile.isEmpty() && path == m_practisedFile);
        },
        this);
    applyPreferences();
    m_resume = new ZPResume(m_transport, this);
    connect(m_transport, &ZPTransport::multitrackFileChanged, this,
            &ZPMainWindow::multitrackFileChanged, Qt::DirectConnection);
    connect(m_transport, &ZPTransport::stateChanged, this, &ZPMainWindow::showTransportState);
    connect(m_transport, &ZPTransport::error, this, &ZPMainWindow::showError);
    connect(m_transport, SIGNAL(positionChanged(qint64, qint64)), this, SLOT(tick(qint64)));
    connect(m_transport, &ZPTransport::lengthChanged, this, &ZPMainWindow::showLength);
    connect(m_transport, &ZPTransport::streamTitleChanged, this, &ZPMainWindow::showStreamTitle);
    connect(m_transport, &ZPTransport::queuedStarted, this, &ZPMainWindow::queuedFileStarted);
    m_infoMediaObject = new Phonon::MediaObject(this);
    m_infoMediaObject->setObjectName(QStringLiteral("infoMediaObject"));
    connect(m_infoMediaObject, SIGNAL(stateChanged(Phonon::State, Phonon::State)), this,
            SLOT(metaStateChanged(Phonon::State, Phonon::State)));

    m_volumeSlider = new ZSliderVolume(285, 290, 45, 2, 20, 2, 30, 55, 0, 100, 100, 100, 22, 37, 0,
                                       153, 255, 0, this);
    m_volumeSlider->setCursor(Qt::PointingHandCursor);
    m_volumeSlider->move(285, 290);
    // A stored 0 without mute is a slider dragged to the bottom, not a wish for silence.
    const int lastVolume = m_params->getLastVolume();
    m_volumeSlider->setValue((lastVolume == 0 && !m_params->getLastMute()) ? 80 : lastVolume);
    m_volume = m_volumeSlider->value();

    auto* timeStyle = new ZStyleTime;
    timeStyle->setParent(ui->timeSlider); // a widget does not own the style it is given
    ui->timeSlider->setStyle(timeStyle);

    auto* treeStyle = new ZStyleTree(m_zOFile);
    m_trackTree = new ZCheckableTreeView(m_zOFile, this);
    auto* treeDelegate = new ZPItemDeleg(this);
    connect(this, SIGNAL(newZOFile(ZCtrlFile*)), m_trackTree, SLOT(setZFile(ZCtrlFile*)),
            Qt::DirectConnection);
    m_skinOptions.colorTextOn = designColor(QStringLiteral("Design/TreeView/ColorTextOn/hexa"));
    m_skinOptions.colorTextOff = designColor(QStringLiteral("Design/TreeView/ColorTextOff/hexa"));
    m_skinOptions.colorItemBG = designColor(QStringLiteral("Design/TreeView/ColorItemBG/hexa"));
    m_skinOptions.colorTVBG = designColor(QStringLiteral("Design/TreeView/ColorTVBG/hexa"));
    m_skinOptions.colorGradientStep =
        designColor(QStringLiteral("Design/TreeView/GradientStep/hexa"));
    m_skinOptions.colorHeaderText =
        designColor(QStringLiteral("Design/TreeView/ColorHeaderText/hexa"));
    m_skinOptions.font.setPixelSize(
        design(QStringLiteral("Design/TreeView/WinFont/pixelSize")).toInt());
    m_skinOptions.font.setWeight(designWeight(QStringLiteral("Design/TreeView/WinFont/bold")));
    m_skinOptions.colorBase = m_skinOptions.colorTVBG;
    QPalette treePalette;
    treePalette.setColor(QPalette::Base, m_skinOptions.colorBase);
    treePalette.setColor(QPalette::WindowText, m_skinOptions.colorHeaderText);
    treeDelegate->setLineColor(m_skinOptions.colorTVBG);
    showCurrentMix(); // hands the skin record to the tree
    m_trackTree->setPalette(treePalette);
    m_trackTree->setItemDelegate(treeDelegate);
    m_trackTree->setStyle(treeStyle);
    m_trackTree->header()->setStyle(treeStyle);

    m_scrollStyle = ZPScrollSkin::newStyle();
    m_trackTree->verticalScrollBar()->setStyle(m_scrollStyle);
    m_trackTree->horizontalScrollBar()->setStyle(m_scrollStyle);
    m_trackTree->setCursor(Qt::PointingHandCursor);
    m_trackTree->move(430, 95);
    m_trackTree->resize(285, 275);

    QPalette whiteText;
    QPalette greenText;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        whiteText.setColor(group, QPalette::Text, QColor(255, 255, 255));
        whiteText.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
        whiteText.setColor(group, QPalette::WindowText, QColor(255, 255, 255));
        greenText.setColor(group, QPalette::WindowText, QColor(153, 255, 0));
    }
    // The size is read as points and truncated: "8.5" gives an 8-point font.
    const QFont mediaFont(
        design(QStringLiteral("Design/MediaInfo/WinFont/name")).toString(),
        int(design(QStringLiteral("Design/MediaInfo/WinFont/pixelSize")).toDouble()),
        designWeight(QStringLiteral("Design/MediaInfo/WinFont/bold")), false);
    m_titleBox = new ZTextBox(design(QStringLiteral("Design/MediaInfo/w")).toInt(),
                              tr("No file loaded"), this);
    m_titleBox->setPalette(whiteText);
    m_titleBox->setFont(mediaFont);
    m_titleBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->timeLabel->setPalette(greenText);
    ui->timeLabel->setFont(mediaFont);
    ui->timeSlider->setCursor(Qt::PointingHandCursor);

    ui->lastConfigButton->hide();
    ui->nextConfigButton->hide();
    setButtonImages();
    ui->loadButton->setAction(m_action->getAction(IZPAction::PlayFile));
    for (ZButton* button : {ui->playButton, ui->pauseButton, ui->repeatButton, ui->mixButton,
                            ui->mixVolumeButton, ui->improviseButton, ui->RWButton, ui->FWButton})
        button->setActiveFunc(fileLoadedFunc);

    connect(ui->quitButton, SIGNAL(isClicked()), this, SLOT(close()));
    connect(ui->reduceButton, SIGNAL(isClicked()), this, SLOT(showMinimized()));
    connect(m_volumeSlider, SIGNAL(valueChanged(int)), this, SLOT(newUserVolume(int)));
    newUserVolume(m_volumeSlider->value());
    connect(ui->timeSlider, SIGNAL(sliderMoved(double)), this, SLOT(newUserTime(double)));
    connect(ui->timeSlider, &ZSliderTime::menuAsked, this, &ZPMainWindow::loopMenu);
    connect(ui->optionButton, SIGNAL(isClicked()), this, SLOT(option()));
    connect(ui->helpButton, SIGNAL(isClicked()), this, SLOT(help()));
    connect(ui->stopButton, SIGNAL(isClicked()), this, SLOT(stop()));
    connect(ui->pauseButton, SIGNAL(isClicked()), this, SLOT(pause()));
    connect(ui->playButton, SIGNAL(isClicked()), this, SLOT(play()));
    connect(ui->repeatButton, SIGNAL(isClicked()), this, SLOT(setRepeat()));
    connect(ui->muteButton, SIGNAL(isClicked()), this, SLOT(setMute()));
    connect(ui->mixButton, SIGNAL(clicked()), this, SLOT(mix()));
    connect(ui->mixVolumeButton, SIGNAL(isClicked()), this, SLOT(mixVolume()));
    // miniButton belongs to the compact window, which connects to it when the host makes one.
    connect(ui->stopButton, SIGNAL(isClicked()), this, SLOT(button_stop()));
    connect(ui->improviseButton, SIGNAL(isClicked()), this, SLOT(improvise()));

    printFileTime(QTime(0, 0, 0, 0));

    m_viewer = new ZViewer(this);
    m_viewer->setScrollStyle(m_scrollStyle);
    m_viewer->setImage(ZSkinPixmap::load(QStringLiteral(":/DefaultViewer")), -1);
    m_viewer->setUrl(QUrl(m_params->getMakerSite() + QStringLiteral("/beta/content/player.html")),
                     -1, QSize(-1, -1));
    // Of normal weight: thin strokes this small are smoothed into grey and cannot be read.
    QFont indexFont(QStringLiteral("Tahoma"), 6, QFont::Normal, false);
    ui->indexLabel->setPalette(whiteText);
    ui->indexLabel->setFont(indexFont);
    ui->indexLabel->setAlignment(Qt::Alignment(0x82));
    setTextIndexLabel(m_viewer->currentIndex());
    connect(m_viewer, SIGNAL(currentChanged(int)), this, SLOT(setTextIndexLabel(int)),
            Qt::DirectConnection);
    connect(ui->backButton, SIGNAL(isClicked()), m_viewer, SLOT(lastView()));
    connect(ui->nextButton, SIGNAL(isClicked()), m_viewer, SLOT(nextView()));

    initPlayList();
    m_action->addShortcuts(this, IZPAction::InMainWindow);
    m_action->addShortcuts(m_playList, IZPAction::InPlayList);

    // The playlist and the mixing buttons share the pane's bottom row; the window starts
    // hidden, so the mixing face shows first.
    for (ZButton* button :
         {ui->plusButton, ui->moinsButton, ui->rdmButton, ui->repeatPLButton, ui->manageButton})
        button->setVisible(false);
    for (ZButton* button : {ui->mixButton, ui->mixVolumeButton, ui->improviseButton})
        button->setVisible(true);

    statusBar()->setSizeGripEnabled(false);
    const QPixmap line = ZSkinPixmap::load(QStringLiteral(":/Design/Windows/BottomLine"));
    ui->topLineLabel->setPixmap(line);
    ui->bottomLineLabel->setPixmap(line);
    setSizesAndPositions();
    setKeyboardOrder();
    new ZFocusRing(this);
}

// By groups, as the eye reads the window: the picture pane, the time, the transport panel row
// by row, the right-hand pane from its tabs down to its bottom row, and last the window's own
// buttons on its edge.
void ZPMainWindow::setKeyboardOrder()
{
    ZTabOrder::set({ui->backButton,     m_viewer,         ui->nextButton,      ui->timeSlider,
                    ui->RWButton,       ui->FWButton,     ui->playButton,      ui->pauseButton,
                    m_volumeSlider,     ui->stopButton,   ui->muteButton,      ui->repeatButton,
                    ui->loadButton,     ui->optionButton, ui->helpButton,      ui->miniButton,
                    ui->playListButton, ui->zabuButton,   m_playList,          m_trackTree,
                    ui->plusButton,     ui->moinsButton,  ui->manageButton,    ui->rdmButton,
                    ui->repeatPLButton, ui->mixButton,    ui->mixVolumeButton, ui->improviseButton,
                    ui->reduceButton,   ui->quitButton});
}

void ZPMainWindow::placeInitialFocus()
{
    // Never a window button: the first Space must not hide the window.
    if (m_playList->isVisibleTo(this) && playListRows() > 0)
        m_playList->setFocus(Qt::OtherFocusReason);
    else
        ui->playButton->setFocus(Qt::OtherFocusReason);
}

void ZPMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!focusWidget())
        placeInitialFocus();
}

QStyle* ZPMainWindow::getScrollStyle()
{
    return m_scrollStyle;
}

void ZPMainWindow::setTextIndexLabel(int index)
{
    ui->indexLabel->setText(QString::number(index + 1) + QStringLiteral(" / ") +
                            QString::number(m_viewer->count()));
}

namespace {
QIcon image(const char* name)
{
    return name ? QIcon(QString::fromLatin1(name)) : QIcon();
}

struct ButtonImages
{
    ZButton* Ui::ZPMainWindowClass::*button;
    const char* normal;
    const char* over;
    const char* checked;
};

using Form = Ui::ZPMainWindowClass;

const ButtonImages buttonImages[] = {
    {&Form::quitButton, ":/Design/Buttons/QuitOff", ":/Design/Buttons/QuitOn", nullptr},
    {&Form::reduceButton, ":/Design/Buttons/ReduceOff", ":/Design/Buttons/ReduceOn", nullptr},
    {&Form::stopButton, ":/Design/Buttons/StopOff", ":/Design/Buttons/StopOver", nullptr},
    {&Form::muteButton, ":/Design/Buttons/MuteOff", ":/Design/Buttons/MuteOver",
     ":/Design/Buttons/MuteOn"},
    {&Form::backButton, ":/Design/Buttons/BackOff", ":/Design/Buttons/BackOn", nullptr},
    {&Form::nextButton, ":/Design/Buttons/NextOff", ":/Design/Buttons/NextOn", nullptr},
    {&Form::loadButton, ":/Design/Buttons/LoadOff", ":/Design/Buttons/LoadOver", nullptr},
    {&Form::playButton, ":/Design/Buttons/PlayOff", ":/Design/Buttons/PlayOver",
     ":/Design/Buttons/PlayOn"},
    {&Form::pauseButton, ":/Design/Buttons/PauseOff", ":/Design/Buttons/PauseOver",
     ":/Design/Buttons/PauseOn"},
    {&Form::repeatButton, ":/Design/Buttons/RepeatOff", ":/Design/Buttons/RepeatOver",
     ":/Design/Buttons/RepeatOn"},
    {&Form::mixVolumeButton, ":/Design/Buttons/MxVolOff", ":/Design/Buttons/MxVolOver",
     ":/Design/Buttons/MxVolOn"},
    {&Form::improviseButton, ":/Design/Buttons/ImproviseOff", ":/Design/Buttons/ImproviseOver",
     ":/Design/Buttons/ImproviseOn"},
    {&Form::RWButton, ":/Design/Buttons/RWOff", ":/Design/Buttons/RWOver", nullptr},
    {&Form::FWButton, ":/Design/Buttons/FWOff", ":/Design/Buttons/FWOver", nullptr},
    {&Form::moinsButton, ":/Design/PlayList/MoinsOff", ":/Design/PlayList/Moins", nullptr},
    {&Form::playListButton, ":/Design/PlayList/PlayListOff", ":/Design/PlayList/PlayList",
     ":/Design/PlayList/PlayListOn"},
    {&Form::zabuButton, ":/Design/PlayList/ZabuOff", ":/Design/PlayList/Zabu",
     ":/Design/PlayList/ZabuOn"},
    {&Form::rdmButton, ":/Design/PlayList/RandomOff", ":/Design/PlayList/Random",
     ":/Design/PlayList/RandomOn"},
    {&Form::repeatPLButton, ":/Design/PlayList/RepeatPLOff", ":/Design/PlayList/RepeatPL",
     ":/Design/PlayList/RepeatPLOn"},
    {&Form::miniButton, ":/Design/Buttons/CompactOff", ":/Design/Buttons/CompactOver", nullptr},
};

struct CurrentImage
{
    ZButton* Ui::ZPMainWindowClass::*button;
    const char* name;
};

// The image each button shows before any stored state is applied.
const CurrentImage firstImages[] = {
    {&Form::stopButton, ":/Design/Buttons/StopOff"},
    {&Form::loadButton, ":/Design/Buttons/LoadOff"},
    {&Form::quitButton, ":/Design/Buttons/QuitOff"},
    {&Form::reduceButton, ":/Design/Buttons/ReduceOff"},
    {&Form::mixVolumeButton, ":/Design/Buttons/MxVolOff"},
    {&Form::mixButton, ":/Design/Buttons/MxOff"},
    {&Form::optionButton, ":/Design/Buttons/OptionOff"},
    {&Form::helpButton, ":/Design/Buttons/HelpOff"},
    {&Form::RWButton, ":/Design/Buttons/RWOff"},
    {&Form::FWButton, ":/Design/Buttons/FWOff"},
    {&Form::lastConfigButton, ":/Design/Buttons/ConfigLastOff"},
    {&Form::nextConfigButton, ":/Design/Buttons/ConfigNextOff"},
    {&Form::backButton, ":/Design/Buttons/BackOff"},
    {&Form::nextButton, ":/Design/Buttons/NextOff"},
    {&Form::playListButton, ":/Design/PlayList/PlayListOff"},
    {&Form::plusButton, ":/Design/PlayList/PlusOff"},
    {&Form::moinsButton, ":/Design/PlayList/MoinsOff"},
    {&Form::manageButton, ":/Design/PlayList/ManageOff"},
    {&Form::zabuButton, ":/Design/PlayList/ZabuOff"},
    {&Form::miniButton, ":/Design/Buttons/CompactOff"},
};

void showStoredState(ZButton* button, bool on, const char* onImage, const char* offImage)
{
    button->setIcon(image(on ? onImage : offImage));
    if (on)
        button->setChecked(true);
}
} // namespace

void ZPMainWindow::setButtonImages()
{
    for (const ButtonImages& entry : buttonImages)
        (ui->*entry.button)->setIcons(image(entry.normal), image(entry.over), image(entry.checked));
}

void ZPMainWindow::setIcons()
{
    ui->playButton->setChecked(false);
    ui->pauseButton->setChecked(false);
    ui->playButton->setIcon(image(":/Design/Buttons/PlayOff"));
    ui->pauseButton->setIcon(image(":/Design/Buttons/PauseOff"));
    for (const CurrentImage& entry : firstImages)
        (ui->*entry.button)->setIcon(image(entry.name));

    if (m_params->getLastMute()) {
        ui->pictMuteLabel->setPixmap(*m_muteIcon);
        m_mute = true;
        m_volume = 80;
    }
    showStoredState(ui->muteButton, m_mute, ":/Design/Buttons/MuteOn", ":/Design/Buttons/MuteOff");
    if (m_params->getLastRepeat()) {
        setRepeat();
        ui->pictRepeatLabel->setPixmap(*m_repeatIcon);
    }
    showStoredState(ui->repeatButton, m_transport->isRepeat(), ":/Design/Buttons/RepeatOn",
                    ":/Design/Buttons/RepeatOff");
    showStoredState(ui->improviseButton, m_params->getLastImprovise(),
                    ":/Design/Buttons/ImproviseOn", ":/Design/Buttons/ImproviseOff");
    showStoredState(ui->rdmButton, m_params->getLastRandom(), ":/Design/PlayList/RandomOn",
                    ":/Design/PlayList/RandomOff");
    showStoredState(ui->repeatPLButton, m_params->getLastRepeatPL(), ":/Design/PlayList/RepeatPLOn",
                    ":/Design/PlayList/RepeatPLOff");
}

void ZPMainWindow::placeFromDesign(QWidget* widget, const QString& element)
{
    widget->move(design(element + "/x").toInt(), design(element + "/y").toInt());
    widget->setFixedSize(design(element + "/w").toInt(), design(element + "/h").toInt());
}

void ZPMainWindow::setSizesAndPositions()
{
    placeFromDesign(ui->backButton, QStringLiteral("Design/Viewer/ButtonBack"));
    placeFromDesign(ui->nextButton, QStringLiteral("Design/Viewer/ButtonNext"));
    placeFromDesign(m_viewer, QStringLiteral("Design/Viewer"));
    placeFromDesign(ui->timeSlider, QStringLiteral("Design/Sliders/Time"));
    placeFromDesign(ui->pictMuteLabel, QStringLiteral("Design/MediaInfo/Mute"));
    placeFromDesign(ui->pictRepeatLabel, QStringLiteral("Design/MediaInfo/Repeat"));
    placeFromDesign(ui->timeLabel, QStringLiteral("Design/MediaInfo/Chrono"));
    placeFromDesign(m_titleBox, QStringLiteral("Design/MediaInfo"));
}
